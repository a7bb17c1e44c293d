/*
 * Plays the player's emotes one after another from a queue of state names. push_emo_state adds to
 * the queue and starts at once only from IDLE; otherwise the running EmoState1 calls
 * change_next_state when its time is up, and an empty queue leads back to IDLE. char_init has to
 * run first to give the emotes their sprite.
 */
#include "game/characters/emo_state_machine.h"

#include "game/characters/emo_state1.h"

REGISTER_CLASS(EmoStateMachine);

void EmoStateMachine::char_init(Node* body, SkeletonSprite* sprite) {
    for (Node* child : get_children())
        if (auto* s = object_cast<EmoState1>(child)) s->init(this, body, sprite);
    init();
}

void EmoStateMachine::push_emo_state(const String& state_name) {
    emo_state_queue.push_back(state_name);
    State* current = get_current_state();
    if (current && current->get_name() == IDLE) change_next_state();
}

void EmoStateMachine::change_next_state() {
    if (emo_state_queue.empty()) {
        change_state(IDLE);
        return;
    }
    // From sick, hungry this takes sick and leaves hungry; the queue is shortened before
    // change_state, so code run by the switch sees only what still waits.
    const String next = emo_state_queue[0].to_string();
    Array rest;
    for (size_t i = 1; i < emo_state_queue.size(); ++i) rest.push_back(emo_state_queue[i]);
    emo_state_queue = rest;
    if (!next.empty()) change_state(next);
}

EmoStateMachine* EmoStateMachine::create_player_emotes() {
    auto* m = new EmoStateMachine();
    m->set_name("emo_statemachine");
    // A plain State, so char_init passes it over and the emote timer does not apply; a pushed
    // emote ends it.
    auto* idle = m->create_child<State>(IDLE);
    // Emote -> its animation of the player's rig and its sound of the player's library.
    const char* const EMOTES[][2] = {{"unhappy2", "emo_unhappy"}, {"unhappy", "emo_unhappy"}, {"happy2", "emo_happy"},
                                     {"happy", "emo_happy"},      {"sick", "emo_sick"},       {"sleepy", "emo_sleepy"},
                                     {"hungry", "emo_hungry"}};
    for (const auto& [name, sound] : EMOTES) {
        auto* s = m->create_child<EmoState1>(name);
        // For example, unhappy2 plays Emo_unhappy2 but shares the sound emo_unhappy with unhappy.
        s->animation_name = String("Emo_") + name;
        s->sfx_name = sound;
    }
    m->initial_state = WeakRef<State>(idle);
    return m;
}

void EmoStateMachine::bind_members(ClassBinder& b) {
    b.property("emo_state_queue", &EmoStateMachine::emo_state_queue, PROPERTY_NONE);
    b.method("char_init", &EmoStateMachine::char_init);
    b.method("push_emo_state", &EmoStateMachine::push_emo_state);
    b.method("change_next_state", &EmoStateMachine::change_next_state);
}
