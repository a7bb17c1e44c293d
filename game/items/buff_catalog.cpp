/*
 * Loads each indexed definition once and files its id under each of its tags.
 */
#include "game/items/buff_catalog.h"

#include "game/items/buff_data.h"
#include "game/items/resource_path_index.h"

Ref<BuffCatalog> BuffCatalog::build() {
    Ref<BuffCatalog> catalog = Ref<BuffCatalog>::make();
    const Dictionary index = ResourcePathIndex::build(SOURCE_ROOT);
    // Taken from the index before loading, so definitions that fail to load still count, and
    // BuffDB can compare the number with the size of its own index.
    catalog->source_count = int64_t(index.size());
    for (const auto& [id, path] : index) {
        Ref<BuffData> data = ResourceLoader::load_as<BuffData>(path.to_string());
        if (data.is_null()) continue;
        for (const Variant& tag : data->tags) {
            String key = tag.to_string();
            if (!catalog->ids_by_tag.has(key)) catalog->ids_by_tag[key] = Array();
            Array ids = catalog->ids_by_tag.get(key).as_array();
            // A tag repeated within one definition lists its id once.
            if (!ids.has(Variant(id))) ids.push_back(id);
        }
    }
    return catalog;
}

void BuffCatalog::bind_members(ClassBinder& b) {
    b.property("ids_by_tag", &BuffCatalog::ids_by_tag);
    b.property("source_count", &BuffCatalog::source_count);
}

REGISTER_CLASS(BuffCatalog);
