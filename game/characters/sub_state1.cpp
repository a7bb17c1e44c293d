/*
 * Binds a sub-state to its machine, body and sprite, and starts its animation on entry. init has
 * to run before enter, since until then the weak reference to the sprite is empty and nothing
 * plays.
 */
#include "game/characters/sub_state1.h"

#include "game/characters/player.h"
#include "game/characters/sub_state_machine1.h"

void SubState1::init(SubStateMachine1* machine, Node* body, SkeletonSprite* sprite) {
    set_state_machine(machine);
    parent_ = WeakRef<Node>(body);
    animations_ = WeakRef<SkeletonSprite>(sprite);
    // Worked out once: changing animation_name later does not refresh it. A null sprite counts as
    // missing.
    is_animation_not_exist = !(sprite && sprite->has_animation(animation_name));
}

Player* SubState1::player() const { return object_cast<Player>(parent_.get()); }

void SubState1::play_state_animation(const String& name) {
    SkeletonSprite* sprite = animations_.get();
    if (!sprite) return;
    sprite->set_empty_animation(0, 0.1);
    // If either check fails, track 0 is left fading to empty.
    if (!is_animation_not_exist && sprite->has_animation(name)) sprite->set_animation(name, true, 0);
}

void SubState1::enter(const Dictionary& context) {
    State::enter(context);
    play_state_animation(animation_name);
}

void SubState1::bind_members(ClassBinder& b) {
    b.property("animation_name", &SubState1::animation_name);
    b.property("is_animation_not_exist", &SubState1::is_animation_not_exist, PROPERTY_NONE);
    b.method("play_state_animation", &SubState1::play_state_animation);
}

REGISTER_CLASS(SubState1);
