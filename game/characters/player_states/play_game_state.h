// Playing a game: the battle minigame opens when it starts.
#pragma once

#include "game/characters/character_state.h"

class PlayGameState : public CharacterState {
    OBJ_CLASS(PlayGameState, CharacterState)

public:
    void enter(const Dictionary& context = Dictionary()) override;
    void exit() override;

    static void bind_members(ClassBinder& b);
};
