// The sky behind the world, coloured by the time of day (night blue, dawn rose, day blue,
// dusk amber) with stars that come out at night. It follows the weather system's
// on_current_time_changed.
#pragma once

#include "engine/scene/coroutine.h"
#include "engine/scene/node_2d.h"

class SkyBackdrop : public Node2D {
    OBJ_CLASS(SkyBackdrop, Node2D)

public:
    // The painted area, local coordinates.
    Rect2 area{-1400, -900, 2800, 1300};

    double get_day_fraction() const { return fraction_; }
    void on_current_time_changed(double fraction);
    // The top and bottom colours of the sky at a fraction of the day.
    static Color top_color(double fraction);
    static Color bottom_color(double fraction);
    // How much the stars show, 0 by day to 1 at night.
    static double star_strength(double fraction);

    void _ready() override;
    void _draw(Renderer& r) override;

    static void bind_members(ClassBinder& b);

private:
    Task connect_later();
    double fraction_ = 0.5;
};
