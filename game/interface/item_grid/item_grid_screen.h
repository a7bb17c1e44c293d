// The layout the item-grid screens share (inventory, shop): a dimmed backdrop and a dialog box
// ("Box") holding a column ("Column") of a top row ("Top": title and "CloseButton") and the
// grid row ("HBoxContainer": an optional "LeftPanel", "CenterPanel" with the
// "RightCategoryItems" grid, and a "ScrollBar"). Plus the check whether the bar is needed.
#pragma once

#include <optional>

#include "engine/core/core_types.h"

class Control;
class RightCategoryItems;

namespace item_grid_screen {

// Builds the layout into root (width w, height 600, centred), every part owned by root.
void build(Control* root, double w, const String& title_key, Control* left_panel = nullptr);

struct Heights {
    double content = 0;  // the grid's minimum height
    double shown = 0;    // the scroll area's height
    bool needs_bar() const { return content > shown; }
};

// The grid's heights, or none while the panel or its parts are missing.
std::optional<Heights> grid_heights(RightCategoryItems* panel);

}  // namespace item_grid_screen
