/*
 * Rebuilds the catalogues under an optional content root and returns 0 on success, 1 on failure
 * and 2 for a bad argument. Problems are printed even when the rebuild succeeds, so the exit code
 * alone decides.
 */
#include "tools/catalog.h"

#include <cstdio>

#include "engine/core/paths.h"
#include "game/items/catalog_generator.h"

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
    const bool ok = CatalogGenerator::generate_all(&problems);
    for (const String& p : problems) std::fprintf(stderr, "catalog: %s\n", p.c_str());
    return ok ? 0 : 1;
}
