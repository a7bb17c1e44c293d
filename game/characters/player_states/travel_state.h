// Travelling: the destination's outside scene with its background and music.
#pragma once

#include "game/characters/character_state.h"

class TravelState : public CharacterState {
    OBJ_CLASS(TravelState, CharacterState)

public:
    void enter(const Dictionary& context = Dictionary()) override;
    void exit() override;

    static void bind_members(ClassBinder& b);
};
