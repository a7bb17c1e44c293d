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

    // The catalogue of the item records now under SOURCE_ROOT, walked as the item database walks
    // it; ids stand in walk order. Files that do not load as an Item, or whose id differs from
    // their file name, count in source_count but in no list; each is named in problems.
    static Ref<ItemCatalog> build(std::vector<String>* problems = nullptr);

    static void bind_members(ClassBinder& b);
};
