// Makes a small tooltip box for a text, wrapped at MAX_TOOLTIP_WIDTH.
#pragma once

#include "engine/ui/panel_container.h"

class TooltipHelper {
public:
    static constexpr double MAX_TOOLTIP_WIDTH = 92.0;

    // A new box (the caller owns it) holding the text.
    static PanelContainer* create_tooltip(const String& text);
};
