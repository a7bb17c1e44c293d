/*
 * Moves a visitor in a straight line: entry sets the target through aim, and each physics step
 * adjusts the gait, moves, then tests for arrival.
 */
#include "game/characters/npc_states/npc_visitor_walk.h"

#include "game/characters/non_player_character.h"

void NPCVisitorWalk::enter(const Dictionary& context) {
    NPCState1::enter(context);
    // The base entry has just started the walking animation, and the flag must agree with it.
    running_ = false;
    aim();
}

void NPCVisitorWalk::physics_update(double delta) {
    NonPlayerCharacter* body = npc();
    if (!is_active || !body) return;
    // Switches only when the rain changes; restarting the animation every step would hold it at
    // its beginning.
    if (const bool rain = body->is_rained_on(); rain != running_) {
        running_ = rain;
        play_animation(rain ? run_ani : animation_name);
    }
    body->move_to_target_straight(delta, running_ ? run_speed : NonPlayerCharacter::SPEED);
    if (body->check_target_reached_straight()) arrive();
}

void NPCVisitorWalk::bind_members(ClassBinder& b) {
    b.property("run_ani", &NPCVisitorWalk::run_ani);
    b.property("run_speed", &NPCVisitorWalk::run_speed);
}

REGISTER_CLASS(NPCVisitorWalk);
