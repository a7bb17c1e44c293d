// The sun and moon crossing the sky: the animation "Moon" of the child player moon_sun_ani,
// timed in clock units over one day (0..360). It runs on by itself and is put in step with
// the clock when a save is loaded.
#pragma once

#include "engine/scene/animation_player.h"
#include "engine/scene/node_2d.h"

class MoonSun : public Node2D {
    OBJ_CLASS(MoonSun, Node2D)

public:
    static constexpr const char* ANIMATION = "Moon";

    AnimationPlayer* get_player() const;
    // Puts the animation to the time of day of a clock value (t modulo 360).
    void sync_time(double time);
    // Plays "Moon" from a time (clock units), updated at once.
    void play_ani_at(double time);

    void _ready() override;

    static void bind_members(ClassBinder& b);
};
