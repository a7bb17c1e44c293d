// A goods card of a player store: one inventory stack of the store's goods, with its picture and
// quantity and a mark while it is the chosen goods. Pressing it announces item_pressed(card).
#pragma once

#include "engine/ui/button.h"
#include "game/items/item.h"
#include "game/items/item_slot.h"

class StoreGoodsCard : public Button {
    OBJ_CLASS(StoreGoodsCard, Button)

public:
    StoreGoodsCard();

    Ref<Item> item;
    Ref<ItemSlot> slot;

    // Shows the stack's picture and quantity.
    void set_goods(const Ref<Item>& item, const Ref<ItemSlot>& slot);
    void set_selected(bool selected);
    bool is_selected() const;

    void _ready() override;
    static void bind_members(ClassBinder& b);

private:
    void on_pressed();
};
