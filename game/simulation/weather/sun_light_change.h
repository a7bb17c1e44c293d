// The sunlight of the world: an intensity from 0 (night) to 1 (noon) that sets the sun light's
// energy and the daylight tint laid over the world (from the night tint to the day tint).
#pragma once

#include "engine/core/weak_ref.h"
#include "engine/scene/canvas_modulate.h"
#include "engine/scene/point_light_2d.h"

class SunLightChange : public Node2D {
    OBJ_CLASS(SunLightChange, Node2D)

public:
    // The child light "SunLight" and the child tint "Daylight", found at start.
    WeakRef<PointLight2D> sun_light;
    WeakRef<CanvasModulate> daylight;
    Color night_tint{0.30, 0.34, 0.55, 1.0};
    Color day_tint{1.0, 1.0, 1.0, 1.0};

    double get_sun_light_intense() const { return intense_; }
    // Clamped to 0..1; sets the light's energy to the same value and the tint.
    void set_sun_light_intense(double v);

    void _ready() override;

    static void bind_members(ClassBinder& b);

private:
    void apply();
    double intense_ = 0.0;
};
