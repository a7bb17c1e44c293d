// The state machine of characters (player, NPCs, pets): announces every change request with the
// state that is current afterwards.
#pragma once

#include "game/simulation/states/state_machine.h"

class CharacterState;

class CharacterStateMachine : public StateMachine {
    OBJ_CLASS(CharacterStateMachine, StateMachine)

public:
    CharacterState* current_character_state() const;
    void set_current_state_time(double time);
    void change_state(const String& new_state_name) override;

    static void bind_members(ClassBinder& b);
};
