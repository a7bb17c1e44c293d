// Showering: the shower sound, the start animation once and then the loop, in the bathing skin.
#pragma once

#include "game/characters/character_state.h"

class TakeShowerState : public CharacterState {
    OBJ_CLASS(TakeShowerState, CharacterState)

public:
    String sfx_name;
    String begin_ani = "ShowerStart";
    String loop_ani = "Shower";

    void enter(const Dictionary& context = Dictionary()) override;
    void exit() override;

    static void bind_members(ClassBinder& b);
};
