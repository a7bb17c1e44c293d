/*
 * Walks the item folder, loads each record and files its id under the record's tags and buff ids.
 * The walk uses the same root and excluded folders as ItemDB, which compares source_count with its
 * own number of files to notice a stale catalogue.
 */
#include "game/items/item_catalog.h"

#include "game/items/item.h"
#include "game/items/item_db.h"
#include "game/items/resource_path_index.h"

REGISTER_CLASS(ItemCatalog);

Ref<ItemCatalog> ItemCatalog::build(std::vector<String>* problems) {
    Ref<ItemCatalog> catalog = Ref<ItemCatalog>::make();
    const Dictionary index = ResourcePathIndex::build(SOURCE_ROOT, EXCLUDED_SUBDIRS());
    // Taken before loading, so files rejected below still count, as they do in ItemDB's path
    // index.
    catalog->source_count = int64_t(index.size());
    // Adds an id once per key, even when a record repeats a tag.
    auto file_under = [](Dictionary& lists, const String& key, const String& id) {
        Variant* list = lists.getptr(key);
        if (!list) {
            lists[key] = Array();
            list = lists.getptr(key);
        }
        Array ids = list->as_array();
        if (!ids.has(id)) ids.push_back(id);
        *list = ids;
    };
    for (const auto& [id_value, path_value] : index) {
        const String id = id_value.to_string(), path = path_value.to_string();
        Ref<Item> item = ResourceLoader::load(path, "Item", false).cast<Item>();
        // ItemDB::get_item turns down the same records, so listing them would give ids it cannot
        // deliver.
        if (!item || item->id != id) {
            if (problems)
                problems->push_back(item ? path + ": its id " + item->id + " differs from its file name"
                                         : path + ": does not load as an Item");
            continue;
        }
        for (const Variant& tag : item->tags) file_under(catalog->ids_by_tag, tag.to_string(), id);
        for (const Variant& buff : ItemDB::item_buff_ids(item))
            file_under(catalog->ids_by_buff_id, buff.to_string(), id);
    }
    return catalog;
}

const std::vector<String>& ItemCatalog::EXCLUDED_SUBDIRS() {
    static const std::vector<String> dirs{"recipes"};
    return dirs;
}

void ItemCatalog::bind_members(ClassBinder& b) {
    b.property("ids_by_tag", &ItemCatalog::ids_by_tag);
    b.property("ids_by_buff_id", &ItemCatalog::ids_by_buff_id);
    b.property("source_count", &ItemCatalog::source_count);
}
