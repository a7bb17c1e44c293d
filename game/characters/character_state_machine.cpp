/*
 * Starts a character's states, switches between them and emits on_change_state1 after each
 * request. In a change with context the old state exits, the new one becomes current and is
 * entered with state_context, and the signal goes out last, so listeners find the state already
 * entered. char_init() has to come first, because it hands the states their sprite before the
 * initial one is entered.
 */
#include "game/characters/character_state_machine.h"

#include "engine/scene/scene_tree.h"
#include "game/characters/character_state.h"

void CharacterStateMachine::char_init(Node* body, SkeletonSprite* sprite) {
    for (Node* child : get_children())
        if (auto* s = dynamic_cast<CharacterState*>(child)) s->init(this, body, sprite);
    init();
    // Without a scene tree there is no timer, and so no delayed announcement of the starting
    // state.
    if (SceneTree* tree = SceneTree::get_or_null()) {
        Ref<SceneTreeTimer> t = tree->create_timer(ANNOUNCE_DELAY, false, false, false);
        t->connect("timeout", Callable(this, "announce_state"));
    }
}

CharacterState* CharacterStateMachine::current_character_state() const {
    return object_cast<CharacterState>(get_current_state());
}

CharacterState* CharacterStateMachine::get_character_state(const String& name) const {
    return object_cast<CharacterState>(get_state(name));
}

void CharacterStateMachine::set_current_state_time(double time) {
    if (CharacterState* s = current_character_state()) s->state_time_left = time;
}

void CharacterStateMachine::change_state(const String& new_state_name) {
    StateMachine::change_state(new_state_name);
    announce_state();
}

void CharacterStateMachine::change_state_with_context(const String& new_state_name, const Dictionary& context) {
    Dictionary previous = state_context;
    state_context = context;
    State* before = get_current_state();
    bool same = before && before->get_name() == new_state_name;
    bool known = get_state(new_state_name) != nullptr;
    // A refused change leaves the state running; its context must stay with it.
    if (!same && (!known || !validate_state_change(new_state_name))) {
        state_context = previous;
        announce_state();
        return;
    }
    // A request for the current state skips exit() and enter(): state_context is replaced, but the
    // state's cache_context and rates stay as they were.
    if (!same) switch_to(get_state(new_state_name));
    announce_state();
}

void CharacterStateMachine::switch_to(State* next) {
    if (State* current = get_current_state()) current->exit();
    // Set before enter(), so code run by the new state already gets it from get_current_state().
    // The exit() above still found the old state there, although state_context was the new one by
    // then.
    set_current_state(next);
    next->enter(state_context);
}

void CharacterStateMachine::announce_state() {
    emit("on_change_state1", Variant(static_cast<const Object*>(get_current_state())));
}

void CharacterStateMachine::bind_members(ClassBinder& b) {
    b.method("char_init", &CharacterStateMachine::char_init);
    b.method("set_current_state_time", &CharacterStateMachine::set_current_state_time);
    b.method("announce_state", &CharacterStateMachine::announce_state);
    b.signal("on_change_state1");
}

REGISTER_CLASS(CharacterStateMachine);
