/*
 * Paints a vertical gradient and, when it is dark enough, stars over it, both worked out from one
 * stored day fraction. The weather system's signal updates that fraction; until then it stays at
 * 0.5, noon. The colour and star functions are static and depend only on their argument.
 */
#include "game/simulation/world/sky_backdrop.h"

#include <algorithm>
#include <cmath>

#include "game/simulation/game_system.h"
#include "game/simulation/world/scenery.h"

REGISTER_CLASS(SkyBackdrop);

namespace {

struct Stop {
    double at;  // fraction of the day
    Color top, bottom;
};

// Keyed through the day; colours in between are blended.
const Stop STOPS[] = {
    {0.00, hex("#141b3d"), hex("#2a3566")}, {0.20, hex("#1d2550"), hex("#3b3f73")},
    {0.26, hex("#6f7fb8"), hex("#f4b39a")}, {0.32, hex("#8ec5ee"), hex("#f9e1c4")},
    {0.50, hex("#7cc0f0"), hex("#d9efff")}, {0.68, hex("#8ec5ee"), hex("#fbe2c0")},
    {0.74, hex("#a06a9c"), hex("#f6a86e")}, {0.80, hex("#2d2f63"), hex("#5a4a7a")},
    {1.00, hex("#141b3d"), hex("#2a3566")},
};

Color blend(double f, bool top) {
    f = std::clamp(f, 0.0, 1.0);
    for (size_t i = 0; i + 1 < std::size(STOPS); ++i) {
        const Stop &a = STOPS[i], &b = STOPS[i + 1];
        if (f > b.at) continue;
        double t = (f - a.at) / (b.at - a.at);
        return top ? a.top.lerp(b.top, t) : a.bottom.lerp(b.bottom, t);
    }
    return top ? STOPS[0].top : STOPS[0].bottom;
}

}  // namespace

Color SkyBackdrop::top_color(double fraction) { return blend(fraction, true); }
Color SkyBackdrop::bottom_color(double fraction) { return blend(fraction, false); }

double SkyBackdrop::star_strength(double fraction) {
    double from_noon = std::abs(fraction - 0.5);  // 0 at noon, 0.5 at midnight
    // Stars begin a quarter day from noon and reach full strength 0.08 later: at 0.79 the distance
    // is 0.29, which gives 0.5.
    return std::clamp((from_noon - 0.25) / 0.08, 0.0, 1.0);
}

void SkyBackdrop::_ready() { start_task(this, connect_later()); }

Task SkyBackdrop::connect_later() {
    co_await next_frame();
    GameSystem* gs = GameSystem::get();
    if (Node* ws = gs ? gs->weather_system.get() : nullptr)
        ws->connect("on_current_time_changed", Callable(this, "on_current_time_changed"));
}

void SkyBackdrop::on_current_time_changed(double fraction) { fraction_ = fraction; }

void SkyBackdrop::_draw(Renderer& r) {
    constexpr int BANDS = 24;
    Color top = top_color(fraction_), bottom = bottom_color(fraction_);
    double h = area.size.y / BANDS;
    // Each band is one unit taller than its step, so neighbours overlap and leave no seams.
    // Dividing by BANDS - 1 makes the last band exactly the bottom colour.
    for (int i = 0; i < BANDS; ++i)
        r.draw_rect(Rect2(area.position.x, area.position.y + i * h, area.size.x, h + 1),
                    top.lerp(bottom, double(i) / (BANDS - 1)));
    double stars = star_strength(fraction_);
    if (stars <= 0.0) return;
    for (int i = 0; i < 90; ++i) {
        // The positions come from the index, not from random numbers, so the stars stay put
        // between draws. Star 1 gets u 0.618 and v 0.414, about a quarter of the way down, as v
        // spans only the upper 60 percent.
        double u = std::fmod(i * 0.6180339887, 1.0), v = std::fmod(i * 0.4142135623, 1.0);
        Vector2 p = area.position + Vector2(u * area.size.x, v * area.size.y * 0.6);
        r.draw_circle(p, 1.2 + 1.3 * std::fmod(i * 0.37, 1.0), Color(1, 1, 0.9, stars * (0.5 + 0.5 * v)));
    }
}

void SkyBackdrop::bind_members(ClassBinder& b) {
    b.property("area", &SkyBackdrop::area);
    b.method("on_current_time_changed", &SkyBackdrop::on_current_time_changed);
}
