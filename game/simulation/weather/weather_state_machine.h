// The weather as a state machine: its states are the weathers and the name of the current
// state is the current weather ("rainy" and "stormy" mean rain). The next weather is drawn by
// chance among the weathers the current house allows.
#pragma once

#include "engine/scene/coroutine.h"
#include "game/simulation/states/state_machine.h"

class WeatherState;

class WeatherStateMachine : public StateMachine {
    OBJ_CLASS(WeatherStateMachine, StateMachine)

public:
    static constexpr double INIT_DELAY = 0.1;

    // Weather names allowed now; empty until a house hands its list over.
    Array available_weathers;

    // The draw over the weathers of available_weathers (f uniform in 0..total). Names that are
    // no weather state take no part. Drawing the current weather changes nothing.
    void change_random_weather();
    // The weather the draw f picks: walk the allowed list, first with f <= its chance, else
    // subtract that chance. Empty when the list offers nothing.
    String pick_weather(double f) const;
    // Total chance of the allowed weathers.
    double total_chance() const;

    // The current weather's state, or null before the first one is entered.
    WeatherState* get_current_weather() const;
    // The current weather's name, "" before the first one.
    String get_current_weather_name() const;

    // Waits 0.1 s, then registers the states and enters the initial one.
    void init() override;

    // The draw of change_random_weather (a uniform real from a to b); tests may replace it.
    static inline double (*random_range)(double, double) = nullptr;

    static void bind_members(ClassBinder& b);

private:
    Task init_later();
};
