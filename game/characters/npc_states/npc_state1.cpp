/*
 * Gives NPC states their common course: init stores the machine and links to body and sprite,
 * enter starts the animation and zeroes the clock, and update adds frame time until state_duration
 * is passed and change_state is called. Init must come before enter, or there is no sprite to play
 * on.
 */
#include "game/characters/npc_states/npc_state1.h"

#include "game/characters/non_player_character.h"
#include "game/characters/npc_state_machine1.h"

void NPCState1::init(NPCStateMachine1* machine, Node* body, SkeletonSprite* sprite) {
    set_state_machine(machine);
    // Held weakly: the state does not own the body or sprite, and users must check for null.
    parent_ = WeakRef<Node>(body);
    animations_ = WeakRef<SkeletonSprite>(sprite);
    is_animation_not_exist = !(sprite && sprite->has_animation(animation_name));
}

NonPlayerCharacter* NPCState1::npc() const { return object_cast<NonPlayerCharacter>(parent_.get()); }

NPCStateMachine1* NPCState1::machine() const { return object_cast<NPCStateMachine1>(get_state_machine()); }

void NPCState1::play_animation(const String& name) {
    SkeletonSprite* sprite = animations_.get();
    if (!sprite) return;
    sprite->set_empty_animation(0, 0.1);
    // The flag concerns animation_name, so a state whose own animation is missing plays no other
    // name either.
    if (!is_animation_not_exist && sprite->has_animation(name)) sprite->set_animation(name, true, 0);
}

void NPCState1::enter(const Dictionary& context) {
    State::enter(context);
    play_animation(animation_name);
    state_time = 0.0;
}

void NPCState1::update(double delta) {
    if (!is_active) return;
    state_time += delta;
    if (state_time > state_duration) {
        change_state();
        // Reset after the change, so a state that stays for want of a next_state waits a whole
        // duration before trying again.
        state_time = 0.0;
    }
}

void NPCState1::change_state() {
    if (next_state.empty()) return;
    if (StateMachine* m = get_state_machine()) m->change_state(next_state);
}

void NPCState1::bind_members(ClassBinder& b) {
    b.property("animation_name", &NPCState1::animation_name);
    b.property("is_animation_not_exist", &NPCState1::is_animation_not_exist, PROPERTY_NONE);
    b.property("state_duration", &NPCState1::state_duration);
    b.property("state_time", &NPCState1::state_time, PROPERTY_NONE);
    b.property("next_state", &NPCState1::next_state);
    b.method("play_animation", &NPCState1::play_animation);
}

REGISTER_CLASS(NPCState1);
