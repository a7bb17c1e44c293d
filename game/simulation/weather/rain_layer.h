// Falling rain over the world, shown (and its sound "RainSound" played, when it has one) while the
// weather is one of rain_weather.
#pragma once

#include "engine/scene/coroutine.h"
#include "engine/scene/node_2d.h"

class RainLayer : public Node2D {
    OBJ_CLASS(RainLayer, Node2D)

public:
    static constexpr const char* SOUND = "RainSound";

    Array rain_weather{"rainy", "stormy"};
    // Where the rain falls, in local coordinates.
    Rect2 area{-1200, -800, 2400, 1500};
    int drops = 420;
    Color color{0.58, 0.66, 0.82, 0.8};
    // Rectangles (local coordinates) kept dry while room interiors show: the houses.
    Array shelters;

    void on_update_weather(const String& weather_name);
    void zoom_show(bool rooms_shown) { rooms_shown_ = rooms_shown; }

    void _ready() override;
    void _process(double delta) override;
    void _draw(Renderer& r) override;

    static void bind_members(ClassBinder& b);

private:
    Task connect_later();
    bool sheltered(Vector2 p) const;
    double time_ = 0.0;
    bool rooms_shown_ = false;
};
