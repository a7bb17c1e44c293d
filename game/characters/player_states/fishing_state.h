// Fishing: the player stands at the outside spawn point under the fishing camera while the
// fishing manager runs a session until the next event.
#pragma once

#include "game/characters/character_state.h"

class FishingState : public CharacterState {
    OBJ_CLASS(FishingState, CharacterState)

public:
    void enter(const Dictionary& context = Dictionary()) override;
    void exit() override;

    static void bind_members(ClassBinder& b);
};
