// The recipe generators: two of one design, turning the designers' food and item recipe tables
// (JSON: an array of rows, or an object whose "recipes" holds one) into one recipe record per
// row, named after its id, under the recipe folder's "food" and "item" sub-folders.
#pragma once

#include <vector>

#include "game/items/crafting/crafting_recipe.h"
#include "tools/generator_common.h"

struct RecipeGeneratorKind {
    const char* script;   // the generator's name: "create_food_recipe_tres"
    const char* kind;     // its gen-recipes argument: "food"
    const char* table;    // content path of its table
    const char* out_dir;  // content path of its records
};

class RecipeGenerator {
public:
    static const std::vector<RecipeGeneratorKind>& KINDS();
    static const RecipeGeneratorKind* find(const String& name);

    // A table read and checked, ready to be written to out_dir (a file path).
    struct Run {
        generator_common::Table table;
        String out_dir;
    };
    // Reads the table file; false with the error line when it cannot be read, has neither form,
    // or a row's id cannot name a file.
    static bool open(const String& table_file, const String& out_dir, Run& run);
    // Writes one record per row and prints the summary; false when any row failed.
    static bool write(const Run& run);
    // open and write with the kind's paths under the content root: one generator's run.
    static bool run(const RecipeGeneratorKind& kind);

    // The recipe of one row (inside its RowScope): the row's values over the defaults (success
    // rate 1.0, consume on fail, proficiency gain 1), each value a rule drops or changes warned.
    static Ref<CraftingRecipe> build_recipe(const String& id, const Dictionary& row);
};
