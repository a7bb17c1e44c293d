/*
 * Builds the item catalog and then the buff catalog, saves each to its own path and prints the
 * counts. Only the item build is given the problems list, and the result is true only when both
 * saves succeed.
 */
#include "game/items/catalog_generator.h"

#include "engine/core/print.h"
#include "game/items/buff_catalog.h"
#include "game/items/item_catalog.h"
#include "game/simulation/utils/file_utils.h"

bool CatalogGenerator::generate_all(std::vector<String>* problems) {
    Ref<ItemCatalog> items = ItemCatalog::build(problems);
    bool ok = FileUtils::_save_to_resource(items, ItemCatalog::PATH);
    print_fmt("catalog: %d item files, %d tags, %d buff ids -> %s", items->source_count,
              int64_t(items->ids_by_tag.size()), int64_t(items->ids_by_buff_id.size()), ItemCatalog::PATH);
    Ref<BuffCatalog> buffs = BuffCatalog::build();
    // The save stands before "&& ok" so that the buff catalog is written even after the item save
    // has failed.
    ok = FileUtils::_save_to_resource(buffs, BuffCatalog::PATH) && ok;
    print_fmt("catalog: %d buff files, %d tags -> %s", buffs->source_count, int64_t(buffs->ids_by_tag.size()),
              BuffCatalog::PATH);
    return ok;
}
