/*
 * Runs one emote from entry to time-out. init ties the state to its machine, body and sprite,
 * enter starts the animation and sound, and update counts frame time until it asks the machine for
 * the next emote.
 */
#include "game/characters/emo_state1.h"

#include "game/characters/emo_state_machine.h"
#include "game/characters/ypc1.h"

REGISTER_CLASS(EmoState1);

void EmoState1::init(EmoStateMachine* machine, Node* body, SkeletonSprite* sprite) {
    set_state_machine(machine);
    parent_ = WeakRef<Node>(body);
    animations_ = WeakRef<SkeletonSprite>(sprite);
    is_animation_not_exist = !(sprite && sprite->has_animation(animation_name));
}

void EmoState1::play_state_animation(const String& name) {
    SkeletonSprite* sprite = animations_.get();
    if (!sprite) return;
    // Cleared before the checks, so an emote without an animation still stops the previous one.
    sprite->clear_track(TRACK);
    if (is_animation_not_exist || !sprite->has_animation(name)) return;
    sprite->set_animation(name, false, TRACK);
    sprite->add_empty_animation(TRACK, 0.1);
}

void EmoState1::enter(const Dictionary& context) {
    State::enter(context);
    play_state_animation(animation_name);
    // The sound does not depend on the animation being there, but it needs a YPC1 body.
    if (auto* body = dynamic_cast<YPC1*>(parent_.get()); body && !sfx_name.empty()) body->play_sfx(sfx_name);
    state_time = 0.0;
}

void EmoState1::update(double delta) {
    if (!is_active) return;
    state_time += delta;
    // Strictly greater: with a duration of 1.0 and steps of 0.25, the fourth update reaches 1.0
    // and stays, the fifth moves on.
    if (state_time <= state_duration) return;
    // A next emote of this same name keeps this one running for one more duration.
    state_time = 0.0;
    if (auto* machine = object_cast<EmoStateMachine>(get_state_machine())) machine->change_next_state();
}

void EmoState1::bind_members(ClassBinder& b) {
    b.property("state_duration", &EmoState1::state_duration);
    b.property("state_time", &EmoState1::state_time, PROPERTY_NONE);
    b.property("animation_name", &EmoState1::animation_name);
    b.property("sfx_name", &EmoState1::sfx_name);
    b.property("is_animation_not_exist", &EmoState1::is_animation_not_exist, PROPERTY_NONE);
    b.method("play_state_animation", &EmoState1::play_state_animation);
}
