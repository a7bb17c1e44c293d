// Finds item records by id, tag and buff. At construction it indexes the item folder and checks
// the index against the catalogue; items load on first request and stay cached for the run, as
// do the lists by tag and buff and the ids that failed.
#pragma once

#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "game/items/item.h"
#include "game/items/item_catalog.h"

class ItemDB : public RefCounted {
    OBJ_CLASS(ItemDB, RefCounted)

public:
    ItemDB();

    // Id -> record path of every indexed item.
    Dictionary path_by_id;
    Ref<ItemCatalog> catalog;

    // The shared instance, or null (unknown id, a file that is no Item, or whose id differs
    // from its file name; the last two are reported once and refused for the whole run).
    Ref<Item> get_item(const String& item_id);
    // Every indexed item in ascending id order; items that fail to load are left out.
    std::vector<Ref<Item>> get_all_items();
    // The catalogue's items for a tag or buff id, in catalogue order; a copy of the cached list.
    std::vector<Ref<Item>> get_items_by_tag(const String& tag);
    std::vector<Ref<Item>> get_items_by_buff_id(const String& buff_id);
    // The distinct ids of the item's buff records, in list order, empty ids skipped.
    static Array item_buff_ids(const Ref<Item>& item);

    static void bind_members(ClassBinder& b);

private:
    using ItemList = std::vector<Ref<Item>>;
    ItemList resolve_list(const Dictionary& ids_by_key, const String& key, bool by_tag);

    std::unordered_map<String, Ref<Item>> by_id_;
    std::unordered_map<String, ItemList> by_tag_;
    std::unordered_map<String, ItemList> by_buff_id_;
    std::unordered_set<String> failed_ids_;
};
