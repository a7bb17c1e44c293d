// A listing card of a player store's shelf: goods taken from one inventory stack (whose id and
// custom properties it keeps), the units still for sale and their unit price, with a badge that
// compares the price with the item's base price. Its close button announces
// remove_requested(card).
#pragma once

#include "engine/ui/panel_container.h"
#include "game/items/item.h"
#include "game/items/item_slot.h"

class StoreListingCard : public PanelContainer {
    OBJ_CLASS(StoreListingCard, PanelContainer)

public:
    StoreListingCard();

    // The stack the goods came from.
    Ref<ItemSlot> slot;

    // Shows the goods: picture, unit price, units and the price badge.
    void setup(const Ref<ItemSlot>& slot, const Ref<Item>& item, int64_t quantity, int64_t price);
    int64_t get_quantity() const { return quantity_; }
    void set_quantity(int64_t quantity);
    int64_t get_price() const { return price_; }
    // "STORE_PRICE_EXPENSIVE", "STORE_PRICE_EQUAL" or "STORE_PRICE_CHEAP".
    static const char* badge_key(int64_t price, int64_t base_price);

    void _ready() override;
    static void bind_members(ClassBinder& b);

private:
    void on_close_pressed();
    int64_t quantity_ = 0;
    int64_t price_ = 0;
};
