// The city map: the shop pins over the city; a pin opens a new shop screen of its shop on top of
// the map. In the group "ui_map". Opened from the outdoor menu.
#pragma once

#include "engine/ui/control.h"

class UIShop;

class UIMap : public Control {
    OBJ_CLASS(UIMap, Control)

public:
    static constexpr const char* SCENE = "scene/ui_map/ui_map";
    static constexpr const char* GROUP = "ui_map";

    UIMap();

    // Opens a fresh shop screen of the type as the map's child.
    UIShop* open_shop(int64_t shop_type);
    void _on_shop_option_pressed(int64_t shop_type);
    void _on_close_pressed();

    void _ready() override;
    static void bind_members(ClassBinder& b);
};
