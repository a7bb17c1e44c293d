// The inventory screen's item source: a category's tabs as the category tree holds them (the
// player-store tab "小店铺" left out) and the live inventory slots of a tab.
#pragma once

#include "game/interface/item_grid/item_loader.h"

class InventoryLoader : public ItemLoader {
    OBJ_CLASS(InventoryLoader, ItemLoader)

public:
    static constexpr const char* HIDDEN_TAB = "小店铺";

    std::vector<Ref<Tab>> get_tabs(const String& category_id) const override;
    std::vector<Ref<ItemSlot>> get_items(const String& category_id, const String& tab_id) const override;

    static void bind_members(ClassBinder& b);
};
