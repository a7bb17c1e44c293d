// Walking the pets in the park.
#pragma once

#include "game/characters/character_state.h"

// The park scene is chosen in the constructor, so it is set before enter() first runs.
class WalkPetState : public CharacterState {
    OBJ_CLASS(WalkPetState, CharacterState)

public:
    WalkPetState();

    void enter(const Dictionary& context = Dictionary()) override;
    void exit() override;

    static void bind_members(ClassBinder& b);
};
