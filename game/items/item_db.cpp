/*
 * Loads items on demand by id, and answers look-ups by tag and buff id from the generated
 * catalogue without loading the whole folder. The constructor indexes the paths and reads the
 * catalogue; after that the items come through get_item, which caches them, so callers share one
 * object per id. List look-ups resolve catalogue ids the same way and cache the result per key.
 * Builds without NDEBUG also compare catalogue and items, but a difference is only printed and
 * changes no result.
 */
#include "game/items/item_db.h"

#include <algorithm>

#include "engine/core/print.h"
#include "game/items/resource_path_index.h"

REGISTER_CLASS(ItemDB);

namespace {
#ifdef NDEBUG
constexpr bool CHECK_CATALOG = false;
#else
constexpr bool CHECK_CATALOG = true;
#endif

Array id_list(const Dictionary& ids_by_key, const String& key) { return ids_by_key.get(key, Array()).as_array(); }

Array to_array(const std::vector<Ref<Item>>& items) {
    Array out;
    for (const Ref<Item>& i : items) out.push_back(Variant(i.ptr()));
    return out;
}
}  // namespace

ItemDB::ItemDB() {
    path_by_id = ResourcePathIndex::build(ItemCatalog::SOURCE_ROOT, ItemCatalog::EXCLUDED_SUBDIRS());
    if (path_by_id.empty()) print_error(format("[ItemDB] %s 下没有任何物品资源", ItemCatalog::SOURCE_ROOT));
    if (ResourceLoader::exists(ItemCatalog::PATH)) catalog = ResourceLoader::load_as<ItemCatalog>(ItemCatalog::PATH);
    // An empty catalogue stands in for an absent one, so later code can use the pointer unchecked.
    // Its count of 0 then sets off the message below when there are items, and tag look-ups give
    // empty lists.
    if (!catalog) catalog = Ref<ItemCatalog>::make();
    // The count reveals only a changed number of files: one added and one removed leave it equal.
    // Changed tags and buffs are left to the checks in get_item and resolve_list.
    if (int64_t(path_by_id.size()) != catalog->source_count)
        print_error(format(
            "[ItemDB] Catalog 已过期：磁盘 %d 个物品，catalog 记录 %d 个。请在编辑器 项目->工具 菜单重新生成 Catalog。",
            int64_t(path_by_id.size()), catalog->source_count));
}

Ref<Item> ItemDB::get_item(const String& item_id) {
    if (auto it = by_id_.find(item_id); it != by_id_.end()) return it->second;
    // A failed id ends here on later calls, so a bad file costs one load and one message.
    if (failed_ids_.count(item_id)) return Ref<Item>();
    const Variant* path = path_by_id.getptr(item_id);
    if (!path) {
        failed_ids_.insert(item_id);
        return Ref<Item>();
    }
    Ref<Item> item = ResourceLoader::load(path->to_string(), "Item").cast<Item>();
    if (!item) {
        failed_ids_.insert(item_id);
        print_error(format("[ItemDB] 物品资源加载失败或类型不符: %s", path->to_string()));
        return Ref<Item>();
    }
    if (item->id != item_id) {
        failed_ids_.insert(item_id);
        print_error(format("[ItemDB] 文件名与物品 ID 不一致: %s (id=%s)", path->to_string(), item->id));
        return Ref<Item>();
    }
    // Checks one direction, the item's tags and buffs against the index; resolve_list checks the
    // other, that an indexed item still carries the key.
    if (CHECK_CATALOG) {
        for (const Variant& tag : item->tags)
            if (!id_list(catalog->ids_by_tag, tag.to_string()).has(item_id))
                print_error(format("[ItemDB] Catalog 过期：物品 %s 的标签 %s 不在索引中", item_id, tag));
        for (const Variant& buff_id : item_buff_ids(item))
            if (!id_list(catalog->ids_by_buff_id, buff_id.to_string()).has(item_id))
                print_error(format("[ItemDB] Catalog 过期：物品 %s 的 buff %s 不在索引中", item_id, buff_id));
    }
    by_id_[item_id] = item;
    return item;
}

std::vector<Ref<Item>> ItemDB::get_all_items() {
    std::vector<String> ids;
    for (const auto& [id, path] : path_by_id) ids.push_back(id.to_string());
    // Sorting by id makes the order independent of how the folder was walked.
    std::sort(ids.begin(), ids.end());
    std::vector<Ref<Item>> out;
    for (const String& id : ids)
        if (Ref<Item> item = get_item(id)) out.push_back(item);
    return out;
}

// Keeps the catalogue's order and drops ids that do not load. An item that no longer carries the
// key is reported but stays in the list.
ItemDB::ItemList ItemDB::resolve_list(const Dictionary& ids_by_key, const String& key, bool by_tag) {
    ItemList out;
    for (const Variant& id : id_list(ids_by_key, key)) {
        Ref<Item> item = get_item(id.to_string());
        if (!item) continue;
        if (CHECK_CATALOG) {
            const bool carries = by_tag ? item->has_tag(key) : item_buff_ids(item).has(key);
            if (!carries)
                print_error(format(by_tag ? "[ItemDB] Catalog 过期：物品 %s 已不含标签 %s"
                                          : "[ItemDB] Catalog 过期：物品 %s 已不含 buff %s",
                                   item->id, key));
        }
        out.push_back(item);
    }
    return out;
}

// An unknown tag is cached too, as an empty list. The caller gets its own copy of the list, but
// the items in it are shared.
std::vector<Ref<Item>> ItemDB::get_items_by_tag(const String& tag) {
    auto it = by_tag_.find(tag);
    if (it == by_tag_.end()) it = by_tag_.emplace(tag, resolve_list(catalog->ids_by_tag, tag, true)).first;
    return it->second;
}

std::vector<Ref<Item>> ItemDB::get_items_by_buff_id(const String& buff_id) {
    auto it = by_buff_id_.find(buff_id);
    if (it == by_buff_id_.end())
        it = by_buff_id_.emplace(buff_id, resolve_list(catalog->ids_by_buff_id, buff_id, false)).first;
    return it->second;
}

// Ids come in order of first appearance, each once; entries that are no objects or have an empty
// id are skipped. ItemCatalog::build uses this same function, so the index and the checks agree on
// which ids an item has.
Array ItemDB::item_buff_ids(const Ref<Item>& item) {
    Array ids;
    if (!item || !item->properties) return ids;
    for (const Variant& buff : item->properties->buffs) {
        const Object* record = buff.as_object();
        const String id = record ? record->get("id").to_string() : String();
        if (!id.empty() && !ids.has(id)) ids.push_back(id);
    }
    return ids;
}

void ItemDB::bind_members(ClassBinder& b) {
    b.property("path_by_id", &ItemDB::path_by_id, PROPERTY_NONE);
    b.property("catalog", &ItemDB::catalog, PROPERTY_NONE);
    b.method("get_item", &ItemDB::get_item);
    b.method_v("get_all_items",
               [](Object* o, const Array&) { return Variant(to_array(static_cast<ItemDB*>(o)->get_all_items())); });
    b.method_v("get_items_by_tag", [](Object* o, const Array& a) {
        return Variant(to_array(static_cast<ItemDB*>(o)->get_items_by_tag(a.get(0).to_string())));
    });
    b.method_v("get_items_by_buff_id", [](Object* o, const Array& a) {
        return Variant(to_array(static_cast<ItemDB*>(o)->get_items_by_buff_id(a.get(0).to_string())));
    });
}
