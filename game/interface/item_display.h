// The list of items shown after automatic fishing: one row per stack (picture, name, "x"
// count) and a confirm button that hides the list and announces "confirmed". Made once by its
// user, hidden, and refilled by each show_items.
#pragma once

#include "engine/ui/panel_container.h"

class ItemDisplay : public PanelContainer {
    OBJ_CLASS(ItemDisplay, PanelContainer)

public:
    static constexpr const char* SCENE = "scene/ui/common/item_display";

    ItemDisplay();

    // Rows for the stacks of items (ItemSlot values), looked up first in custom_items by item id,
    // then through ItemManager; values that are not stacks, empty stacks and items found nowhere
    // are left out. Then the display shows itself.
    void show_items(const Array& items, const Dictionary& custom_items = Dictionary());

    void _ready() override;

    static void bind_members(ClassBinder& b);

private:
    void on_confirm_pressed();
};
