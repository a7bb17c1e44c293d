// Every recipe of the game, loaded once from the recipe folder and found by id or craft type.
// The crafting manager owns the game's one database.
#pragma once

#include <vector>

#include "game/items/crafting/crafting_recipe.h"

class CraftingRecipeDB : public RefCounted {
    OBJ_CLASS(CraftingRecipeDB, RefCounted)

public:
    static constexpr const char* RECIPE_ROOT = "resource/items_data/recipes";

    // Loads every recipe below root at once.
    explicit CraftingRecipeDB(const String& root = RECIPE_ROOT);

    // Recipe id -> recipe.
    Dictionary by_id;

    // New lists, in load order.
    std::vector<Ref<CraftingRecipe>> get_all_recipes() const;
    std::vector<Ref<CraftingRecipe>> get_recipes_by_type(int64_t type) const;
    // Null when unknown.
    Ref<CraftingRecipe> get_recipe(const String& recipe_id) const;
    bool has_recipe(const String& recipe_id) const { return by_id.has(recipe_id); }
    int64_t size() const { return int64_t(by_id.size()); }
    // "CraftingRecipeDB with %d recipes".
    String to_string() const;

    static void bind_members(ClassBinder& b);

private:
    // Entries in ascending name order; sub-folders (names without a ".") are scanned at their
    // place, records loaded, names beginning with "." skipped.
    void load_folder(const String& folder);
};
