// The player's activity machine: activities start only from the free states, death is final,
// and a walk to bed needs a bed.
#pragma once

#include "game/characters/character_state_machine.h"

class PlayerStateMachine : public CharacterStateMachine {
    OBJ_CLASS(PlayerStateMachine, CharacterStateMachine)

public:
    Array free_state{"idle", "move", "run"};

    bool validate_state_change(const String& new_state_name) override;
    bool is_free(const String& name) const { return free_state.has(name); }

    static void bind_members(ClassBinder& b);
};
