// The catalogue writer: rebuilds the item and buff catalogues from the record folders of the
// content root and saves both, so the item and buff databases find them current. Run by
// `contenttool catalog` and by the runner scene res://tools/generate_catalogs.
#pragma once

#include <vector>

#include "engine/core/variant.h"

class CatalogGenerator {
public:
    CatalogGenerator() = delete;

    // Builds and saves both catalogues, printing what each holds; problems gets the item records
    // the item catalogue could not take. True only when both were written.
    [[nodiscard]] static bool generate_all(std::vector<String>* problems = nullptr);
};
