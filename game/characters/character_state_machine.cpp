#include "game/characters/character_state_machine.h"

#include "game/characters/character_state.h"

CharacterState* CharacterStateMachine::current_character_state() const {
    return dynamic_cast<CharacterState*>(get_current_state());
}

void CharacterStateMachine::set_current_state_time(double time) {
    if (CharacterState* s = current_character_state()) s->state_time_left = time;
}

void CharacterStateMachine::change_state(const String& new_state_name) {
    StateMachine::change_state(new_state_name);
    emit("on_change_state1", Variant(static_cast<const Object*>(get_current_state())));
}

void CharacterStateMachine::bind_members(ClassBinder& b) {
    b.method("set_current_state_time", &CharacterStateMachine::set_current_state_time);
    b.signal("on_change_state1");
}

REGISTER_CLASS(CharacterStateMachine);
