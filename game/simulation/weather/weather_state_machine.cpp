/*
 * Chooses the next weather by a weighted draw among the allowed names. change_random_weather sums
 * their chances, draws a number up to that sum and lets pick_weather find the name it falls on,
 * which goes to change_state. The base class is initialised from a delayed task, so callers must
 * expect a time without a current weather.
 */
#include "game/simulation/weather/weather_state_machine.h"

#include "engine/core/random.h"
#include "game/simulation/weather/weather_state.h"

REGISTER_CLASS(WeatherStateMachine);

void WeatherStateMachine::init() { start_task(this, init_later()); }

Task WeatherStateMachine::init_later() {
    co_await seconds(INIT_DELAY);
    StateMachine::init();
}

double WeatherStateMachine::total_chance() const {
    double total = 0.0;
    // This loop must skip and count names exactly as pick_weather does, or the drawn number would
    // not fit the list. A name listed twice counts twice in both.
    for (const Variant& name : available_weathers)
        if (auto* s = dynamic_cast<WeatherState*>(get_state(name.as_string()))) total += s->weather_chance;
    return total;
}

String WeatherStateMachine::pick_weather(double f) const {
    for (const Variant& name : available_weathers) {
        auto* s = dynamic_cast<WeatherState*>(get_state(name.as_string()));
        if (!s) continue;
        // With chances 50, 30 and 20, f = 70 passes the first, becomes 20 and picks the second,
        // since 20 <= 30.
        if (f <= s->weather_chance) return name.as_string();
        f -= s->weather_chance;
    }
    return String();
}

void WeatherStateMachine::change_random_weather() {
    double total = total_chance();
    // An empty list or chances that are all zero end here, and the current weather stays.
    if (total <= 0.0) return;
    double f = random_range ? random_range(0.0, total) : Random::randf_range(0.0, total);
    String next = pick_weather(f);
    if (!next.empty()) change_state(next);
}

WeatherState* WeatherStateMachine::get_current_weather() const {
    return dynamic_cast<WeatherState*>(get_current_state());
}

String WeatherStateMachine::get_current_weather_name() const {
    State* s = get_current_state();
    return s ? s->get_name() : String();
}

void WeatherStateMachine::bind_members(ClassBinder& b) {
    b.property("available_weathers", &WeatherStateMachine::available_weathers, PROPERTY_NONE);
    b.method("change_random_weather", &WeatherStateMachine::change_random_weather);
    b.method("get_current_weather_name", &WeatherStateMachine::get_current_weather_name);
}
