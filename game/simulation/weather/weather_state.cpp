#include "game/simulation/weather/weather_state.h"

#include "game/simulation/weather/weather_state_machine.h"

REGISTER_CLASS(WeatherState);

void WeatherState::_ready() {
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
    if (current_duration <= weather_duration) return;
    if (auto* machine = dynamic_cast<WeatherStateMachine*>(get_state_machine())) machine->change_random_weather();
}

void WeatherState::bind_members(ClassBinder& b) {
    b.property_fn(
        "weather_scene", Variant::OBJECT,
        [](const Object* o) { return Variant(static_cast<const Object*>(static_cast<const WeatherState*>(o)->weather_scene.get())); },
        [](Object* o, const Variant& v) { static_cast<WeatherState*>(o)->weather_scene = WeakRef<Weather>(variant_as<Weather>(v)); });
    b.property("weather_duration", &WeatherState::weather_duration);
    b.property("weather_chance", &WeatherState::weather_chance);
    b.property("current_duration", &WeatherState::current_duration, PROPERTY_NONE);
    b.method("consume_time", &WeatherState::consume_time);
}
