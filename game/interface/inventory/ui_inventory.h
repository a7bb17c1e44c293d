// The inventory screen: the player's items in the category browser (categories on the left,
// tabs and tiles on the right), with the item pop-up for a tapped tile. The signal bus's
// changed_inventory_visibility toggles it; its close button hides it. Its root is named
// "UIInventory", which makes the tiles show quantities.
#pragma once

#include "engine/scene/coroutine.h"
#include "engine/ui/control.h"
#include "game/items/item_slot.h"

class ItemPop;
class RightCategoryItems;
class ScrollBar;

class UiInventory : public Control {
    OBJ_CLASS(UiInventory, Control)

public:
    static constexpr const char* SCENE = "scene/ui_inventory/ui_inventory";
    static constexpr const char* NAME = "UIInventory";
    static constexpr const char* RIGHT_PANEL = "Box/Column/HBoxContainer/CenterPanel/RightCategoryItems";
    static constexpr const char* TAB_ON_COLOR = "#ebc26e";
    static constexpr const char* TAB_OFF_COLOR = "#6e4831";

    UiInventory();

    ItemPop* item_pop() const;
    RightCategoryItems* right_panel() const;
    ScrollBar* scroll_bar() const;

    void _on_close_pressed();
    void _on_changed_inventory_visibility();
    void _on_inventory_item_pressed(const Ref<ItemSlot>& slot);

    void _ready() override;
    static void bind_members(ClassBinder& b);

private:
    Task judge_scroll_bar();
    void colour_tabs();
};
