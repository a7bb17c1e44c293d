// One weather: a state of the weather machine, named by the weather in lower case. It counts
// clock time while current and, once its duration has passed, asks the machine to draw the
// next weather (on every step until a different one comes up).
#pragma once

#include "engine/core/weak_ref.h"
#include "game/simulation/states/state.h"
#include "game/simulation/weather/weather.h"

class WeatherState : public State {
    OBJ_CLASS(WeatherState, State)

public:
    // This weather's visual layer.
    WeakRef<Weather> weather_scene;
    // How long it lasts, in clock time units (15 a game hour).
    double weather_duration = 0.0;
    // Its weight in the draw.
    double weather_chance = 0.0;
    // Time counted since it began.
    double current_duration = 0.0;

    void enter(const Dictionary& context = Dictionary()) override;
    void exit() override;
    // Adds elapsed clock units; past the duration, draws the next weather.
    void consume_time(double time);

    void _ready() override;

    static void bind_members(ClassBinder& b);
};
