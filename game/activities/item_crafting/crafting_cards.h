// The cards of the item crafting panel: the recipe type buttons (one button group, each with
// its recipe tag), the recipe card (a toggle showing the recipe's name, the output's effect
// text and a can-make mark) and the ingredient card (the item's icon, owned and needed counts).
#pragma once

#include "engine/ui/button.h"
#include "engine/ui/panel_container.h"
#include "game/items/crafting/crafting_recipe.h"
#include "game/items/item.h"

class Label;
class TextureRect;

class RecipeTypeSelect : public Button {
    OBJ_CLASS(RecipeTypeSelect, Button)

public:
    enum Type { GENERAL, STUDY, WORK, TRAVEL, FISHING, CRAFT, EXERCISE, MEDICINE, INGREDIENT };

    RecipeTypeSelect();

    int64_t type = GENERAL;
    String recipe_tag;

    // Sets the type and its caption "ITEM_CRAFT_TYPE_<number>".
    void set_type(int64_t t);

    static void bind_members(ClassBinder& b);

protected:
    void _toggled(bool pressed) override;
};

class ItemRecipe : public Button {
    OBJ_CLASS(ItemRecipe, Button)

public:
    ItemRecipe();

    Ref<CraftingRecipe> recipe;
    bool can_make = false;

    void set_recipe_table(const Ref<CraftingRecipe>& r, bool make = false);

    static void bind_members(ClassBinder& b);

private:
    Label* name_ = nullptr;
    Label* effect_ = nullptr;
    Label* mark_ = nullptr;
};

class SyntheticMaterials : public PanelContainer {
    OBJ_CLASS(SyntheticMaterials, PanelContainer)

public:
    SyntheticMaterials();

    String item_id;
    int64_t needed = 0;
    int64_t owned = 0;

    void set_synthetic_material(const Ref<Item>& item, int64_t quantity);
    void update_quantity(int64_t quantity);

    static void bind_members(ClassBinder& b);

private:
    void show_count();
    TextureRect* icon_ = nullptr;
    Label* count_ = nullptr;
};
