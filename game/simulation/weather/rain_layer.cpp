/*
 * Draws slanted rain over a rectangle and follows the weather by signal. One frame after the start
 * the layer subscribes to on_update_weather, whose handler sets its visibility and its sound by
 * the weather's name. _process only advances a clock, and _draw works out each drop's place from
 * its index and that clock, so no state is kept per drop. A second signal, show_room, sets the
 * flag that makes _draw leave out drops inside the shelters.
 */
#include "game/simulation/weather/rain_layer.h"

#include <cmath>

#include "engine/audio/audio_stream_player_2d.h"
#include "game/simulation/game_system.h"
#include "game/simulation/services/zoom_manager.h"

REGISTER_CLASS(RainLayer);

void RainLayer::_ready() {
    if (ZoomManager* zm = ZoomManager::get()) zm->connect("show_room", Callable(this, "zoom_show"));
    // WeatherSystem registers itself in GameSystem from its own _ready, which may run after this
    // one, so the lookup waits a frame.
    start_task(this, connect_later());
}

Task RainLayer::connect_later() {
    co_await next_frame();
    GameSystem* gs = GameSystem::get();
    if (Node* ws = gs ? gs->weather_system.get() : nullptr)
        ws->connect("on_update_weather", Callable(this, "on_update_weather"));
}

void RainLayer::on_update_weather(const String& weather_name) {
    const bool raining = rain_weather.has(weather_name);
    set_visible(raining);
    auto* sound = get_node_as<AudioStreamPlayer2D>(NodePath(SOUND));
    if (!sound) return;
    // The same weather is announced again on each clock step, so a sound that is already playing
    // is left to run on.
    if (!raining)
        sound->stop();
    else if (!sound->is_playing())
        sound->play();
}

void RainLayer::_process(double delta) { time_ += delta; }

bool RainLayer::sheltered(Vector2 p) const {
    // The list is an untyped Array that can be set as a property, so entries that are not a Rect2
    // are passed over.
    for (const Variant& v : shelters)
        if (v.get_type() == Variant::RECT2 && v.as_rect2().has_point(p)) return true;
    return false;
}

void RainLayer::_draw(Renderer& r) {
    // Each drop falls at its own speed from its own column; a fixed hash keeps them steady.
    constexpr double FALL = 900.0, LENGTH = 26.0, SLANT = 0.18;
    for (int i = 0; i < drops; ++i) {
        // Drop 1 gets u = 0.618 and v = 0.755, hence a speed of 900 x 1.102, about 992 units a
        // second; all speeds lie between 720 and 1080.
        double u = std::fmod(i * 0.6180339887, 1.0), v = std::fmod(i * 0.7548776662, 1.0);
        double speed = FALL * (0.8 + 0.4 * v);
        double y = std::fmod(v * area.size.y + time_ * speed, area.size.y);
        // The sideways drift per unit fallen equals the slope of the drawn line, so a drop moves
        // along its own streak.
        double x = std::fmod(u * area.size.x + y * SLANT, area.size.x);
        Vector2 top = area.position + Vector2(x, y);
        if (rooms_shown_ && sheltered(top)) continue;
        r.draw_line(top, top + Vector2(LENGTH * SLANT, LENGTH), color, 2.0);
    }
}

void RainLayer::bind_members(ClassBinder& b) {
    b.property("rain_weather", &RainLayer::rain_weather);
    b.property("area", &RainLayer::area);
    b.property("shelters", &RainLayer::shelters);
    b.method("on_update_weather", &RainLayer::on_update_weather);
    b.method("zoom_show", &RainLayer::zoom_show);
}
