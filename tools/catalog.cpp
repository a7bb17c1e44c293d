#include "tools/catalog.h"

#include <cstdio>

#include "engine/core/paths.h"
#include "game/items/buff_catalog.h"
#include "game/items/item_catalog.h"
#include "game/simulation/utils/file_utils.h"

int run_catalog(const SubcommandArgs& args) {
    for (size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--content" && i + 1 < args.size()) {
            Paths::set_content_root(args[++i]);
        } else {
            std::fprintf(stderr, "catalog: unknown argument '%s'\n", args[i].c_str());
            return 2;
        }
    }
    std::vector<String> problems;
    Ref<ItemCatalog> items = ItemCatalog::build(&problems);
    for (const String& p : problems) std::fprintf(stderr, "catalog: %s\n", p.c_str());
    bool ok = FileUtils::_save_to_resource(items, ItemCatalog::PATH);
    std::printf("catalog: %lld item files, %zu tags, %zu buff ids -> %s\n", (long long)items->source_count,
                items->ids_by_tag.size(), items->ids_by_buff_id.size(), ItemCatalog::PATH);
    Ref<BuffCatalog> buffs = BuffCatalog::build();
    ok = FileUtils::_save_to_resource(buffs, BuffCatalog::PATH) && ok;
    std::printf("catalog: %lld buff files, %zu tags -> %s\n", (long long)buffs->source_count, buffs->ids_by_tag.size(),
                BuffCatalog::PATH);
    return ok ? 0 : 1;
}
