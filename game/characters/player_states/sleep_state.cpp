/*
 * Hides the player, switches the bed to sleeping, locks the house and speeds up time on entry, and
 * reverses each of these on leaving. In between, consume_time turns time units into game hours and
 * pays out sleep by the growth of a smooth curve, which is why sleep_time must restart from zero
 * at each entry.
 */
#include "game/characters/player_states/sleep_state.h"

#include <algorithm>

#include "game/characters/character_status.h"
#include "game/characters/player.h"
#include "game/characters/player_state_machine.h"
#include "game/characters/player_states/activity_steps.h"
#include "game/simulation/game_system.h"
#include "game/simulation/states/state_machine.h"
#include "game/simulation/time_units.h"

using namespace activity_steps;

namespace {

void set_bed_sleeping(bool on) {
    GameSystem* gs = GameSystem::get();
    call_if(gs ? gs->decorate_manager.get() : nullptr, "set_bed_sleeping", Array{on});
}

}  // namespace

double SleepState::sleep_curve(double hours) const {
    // A limit of zero or less can't be divided by; the constant 1.0 makes the curve flat, so
    // consume_time then sees a gain of 0.
    if (max_sleep_hour <= 0.0) return 1.0;
    double s = std::clamp(hours / max_sleep_hour, 0.0, 1.0);
    return s * s * (3.0 - 2.0 * s);
}

void SleepState::enter(const Dictionary& context) {
    CharacterState::enter(context);
    Player* p = player();
    call_if(menu_field("sleep_button"), "set_wakeup_text");
    if (p) p->hide();
    play_player_sfx(p, "sleep_sfx");
    sleep_time = 0.0;
    set_bed_sleeping(true);
    lock_house(true);
    send_task_text("TASK_TEXT_DESC_2");
    set_time_scale(SLEEP_TIME_SCALE);
}

void SleepState::consume_time(double time) {
    Player* p = player();
    CharacterStatus* s = p ? p->character_status() : nullptr;
    const double hours = time / TIME_UNITS_PER_HOUR;
    const double slept = sleep_time + hours;
    // Taking the difference of two curve points makes the total independent of how time is sliced:
    // with max_sleep_hour 8, hours 0 to 2 give 0.15625 and hours 2 to 4 give 0.34375, together
    // sleep_curve(4) = 0.5. Past hour 8 the gain is 0.
    const double gain = sleep_curve(slept) - sleep_curve(sleep_time);
    sleep_time = slept;
    if (!s) return;
    s->set_current_emotion(s->current_emotion() + emotion_change_rate * hours);
    s->set_current_health(s->current_health() + health_change_rate * hours);
    s->set_current_hunger(s->current_hunger() + hunger_change_rate * hours);
    s->set_current_sleep(s->current_sleep() + sleep_change_rate * gain);
}

void SleepState::exit() {
    CharacterState::exit();
    Player* p = player();
    call_if(menu_field("sleep_button"), "set_sleep_text");
    if (p) p->show();
    stop_player_sfx(p);
    set_bed_sleeping(false);
    lock_house(false);
    set_time_scale(1.0);
}

void SleepState::bind_members(ClassBinder& b) {
    b.property("max_sleep_hour", &SleepState::max_sleep_hour);
    b.property("sleep_time", &SleepState::sleep_time);
}

REGISTER_CLASS(SleepState);
REGISTER_PLAYER_STATE("sleep", SleepState);
