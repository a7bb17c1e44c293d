/*
 * Drives the weather and the sunlight from the game clock. _ready registers the node, finds its
 * children and starts the state machine; a frame later the clock signal is connected. Each clock
 * value then passes through in a fixed order: the sunlight, the current weather's count, the
 * weather's name and last the fraction of the day. update_weather is a second driver with a step
 * counter of its own, which does not announce the weather's name.
 */
#include "game/simulation/weather/weather_system.h"

#include <cmath>

#include "engine/scene/timer.h"
#include "game/simulation/game_logic.h"
#include "game/simulation/game_system.h"
#include "game/simulation/weather/sun_light_change.h"
#include "game/simulation/weather/weather_state.h"
#include "game/simulation/weather/weather_state_machine.h"

REGISTER_CLASS(WeatherSystem);

void WeatherSystem::_ready() {
    if (GameSystem* gs = GameSystem::get()) gs->weather_system = WeakRef<Node>(this);
    weather_state_machine =
        WeakRef<WeatherStateMachine>(get_node_as<WeatherStateMachine>(NodePath("WeatherStateMachine")));
    auto* sun = get_node_as<SunLightChange>(NodePath("%SunLightChange"));
    if (!sun) sun = get_node_as<SunLightChange>(NodePath("SunLightChange"));
    sun_light_change = WeakRef<SunLightChange>(sun);
    // This needs the reference found above. init only schedules the first weather, so none is
    // current yet when _ready ends.
    if (WeatherStateMachine* m = weather_state_machine.get()) m->init();
    start_task(this, connect_later());
}

Task WeatherSystem::connect_later() {
    // With the wait, the game logic need not be registered yet when _ready runs.
    co_await next_frame();
    GameSystem* gs = GameSystem::get();
    if (GameLogic* logic = gs ? gs->game_logic.get() : nullptr)
        logic->connect("on_game_time_changed", Callable(this, "on_game_time_changed"));
}

// One day is half a sine wave: 0 at time 0, 0.707 of the maximum at 90, the full value at 180 and
// 0 again at 360. Times outside one day can give negative values, so on_game_time_changed wraps
// the clock first.
double WeatherSystem::sunlight_at(double time_of_day) const {
    return max_sun_scale * std::sin(M_PI * time_of_day / DAY);
}

void WeatherSystem::set_available_weathers(const Array& weather_list) {
    // The list is copied, so later changes to the caller's array do not alter the draw.
    if (WeatherStateMachine* m = weather_state_machine.get()) m->available_weathers = weather_list.duplicate(false);
}

void WeatherSystem::on_game_time_changed(double t) {
    double s = std::fmod(t, DAY);
    // fmod keeps the sign of t: a clock value of -30 stays -30 and becomes 330 here.
    if (s < 0) s += DAY;
    if (SunLightChange* sun = sun_light_change.get()) sun->set_sun_light_intense(sunlight_at(s));
    GameSystem* gs = GameSystem::get();
    if (gs && gs->game_logic.get()) {
        WeatherStateMachine* m = weather_state_machine.get();
        // Before the first weather is entered there is nothing to count or to announce.
        if (WeatherState* w = m ? m->get_current_weather() : nullptr) {
            // The count may make the machine change state, so the name is read afterwards from the
            // machine and not from w.
            w->consume_time(timer_period());
            emit("on_update_weather", m->get_current_weather_name());
        }
    }
    // Sent even before the first weather is entered, so that whatever follows the time of day is
    // not held up.
    emit("on_current_time_changed", s / DAY);
}

// Gives the time counted per clock step, taken from the game timer. If a link of the chain is
// missing the result is 0, and the weather does not age.
double WeatherSystem::timer_period() const {
    GameSystem* gs = GameSystem::get();
    GameLogic* logic = gs ? gs->game_logic.get() : nullptr;
    Timer* timer = logic ? logic->game_timer.get() : nullptr;
    return timer ? timer->get_wait_time() : 0.0;
}

void WeatherSystem::update_weather() {
    // max_time is the divisor in the calculations below, so a day without steps is refused.
    if (max_time <= 0.0) return;
    if (SunLightChange* sun = sun_light_change.get())
        sun->set_sun_light_intense(std::sin(M_PI * current_time / max_time));
    // With max_time at 24 the counter runs from 0 to 23 and returns to 0, so the fraction sent
    // stays below 1.
    current_time = std::fmod(current_time + 1.0, max_time);
    auto* timer = get_node_as<Timer>(NodePath("WeatherTimer"));
    WeatherStateMachine* m = weather_state_machine.get();
    if (WeatherState* w = m ? m->get_current_weather() : nullptr) w->consume_time(timer ? timer->get_wait_time() : 0.0);
    emit("on_current_time_changed", current_time / max_time);
}

void WeatherSystem::bind_members(ClassBinder& b) {
    b.property("weather_state_machine", &WeatherSystem::weather_state_machine, PROPERTY_READ_ONLY);
    b.property("max_sun_scale", &WeatherSystem::max_sun_scale);
    b.property("current_time", &WeatherSystem::current_time, PROPERTY_NONE);
    b.property("max_time", &WeatherSystem::max_time);
    b.method("set_available_weathers", &WeatherSystem::set_available_weathers);
    b.method("on_game_time_changed", &WeatherSystem::on_game_time_changed);
    b.method("update_weather", &WeatherSystem::update_weather);
    b.signal("on_current_time_changed").signal("on_update_weather");
}
