/*
 * Turns one intensity into the energy of a child light and the colour of a child tint. Both
 * children are looked up once in _ready and held weakly, and apply rewrites both from intense_
 * after each change, leaving out a child that is missing.
 */
#include "game/simulation/weather/sun_light_change.h"

#include <algorithm>
#include <cmath>

REGISTER_CLASS(SunLightChange);

void SunLightChange::_ready() {
    sun_light = WeakRef<PointLight2D>(get_node_as<PointLight2D>(NodePath("SunLight")));
    daylight = WeakRef<CanvasModulate>(get_node_as<CanvasModulate>(NodePath("Daylight")));
    // An intensity set before this point reached neither child, so it is applied now.
    apply();
}

void SunLightChange::set_sun_light_intense(double v) {
    intense_ = std::clamp(v, 0.0, 1.0);
    apply();
}

void SunLightChange::apply() {
    if (PointLight2D* light = sun_light.get()) light->energy = intense_;
    // Mornings and evenings stay bright; the world turns dark from about 21:00 to 03:00.
    double day = std::clamp((intense_ - 0.2) / 0.6, 0.0, 1.0);
    // The weight is a smoothstep: 0 up to intensity 0.2, 1 from 0.8, with no sudden turn at either
    // end. Intensity 0.35 gives day = 0.25 and a weight of 0.0625 x 2.5 = 0.156.
    if (CanvasModulate* tint = daylight.get()) tint->set_color(night_tint.lerp(day_tint, day * day * (3 - 2 * day)));
}

void SunLightChange::bind_members(ClassBinder& b) {
    b.property("sun_light_intense", &SunLightChange::get_sun_light_intense, &SunLightChange::set_sun_light_intense);
    b.property("night_tint", &SunLightChange::night_tint);
    b.property("day_tint", &SunLightChange::day_tint);
}
