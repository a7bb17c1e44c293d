/*
 * Empty default answers, so a source that overrides only one of the queries can still be used by a
 * browser.
 */
#include "game/interface/item_grid/item_loader.h"

std::vector<Ref<Tab>> ItemLoader::get_tabs(const String&) const { return {}; }

std::vector<Ref<ItemSlot>> ItemLoader::get_items(const String&, const String&) const { return {}; }

void ItemLoader::bind_members(ClassBinder& b) {
    b.method("should_refresh_on_inventory_change", &ItemLoader::should_refresh_on_inventory_change);
}

REGISTER_CLASS(ItemLoader);
