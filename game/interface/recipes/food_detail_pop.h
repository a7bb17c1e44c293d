// The detail of one of the player's recipes: the dish's picture, name and description and the
// ingredients with their icons and amounts. A press on it closes it.
#pragma once

#include "game/interface/base_pop_up.h"
#include "game/items/crafting/crafting_recipe.h"

class RichTextLabel;

class FoodDetailPop : public BasePopUp {
    OBJ_CLASS(FoodDetailPop, BasePopUp)

public:
    FoodDetailPop();

    void _show(const Ref<CraftingRecipe>& recipe);
    // One line per {"item_id", "quantity"}: the item's icon, its name and " x " the amount.
    void _show_ingredients(const Array& ingredients);
    RichTextLabel* ingredient_text() const;

    void _gui_input(const InputEvent& event) override;
    static void bind_members(ClassBinder& b);
};
