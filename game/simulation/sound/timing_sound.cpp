/*
 * Splits the decision from the playing: clock announcements set can_play_sound, and the repeating
 * timer reads it at each timeout. A sound can therefore start up to one timer period after its
 * window opens, and nothing here stops one already playing when the window closes.
 */
#include "game/simulation/sound/timing_sound.h"

#include <algorithm>

#include "engine/scene/timer.h"
#include "game/simulation/game_logic.h"
#include "game/simulation/game_system.h"
#include "game/simulation/utils/time_format_utils.h"

REGISTER_CLASS(TimingSound);

TimingSound::TimingSound() {
    auto* timer = create_child<Timer>("Timer");
    timer->set_unique_name_in_owner(true);
    timer->set_wait_time(TIMER_PERIOD);
    timer->set_autostart(true);
}

Timer* TimingSound::get_timer() const { return get_node_as<Timer>("Timer"); }

void TimingSound::_ready() {
    // The override replaces the base version, so this call is what still registers the sound with
    // SoundManager.
    WorldSound::_ready();
    GameSystem* gs = GameSystem::get();
    if (GameLogic* logic = gs ? gs->game_logic.get() : nullptr)
        logic->connect("on_game_time_changed",
                       Callable([this](const Array& a) { on_game_time_changed(a.get(0).to_float()); }, this));
    if (Timer* timer = get_timer())
        timer->connect("timeout", Callable([this](const Array&) { on_timer_timeout(); }, this));
}

// With the defaults 0.1 and 0.4, a fraction of 0.25 allows the sound and 0.05 allows it only in
// reverse. Exactly 0.1 or 0.4 is refused in both modes.
void TimingSound::on_game_time_changed(double t) {
    const double f = TimeFormatUtils::get_sec_of_day_percent(t);
    can_play_sound = reverse_time ? (f < min_play_time || f > max_play_time) : (min_play_time < f && f < max_play_time);
}

void TimingSound::on_timer_timeout() {
    if (can_play_sound) play();
}

void TimingSound::bind_members(ClassBinder& b) {
    b.property("min_play_time", &TimingSound::get_min_play_time, &TimingSound::set_min_play_time);
    b.property("max_play_time", &TimingSound::get_max_play_time, &TimingSound::set_max_play_time);
    b.property("reverse_time", &TimingSound::reverse_time);
    b.property("can_play_sound", &TimingSound::can_play_sound, PROPERTY_NONE);
    b.method("on_game_time_changed", &TimingSound::on_game_time_changed);
}
