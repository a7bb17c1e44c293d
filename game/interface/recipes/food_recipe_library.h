// The recipe library: under "MyRecipeButton" the player's own food recipes, whose cards open
// their detail; under "RecipeLibraryButton" every food recipe, unlocked ones first, locked ones
// masked with their names hidden. An unlocked recipe rebuilds the list of the pressed tab.
#pragma once

#include <unordered_map>
#include <vector>

#include "engine/scene/coroutine.h"
#include "engine/ui/control.h"
#include "game/items/crafting/crafting_recipe.h"

class BaseButton;
class FoodDetailPop;
class FoodRecipeCard;
class GridContainer;
class ScrollBar;

class FoodRecipeLibrary : public Control {
    OBJ_CLASS(FoodRecipeLibrary, Control)

public:
    static constexpr const char* SCENE = "scene/ui_recipe_library/food_recipe_library";
    static constexpr const char* NAME = "food_recipe_library";
    static constexpr const char* TAB_ON_COLOR = "6e4831";
    static constexpr const char* TAB_OFF_COLOR = "ebc26e";

    FoodRecipeLibrary();

    std::vector<Ref<CraftingRecipe>> all_recipes;
    // Recipe id -> whether it was unlocked when the own list was last built.
    std::unordered_map<String, bool> unlock_cache;

    void build_own_list();
    void build_library_list();
    void _on_close_pressed();

    std::vector<FoodRecipeCard*> cards() const;
    BaseButton* my_recipe_button() const;
    BaseButton* library_button() const;
    FoodDetailPop* detail() const;
    GridContainer* grid() const;
    ScrollBar* scroll_bar() const;

    void _ready() override;
    static void bind_members(ClassBinder& b);

private:
    Task start();
    Task judge_scroll_bar();
    void clear_cards();
    FoodRecipeCard* add_card(const Ref<CraftingRecipe>& recipe, bool masked);
    void on_tab_toggled(bool own, bool pressed);
    void on_recipe_unlocked();
    bool is_unlocked_now(const String& id) const;
};
