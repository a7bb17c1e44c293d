// Falling rain over the world, shown while the weather is one of rain_weather.
#pragma once

#include "engine/scene/coroutine.h"
#include "engine/scene/node_2d.h"

class RainLayer : public Node2D {
    OBJ_CLASS(RainLayer, Node2D)

public:
    Array rain_weather{"rainy", "stormy"};
    // Where the rain falls, in local coordinates.
    Rect2 area{-1200, -800, 2400, 1500};
    int drops = 260;
    Color color{0.75, 0.82, 0.95, 0.55};

    void on_update_weather(const String& weather_name);

    void _ready() override;
    void _process(double delta) override;
    void _draw(Renderer& r) override;

    static void bind_members(ClassBinder& b);

private:
    Task connect_later();
    double time_ = 0.0;
};
