// A recipe: the ingredients of one craft and the item it makes. FOOD recipes are cooked (their
// dishes get a quality and build proficiency); ITEM recipes are made on the item-crafting screen,
// optionally as a timed task. One record per file under the recipe folder, indexed by its id.
#pragma once

#include "game/items/crafting/crafting_enums.h"
#include "game/items/crafting/crafting_params.h"
#include "game/items/crafting/crafting_requirements.h"

class CraftingRecipe : public Resource {
    OBJ_CLASS(CraftingRecipe, Resource)

public:
    String id;
    int64_t craft_type = CraftingEnums::FOOD;
    // Path of the dialogue line the player speaks on receiving the recipe from a travel.
    String self_text_path;
    // Ascending order in the recipe library.
    int64_t sort_order = 0;
    Ref<CraftingRequirements> crafting_requirements;
    // Item id of the product.
    String crafting_output;
    // Units one craft makes; the screens pass it as the craft's quantity.
    int64_t output_amount = 1;
    Ref<CraftingParams> crafting_params;
    // The item-crafting screen lists the recipe under each type button whose tag is here.
    Array tags;

    // Translation keys; reading the texts (and the reflected fields) translates them.
    String display_name() const;
    String description() const;
    const String& display_name_key() const { return display_name_; }
    void set_display_name(const String& key) { display_name_ = key; }
    void set_description(const String& key) { description_ = key; }

    // The map form: "craft_type" "food" or "item" (any case; anything else is food); a map
    // without "crafting_params" gets the field defaults, so a success rate of 0.7.
    static Ref<CraftingRecipe> from_dict(const Dictionary& data);
    // Texts as read (translated); sub-records only when present.
    Dictionary to_dict() const;

    // The requirements' own list (not a copy), or an empty list without requirements.
    Array get_ingredients() const;
    Array get_facilities() const;
    int64_t get_gold_cost() const;
    bool is_proficiency_enabled() const { return craft_type == CraftingEnums::FOOD; }
    // The parameters' values, or 0.0, 1.0, true and 1 without parameters.
    double get_duration() const;
    double get_base_success_rate() const;
    bool is_consume_on_fail() const;
    int64_t get_proficiency_gain() const;
    // The recipe's own fields only: {"success", "errors", "warnings"}.
    Dictionary validate() const;

    static void bind_members(ClassBinder& b);

private:
    String display_name_;
    String description_;
};
