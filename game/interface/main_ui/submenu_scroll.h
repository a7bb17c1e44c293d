// The button column of a submenu panel: as tall as its buttons while the menu has room, and
// no taller than that room, scrolling its buttons (wheel, bar or finger) beyond it. It opens
// scrolled to the top each time its panel is shown, so its entries keep their places.
#pragma once

#include "engine/ui/scroll_container.h"

class SubmenuScroll : public ScrollContainer {
    OBJ_CLASS(SubmenuScroll, ScrollContainer)

public:
    // The tallest the panel holding this column may grow, its margins included; 0: no limit.
    double max_panel_height = 0;

    SubmenuScroll();

    void _ready() override;
    Vector2 _get_minimum_size() const override;

    static void bind_members(ClassBinder& b);
};
