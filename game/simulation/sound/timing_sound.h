// A world sound that plays only within a window of the time of day: each timeout of its child
// timer "Timer" starts it when the last clock announcement of game logic fell strictly between
// min_play_time and max_play_time (fractions of a day), or outside them with reverse_time.
// Without a game logic when it becomes ready it never plays.
#pragma once

#include <algorithm>

#include "game/simulation/sound/world_sound.h"

class Timer;

class TimingSound : public WorldSound {
    OBJ_CLASS(TimingSound, WorldSound)

public:
    // Makes the child timer with a period of TIMER_PERIOD seconds, started when ready.
    TimingSound();

    static constexpr double TIMER_PERIOD = 20.0;

    double min_play_time = 0.1;
    double max_play_time = 0.4;
    double get_min_play_time() const { return min_play_time; }
    double get_max_play_time() const { return max_play_time; }
    // Kept within a day: 0 to 1.
    void set_min_play_time(double t) { min_play_time = std::clamp(t, 0.0, 1.0); }
    void set_max_play_time(double t) { max_play_time = std::clamp(t, 0.0, 1.0); }
    bool reverse_time = false;
    bool can_play_sound = false;

    void _ready() override;
    // The clock announcement: whether the time of day t lets the sound play.
    void on_game_time_changed(double t);
    void on_timer_timeout();

    Timer* get_timer() const;

    static void bind_members(ClassBinder& b);
};
