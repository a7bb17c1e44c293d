// Death: the last state, never left.
#pragma once

#include "game/characters/character_state.h"

class DieState : public CharacterState {
    OBJ_CLASS(DieState, CharacterState)

public:
    void enter(const Dictionary& context = Dictionary()) override;
    void exit() override;

    static void bind_members(ClassBinder& b);
};
