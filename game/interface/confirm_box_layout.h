// The layout shared by the question and reward boxes: a see-through cover over the screen and a
// cream dialog in its centre holding the parts a variant asks for.
#pragma once

#include "engine/ui/control.h"

struct ConfirmBoxParts {
    bool title = false;    // "title_label"
    bool items = false;    // "item_scroll_container" holding the grid "item_parent" (hidden)
    bool picture = false;  // "one_picture" (reward box) or "confirm_picture" (picture box), hidden
    const char* picture_name = "one_picture";
    bool gift_effect = false;     // "gift_effect", an animated sprite behind the picture
    bool message_hidden = false;  // the reward box shows its message only when asked
};

// Builds the parts under root (the box's own control), all owned by root and unique by name:
// "confirm_label", "confirm_button_1" and "deny_button_1" always.
void build_confirm_box(Control* root, const ConfirmBoxParts& parts);
