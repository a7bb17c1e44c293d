// Watching TV: the TV panel plays the chosen channel while it lasts.
#pragma once

#include "game/characters/character_state.h"

class WatchTvState : public CharacterState {
    OBJ_CLASS(WatchTvState, CharacterState)

public:
    void enter(const Dictionary& context = Dictionary()) override;
    void exit() override;

    static void bind_members(ClassBinder& b);
};
