/*
 * Leads the player to a target picked from the context's "end_state", then changes to that state.
 * enter() picks the target and resets the timer, physics_update moves the body, update watches for
 * arrival and consume_time for the timeout; both end in finish(). exit() clears end_state, in the
 * field and in the context, so the next walk can't inherit it.
 */
#include "game/characters/player_states/walk_state.h"

#include "game/characters/pet_system.h"
#include "game/characters/player.h"
#include "game/characters/player_state_machine.h"
#include "game/characters/player_states/activity_steps.h"
#include "game/simulation/game_system.h"
#include "game/simulation/states/state_machine.h"

using namespace activity_steps;

namespace {

// End states reached through the door.
const char* const OUTSIDE_ACTIVITIES[] = {"study",   "work",    "invest",          "travel",
                                          "workout", "fishing", "handle_incident", "date"};

Vector2 home_door() {
    GameSystem* gs = GameSystem::get();
    auto* door = gs ? dynamic_cast<Node2D*>(gs->home_spawn_point.get()) : nullptr;
    return door ? door->get_global_position() : Vector2();
}

}  // namespace

void WalkState::set_target(Vector2 pos) {
    if (Player* p = player()) p->set_target_pos(pos);
}

void WalkState::enter(const Dictionary& context) {
    CharacterState::enter(context);
    // Saved before a walk to bed can overwrite display_name; the next line undoes that overwrite
    // on later entries.
    if (way_out_name_.empty()) way_out_name_ = display_name;
    display_name = way_out_name_;
    if (context.has("end_state")) {
        end_state = context.get("end_state").to_string();
        if (end_state == "sleep") display_name = TO_BED_NAME;
        bool outside = false;
        for (const char* name : OUTSIDE_ACTIVITIES) outside = outside || end_state == name;
        GameSystem* gs = GameSystem::get();
        if (outside) {
            set_target(home_door());
        } else if (end_state == "walk_pet") {
            set_target(home_door());
            call_if(gs ? gs->pet_system.get() : nullptr, "start_walk_pet");
        } else if (end_state == "sleep") {
            lock_house(true);
            // Lets exit() release only a lock this walk took; SleepState takes its own in enter().
            holds_house_lock_ = true;
            Node* decorate = gs ? gs->decorate_manager.get() : nullptr;
            auto* bed = variant_as<Node2D>(call_if(decorate, "select_bed_for_sleep"));
            // Without a bed the player's target is left as it was.
            if (bed) set_target(bed->get_global_position());
        }
    }
    walk_time = 0.0;
}

bool WalkState::target_reached() const {
    Player* p = player();
    // With no player there is nobody to wait for, so the walk counts as finished and the next
    // active update starts the activity.
    return !p || p->check_target_reached();
}

void WalkState::finish() {
    // The conditional yields a copy of end_state, so exit() can empty the field while the name is
    // still in use.
    if (StateMachine* sm = get_state_machine()) sm->change_state(end_state.empty() ? String("idle") : end_state);
}

void WalkState::update(double) {
    if (is_active && target_reached()) finish();
}

void WalkState::physics_update(double delta) {
    Player* p = player();
    if (p && is_active && !target_reached()) p->move_to_target(delta, run_speed);
}

void WalkState::consume_time(double time) {
    CharacterState::consume_time(time);
    walk_time += time;
    // Ends a walk that can't arrive: steps of 8 units give 8, 16, 24, and the third one finishes
    // it.
    if (is_active && walk_time >= WALK_TIMEOUT) finish();
}

void WalkState::exit() {
    CharacterState::exit();
    end_state = "";
    remove_context_keys(*this, {"end_state"});
    if (holds_house_lock_) {
        holds_house_lock_ = false;
        lock_house(false);
    }
}

void WalkState::bind_members(ClassBinder& b) {
    b.property("run_speed", &WalkState::run_speed);
    b.property("end_state", &WalkState::end_state);
    b.property("walk_time", &WalkState::walk_time);
}

REGISTER_CLASS(WalkState);
REGISTER_PLAYER_STATE("walk", WalkState);
