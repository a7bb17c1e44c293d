// The serialisation self-check of the data editor: builds one item and one recipe in memory and
// checks the dictionary forms the batch exporter writes. Run headless as the scene
// res://scene/tools/game_data_editor/verify_data_backend, which quits 0 when every check passed
// and 1 otherwise.
#pragma once

#include <functional>

#include "game/items/crafting/crafting_recipe.h"
#include "game/items/item.h"

class DataBackendVerification {
public:
    DataBackendVerification() = delete;

    using ItemForm = std::function<Dictionary(const Item&)>;
    using RecipeForm = std::function<Dictionary(const CraftingRecipe&)>;

    // Each check prints its lines and the message of its first unmet expectation, which ends it.
    static bool check_item(const ItemForm& to_dict);
    static bool check_recipe(const RecipeForm& to_dict);
    // Both checks over the records' own to_dict; true when both passed.
    static bool run();
};
