// The float at the end of the line: still at rest, bobbing on a sine while a fish is on. Its
// vertical velocity is what the water reads when the float crosses the surface. Listens to the
// fishing manager: a hooked fish sets it bobbing faster the rarer it is, every completed attempt
// stops it.
#pragma once

#include "engine/scene/physics_body_2d.h"

class CatchPoint : public CharacterBody2D {
    OBJ_CLASS(CatchPoint, CharacterBody2D)

public:
    static constexpr double WAVE_AMPLITUDE = 30.0;
    static constexpr double WAVE_FREQUENCY = 6.0;
    static constexpr const char* WATER_GROUP = "can_interact_with_water";

    double wave_amplitude = WAVE_AMPLITUDE;  // pixels
    double wave_frequency = WAVE_FREQUENCY;  // radians per second
    Vector2 rest_position;
    // Seconds of bobbing so far; never reset, so a new start continues the same sine.
    double bob_time = 0.0;
    bool is_moving = false;

    void _begin_move(double amplitude = WAVE_AMPLITUDE, double frequency = 7.0);
    // Stops bobbing where the float is; amplitude and frequency go back to 30 and 6.
    void _stop_move();
    // Follows a fishing manager's state_changed and fishing_completed.
    void listen_to(Object* manager);

    void _ready() override;
    void _physics_process(double delta) override;

    static void bind_members(ClassBinder& b);

private:
    void on_state_changed(int64_t old_state, int64_t new_state);
    WeakRef<Object> manager_;
};
