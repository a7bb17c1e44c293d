// The generated index of the item folder: item ids by tag and by buff id, and how many item files
// there were when it was written. Read-only at run time; `contenttool catalog` writes it.
#pragma once

#include <vector>

#include "engine/scene/resource.h"

class ItemCatalog : public Resource {
    OBJ_CLASS(ItemCatalog, Resource)

public:
    static constexpr const char* PATH = "resource/data/item_catalog";
    static constexpr const char* SOURCE_ROOT = "resource/items_data";
    static const std::vector<String>& EXCLUDED_SUBDIRS();

    Dictionary ids_by_tag;
    Dictionary ids_by_buff_id;
    int64_t source_count = 0;

    static void bind_members(ClassBinder& b);
};
