// The state machine of characters (player, NPCs, pets): its CharacterState children get the body
// and its sprite, and every change request is announced with on_change_state1(current state),
// also a refused one and one for the state already current.
//
// Public API used by the game logic, the HUD and the states:
//   char_init(body, sprite)                 once, when the body starts
//   change_state(name)                      the generic change, then on_change_state1
//   change_state_with_context(name, ctx)    replaces state_context first; when the change is
//                                           refused or names no state, the previous context is
//                                           put back (validation still sees the new one)
//   current_character_state()               the current state as a CharacterState, or null
//   set_current_state_time(time)            state_time_left of the current state
#pragma once

#include "game/simulation/states/state_machine.h"

class CharacterState;
class SkeletonSprite;

class CharacterStateMachine : public StateMachine {
    OBJ_CLASS(CharacterStateMachine, StateMachine)

public:
    // Seconds after char_init at which the starting state is announced (for the HUD).
    static constexpr double ANNOUNCE_DELAY = 0.3;

    // Gives every child state the machine, body and sprite, then enters the initial state.
    virtual void char_init(Node* body, SkeletonSprite* sprite);
    CharacterState* current_character_state() const;
    // The state of that name as a CharacterState, or null.
    CharacterState* get_character_state(const String& name) const;
    void set_current_state_time(double time);
    void change_state(const String& new_state_name) override;
    void change_state_with_context(const String& new_state_name, const Dictionary& context) override;
    // Emits on_change_state1 with the current state.
    void announce_state();

    static void bind_members(ClassBinder& b);

private:
    // Leaves the current state and enters next with state_context (the change is allowed).
    void switch_to(State* next);
};
