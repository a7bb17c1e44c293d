/*
 * Keeps a sky animation in step with the game clock: the load signal delivers a clock value,
 * sync_time reduces it to a time of day, and play_ani_at starts the animation there.
 */
#include "game/simulation/weather/moon_sun.h"

#include <cmath>

#include "game/simulation/game_logic.h"
#include "game/simulation/game_system.h"
#include "game/simulation/weather/weather_system.h"

REGISTER_CLASS(MoonSun);

AnimationPlayer* MoonSun::get_player() const {
    auto* p = get_node_as<AnimationPlayer>(NodePath("%moon_sun_ani"));
    return p ? p : get_node_as<AnimationPlayer>(NodePath("moon_sun_ani"));
}

void MoonSun::_ready() {
    GameSystem* gs = GameSystem::get();
    if (GameLogic* logic = gs ? gs->game_logic.get() : nullptr)
        logic->connect("on_load_last_update_time", Callable(this, "sync_time"));
}

void MoonSun::sync_time(double time) {
    double s = std::fmod(time, WeatherSystem::DAY);
    // fmod keeps the sign, so a negative time is moved up by one day: -90 becomes 270 with a day
    // of 360.
    play_ani_at(s < 0 ? s + WeatherSystem::DAY : s);
}

void MoonSun::play_ani_at(double time) {
    AnimationPlayer* p = get_player();
    if (!p || !p->has_animation(ANIMATION)) return;
    // Played first, so that the seek acts on this animation and not on another current one.
    p->play(ANIMATION);
    p->seek(time, true);
}

void MoonSun::bind_members(ClassBinder& b) {
    b.method("sync_time", &MoonSun::sync_time);
    b.method("play_ani_at", &MoonSun::play_ani_at);
}
