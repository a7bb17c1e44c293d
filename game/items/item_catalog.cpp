#include "game/items/item_catalog.h"

REGISTER_CLASS(ItemCatalog);

const std::vector<String>& ItemCatalog::EXCLUDED_SUBDIRS() {
    static const std::vector<String> dirs{"recipes"};
    return dirs;
}

void ItemCatalog::bind_members(ClassBinder& b) {
    b.property("ids_by_tag", &ItemCatalog::ids_by_tag);
    b.property("ids_by_buff_id", &ItemCatalog::ids_by_buff_id);
    b.property("source_count", &ItemCatalog::source_count);
}
