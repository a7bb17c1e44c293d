// The shop screen: the item browser's tabs and grid fed by the game's ShopLoader for one of the
// five shops, with the purchase pop-up for a tapped tile. The city map makes one for each visit;
// its close button frees it. Its root is named "UIShop", which makes the tiles shop tiles.
#pragma once

#include "engine/scene/coroutine.h"
#include "engine/ui/control.h"
#include "game/items/item.h"

class RightCategoryItems;
class ScrollBar;
class StoreItemPop;

class UIShop : public Control {
    OBJ_CLASS(UIShop, Control)

public:
    static constexpr const char* SCENE = "scene/ui_shop/ui_shop";
    static constexpr const char* NAME = "UIShop";
    static constexpr const char* RIGHT_PANEL = "Box/Column/HBoxContainer/CenterPanel/RightCategoryItems";

    UIShop();

    int64_t current_shop_type = 0;

    // The category the browser shows for a shop type.
    static String category_of(int64_t shop_type);
    void init(int64_t shop_type);
    void _on_texture_button_pressed();
    void _on_item_pressed(const Ref<Item>& item);
    void _on_close_pressed();
    void recheck_scrollbar_visibility();

    StoreItemPop* item_pop() const;
    RightCategoryItems* right_panel() const;
    ScrollBar* scroll_bar() const;

    void _ready() override;
    static void bind_members(ClassBinder& b);

private:
    Task judge_scroll_bar();
};
