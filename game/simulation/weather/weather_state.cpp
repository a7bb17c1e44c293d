/*
 * Ties a weather's state to its visual layer and counts how long the weather has lasted. Entering
 * and leaving are passed on to the layer if it still exists, and both set the count back to zero.
 */
#include "game/simulation/weather/weather_state.h"

#include "game/simulation/weather/weather_state_machine.h"

REGISTER_CLASS(WeatherState);

void WeatherState::_ready() {
    // Each layer starts hidden, and entering its state is what shows it.
    if (Weather* layer = weather_scene.get()) layer->hide();
}

void WeatherState::enter(const Dictionary& context) {
    State::enter(context);
    if (Weather* layer = weather_scene.get()) layer->enter();
    current_duration = 0.0;
}

void WeatherState::exit() {
    State::exit();
    if (Weather* layer = weather_scene.get()) layer->exit();
    current_duration = 0.0;
}

void WeatherState::consume_time(double time) {
    current_duration += time;
    // The limit itself still belongs to this weather: with a duration of 30 and steps of 15, the
    // totals 15 and 30 pass and 45 asks for a draw. The count is not reset here, so a draw that
    // keeps this weather is repeated at the next step.
    if (current_duration <= weather_duration) return;
    if (auto* machine = dynamic_cast<WeatherStateMachine*>(get_state_machine())) machine->change_random_weather();
}

void WeatherState::bind_members(ClassBinder& b) {
    b.property("weather_scene", &WeatherState::weather_scene, PROPERTY_NONE);
    b.property("weather_duration", &WeatherState::weather_duration);
    b.property("weather_chance", &WeatherState::weather_chance);
    b.property("current_duration", &WeatherState::current_duration, PROPERTY_NONE);
    b.method("consume_time", &WeatherState::consume_time);
}
