// A lamp of a house: it shines at night (after turnon_time and before turnoff_time of the day)
// and is dark by day.
#pragma once

#include "engine/scene/coroutine.h"
#include "engine/scene/point_light_2d.h"

class HouseLamp : public PointLight2D {
    OBJ_CLASS(HouseLamp, PointLight2D)

public:
    HouseLamp();

    double max_energy = 2.0;
    double get_turnoff_time() const { return turnoff_time_; }
    // Kept within 0..0.5.
    void set_turnoff_time(double t);
    double get_turnon_time() const { return turnon_time_; }
    // Kept within 0.5..1.
    void set_turnon_time(double t);

    // Whether the lamp shines at a fraction of the day.
    bool is_on_at(double fraction) const { return fraction < turnoff_time_ || fraction > turnon_time_; }
    void on_current_time_changed(double fraction);

    void _ready() override;

    static void bind_members(ClassBinder& b);

private:
    Task connect_later();
    double turnoff_time_ = 0.25;
    double turnon_time_ = 0.75;
};
