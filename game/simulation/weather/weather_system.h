// The weather and the time of day of the world: on every new clock value it sets the sunlight
// from the time of day, lets the current weather count, and announces the weather's name
// (on_update_weather) and the fraction of the day (on_current_time_changed). Rain, lamps, the
// sunny light and the sky follow these announcements.
#pragma once

#include "engine/core/weak_ref.h"
#include "engine/scene/coroutine.h"
#include "engine/scene/node_2d.h"

class SunLightChange;
class WeatherStateMachine;

class WeatherSystem : public Node2D {
    OBJ_CLASS(WeatherSystem, Node2D)

public:
    // Clock units per game day.
    static constexpr double DAY = 360.0;

    // The children "WeatherStateMachine", "SunLightChange" (unique) and "WeatherTimer".
    WeakRef<WeatherStateMachine> weather_state_machine;
    WeakRef<SunLightChange> sun_light_change;
    double max_sun_scale = 1.0;
    // Step counter and steps per day of update_weather.
    double current_time = 0.0;
    double max_time = 24.0;

    // The sunlight at a time of day in clock units: max_sun_scale x sin(pi x s / 360).
    double sunlight_at(double time_of_day) const;

    void set_available_weathers(const Array& weather_list);
    // One clock step (connected to game logic's on_game_time_changed).
    void on_game_time_changed(double t);
    // A day of max_time steps driven by the weather timer instead of the clock; nothing
    // connects it by default.
    void update_weather();

    void _ready() override;

    static void bind_members(ClassBinder& b);

private:
    Task connect_later();
    double timer_period() const;
};
