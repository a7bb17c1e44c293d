// One card of the recipe library: the dish's picture and name. A locked recipe in the library
// shows the picture masked and one "?" per character of its name, and does nothing when pressed.
#pragma once

#include "engine/ui/panel_container.h"
#include "game/items/crafting/crafting_recipe.h"

class Label;
class TextureRect;

class FoodRecipeCard : public PanelContainer {
    OBJ_CLASS(FoodRecipeCard, PanelContainer)

public:
    static constexpr const char* SCENE = "scene/ui_recipe_library/food_recipe";

    FoodRecipeCard();

    bool use_mask_shader = false;
    Ref<CraftingRecipe> recipe;

    void set_data(const Ref<CraftingRecipe>& p_recipe);
    // One "?" per character of the text.
    static String question_marks(const String& text);

    TextureRect* picture() const;
    Label* name_label() const;

    void _ready() override;
    static void bind_members(ClassBinder& b);

private:
    void on_pressed();
};
