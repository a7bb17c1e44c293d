// The visual layer of one weather, faded in when the weather begins and out when it ends,
// with its noise (the child "noise", when it has one) playing meanwhile. The fog, storm and
// sunny layers add their own effects.
#pragma once

#include "engine/scene/coroutine.h"
#include "engine/scene/node_2d.h"
#include "engine/scene/tween.h"

class Weather : public Node2D {
    OBJ_CLASS(Weather, Node2D)

public:
    static constexpr double FADE_TIME = 0.3;

    // Show and fade in from transparent; start the noise.
    virtual void enter();
    // Fade out from opaque, then hide; stop the noise.
    virtual void exit();

    static void bind_members(ClassBinder& b);

protected:
    void play_noise(bool on);
    Ref<Tween> fade_;
};

// Fog: its fog picture's "alpha" fades instead of the whole layer; no noise.
class FogWeather : public Weather {
    OBJ_CLASS(FogWeather, Weather)

public:
    // The child "Fog": any node with a real property "alpha".
    void enter() override;
    void exit() override;
};

// Storm: as the plain layer; each timeout of its "LightningTimer" flashes its "Lightning" light.
class StormWeather : public Weather {
    OBJ_CLASS(StormWeather, Weather)

public:
    static constexpr double FLASH_ENERGY = 0.8;
    static constexpr double FLASH_STEP = 0.1;

    // Two quick flashes; the animation belongs to the tree, so it finishes even if the storm
    // ends meanwhile.
    void flash();

    void _ready() override;

    static void bind_members(ClassBinder& b);
};

// Sunny: as the plain layer, and its own "SunLight" fades with it; the light's strength
// follows the day.
class SunnyWeather : public Weather {
    OBJ_CLASS(SunnyWeather, Weather)

public:
    double sun_light_energy = 0.2;
    double max_sun_energy = 0.2;

    void enter() override;
    void exit() override;
    // fraction of the day 0..1: sun_light_energy = max_sun_energy x sin(pi x fraction).
    void on_current_time_changed(double fraction);

    void _ready() override;

    static void bind_members(ClassBinder& b);

private:
    Task connect_later();
    bool active_ = false;
    Ref<Tween> light_fade_;
};
