// One tile of the item grid: an item's icon and, in the inventory, its quantity; in a shop, its
// price with a badge comparing it with the list price, the job discount and a sold-out look.
// A tap (a press and a release less than 16 pixels apart) announces the tile on the signal bus.
#pragma once

#include "engine/ui/control.h"
#include "game/interface/tap_tracker.h"
#include "game/items/item.h"
#include "game/items/item_slot.h"

class ItemBadge;
class RichTextLabel;
class ShopLoader;
class TextureRect;

class ItemControl : public Control {
    OBJ_CLASS(ItemControl, Control)

public:
    static constexpr const char* SCENE = "scene/ui_inventory/item_control";
    static constexpr const char* INVENTORY_SCREEN = "UIInventory";
    static constexpr const char* SHOP_SCREEN = "UIShop";
    static constexpr const char* DISCOUNT_PERK = "discount_on_houses_and_mobile_shops";
    static constexpr const char* DISCOUNT_TAB = "小店铺";
    static constexpr double TAP_THRESHOLD = 16.0;
    static constexpr double SHOP_MARKUP = 1.2;
    static constexpr double JOB_DISCOUNT = 0.85;

    ItemControl();

    // A copy of the shown slot's item record; null before set_item or for an unknown item.
    Ref<Item> item;
    // The slot shown (the live inventory slot in the inventory).
    Ref<ItemSlot> current_item_slot;

    // Fills the tile for the slot.
    void set_item(const Ref<ItemSlot>& slot);
    // Whether the tile shows a shop price, and which.
    bool shows_price() const { return shows_price_; }
    int64_t shown_price() const { return price_; }
    bool is_sold_out_look() const { return sold_out_; }
    // The label's text as set (rich text).
    String label_text() const;
    ItemBadge* badge() const;
    // The game logic's loader, or null without game logic.
    static ShopLoader* game_shop_loader();
    // Whether the player's current job gives the discount on houses and small shops.
    static bool has_discount_perk();

    void _ready() override;
    void _gui_input(const InputEvent& event) override;
    void _draw(Renderer& renderer) override;
    static void bind_members(ClassBinder& b);

private:
    void reset();
    void show_shop_price(ShopLoader* shop, int64_t list_price);
    void show_sold_out();
    void on_shop_stock_changed(const String& item_id);
    void tap();
    String screen_name() const;

    bool shows_price_ = false;
    bool sold_out_ = false;
    int64_t price_ = 0;
    TapTracker tap_;
};
