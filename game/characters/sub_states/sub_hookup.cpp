/*
 * Runs the timed bed scene: enter starts the player's part, the bed picture and the sound, and
 * update counts frame time. The undoing sits in exit, so it does not depend on the timer being
 * what ends the state.
 */
#include "game/characters/sub_states/sub_hookup.h"

#include "game/characters/player.h"
#include "game/simulation/game_system.h"

REGISTER_CLASS(SubHookup);

namespace {

void show_bed_sleeping(bool sleeping) {
    GameSystem* gs = GameSystem::get();
    // Called by method name; without a game system, manager or such a method the picture is
    // skipped.
    Node* decorate = gs ? gs->decorate_manager.get() : nullptr;
    if (decorate && decorate->has_method("set_bed_sleeping")) decorate->call("set_bed_sleeping", Array{sleeping});
}

}  // namespace

void SubHookup::enter(const Dictionary& context) {
    SubState1::enter(context);
    Player* p = player();
    if (p) p->do_hookup();
    show_bed_sleeping(true);
    if (p && !sfx_name.empty()) p->play_sfx(sfx_name);
    state_time = 0.0;
}

void SubHookup::update(double delta) {
    if (!is_active) return;
    state_time += delta;
    if (state_time <= state_duration) return;
    state_time = 0.0;
    // With an empty next_state the count just starts over and the state stays active.
    if (StateMachine* sm = get_state_machine(); sm && !next_state.empty()) sm->change_state(next_state);
}

void SubHookup::exit() {
    SubState1::exit();
    if (Player* p = player()) {
        p->is_ready_for_hookup = false;
        p->end_hookup();
        p->stop_sfx();
    }
    // Outside the player check, so the bed is reset even when the player is gone.
    show_bed_sleeping(false);
}

void SubHookup::bind_members(ClassBinder& b) {
    b.property("state_duration", &SubHookup::state_duration);
    b.property("state_time", &SubHookup::state_time, PROPERTY_NONE);
    b.property("next_state", &SubHookup::next_state);
    b.property("sfx_name", &SubHookup::sfx_name);
}
