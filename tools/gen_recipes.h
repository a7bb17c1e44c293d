// The recipe generators: turn the designers' food and item recipe tables (JSON: a list, or a map
// with "recipes") into one recipe record per entry with an "id", named after the id, under the
// recipe folder's "food" and "item" sub-folders.
#pragma once

#include "engine/core/variant.h"

class RecipeGenerator {
public:
    // The record file form of one table entry: the recipe with a requirements record (ingredient
    // maps copied, the text entries of "facilities" and "skills", "cost" "gold") and a parameters
    // record (the entry's "crafting_params" over the defaults duration 0.0, base_success_rate
    // 1.0, consume_on_fail true, proficiency_gain 1). "craft_type" "item" gives ITEM, anything
    // else FOOD.
    static Dictionary build_record(const Dictionary& entry);
    // The entries of a table, or false with a message when it is neither a list nor a map with
    // "recipes".
    static bool read_table(const String& table_file, Array& entries, String& error);
    // Writes out_dir/<id>.json for each entry with an id; the number written, -1 on a failure.
    static int64_t generate(const String& table_file, const String& out_dir);
};
