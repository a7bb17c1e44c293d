// The item crafting panel: the item recipes filtered by a type and sorted so that what can be
// made comes first, the chosen recipe's ingredients against the inventory, and one timed craft
// that active crafting buffs shorten. The task itself lives in CraftingManager, which saves it;
// the panel counts it down (also while hidden), writes a checkpoint every 5 seconds and resumes
// it from the last checkpoint whenever it is shown. MenuManager shows it from the "MakeBag" bag.
#pragma once

#include <set>
#include <utility>
#include <vector>

#include "engine/ui/panel_container.h"
#include "game/items/crafting/crafting_recipe.h"

class Button;
class Label;

class ItemCrafting : public PanelContainer {
    OBJ_CLASS(ItemCrafting, PanelContainer)

public:
    static constexpr const char* SCENE = "scene/item_crafting/item_crafting";
    static constexpr double CHECKPOINT_SECONDS = 5.0;

    ItemCrafting();

    // Item id -> [owned, needed] of the chosen recipe's ingredients.
    Dictionary curr_ingredients;
    Ref<CraftingRecipe> current_recipe;
    bool is_crafting = false;
    double crafting_timer = 0.0;
    double crafting_duration = 0.0;
    bool cached_is_inspired = false;
    String current_recipe_tag;

    bool check_can_make() const;
    // "1:02:05", "2:05" or "42 s" for the remaining seconds.
    static String format_time_left(double seconds);
    // The item recipes with the tag ("" for all), craftable first, then by ingredients owned.
    std::vector<std::pair<Ref<CraftingRecipe>, bool>> sorted_recipes(const String& tag) const;

    void restore_crafting_state();
    void rebuild_recipe_list(const String& tag);
    void clear_recipe_selection();
    void select_recipe(const Ref<CraftingRecipe>& recipe);
    void on_type_selected(int64_t selected_type, const String& recipe_tag);
    void _on_make_button_pressed();
    void _on_back_pressed();
    void _on_close_pressed();
    void finish_crafting();

    void _ready() override;
    void _process(double delta) override;

    static void bind_members(ClassBinder& b);

private:
    void on_visibility_changed();
    void start_timed_craft(double duration, const String& recipe_id);
    void set_make_enabled(bool enabled);
    void show_output_icon();
    void clear_ingredient_cards();
    void show_labels(bool shown);
    Node* part(const char* name) const;
    // False, with one warning per recipe, when its output or an ingredient names no item.
    bool names_known_items(const Ref<CraftingRecipe>& recipe) const;
    mutable std::set<String> warned_recipes_;
    int64_t last_checkpoint_ = 0;
};
