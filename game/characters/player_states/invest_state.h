// Investing, away from home; leaving it forgets the option the news mentioned.
#pragma once

#include "game/characters/character_state.h"

class InvestState : public CharacterState {
    OBJ_CLASS(InvestState, CharacterState)

public:
    InvestState();

    void enter(const Dictionary& context = Dictionary()) override;
    void exit() override;

    static void bind_members(ClassBinder& b);
};
