// The cards of the item crafting panel: the category buttons (one shared button group, each with
// its recipe tag), the recipe card (a toggle in its own shared group showing the recipe's name,
// the output's effect and a can-make mark, with a hover tooltip and a touch drawer of the effect)
// and the ingredient card (the item's icon, owned and needed counts, and a touch bubble that says
// where the ingredient is found). The cards hold no crafting logic: the panel fills them.
#pragma once

#include "engine/ui/button.h"
#include "engine/ui/button_group.h"
#include "engine/ui/panel_container.h"
#include "game/items/crafting/crafting_recipe.h"
#include "game/items/item.h"

class Label;
class TextureRect;

// The button groups the cards share, by their resource path.
Ref<ButtonGroup> crafting_button_group(const String& path);

class RecipeTypeSelect : public Button {
    OBJ_CLASS(RecipeTypeSelect, Button)

public:
    enum Type { GENERAL, STUDY, WORK, TRAVEL, FISHING, CRAFT, EXERCISE, MEDICINE, INGREDIENT };
    static constexpr const char* SCENE = "scene/ui_crafting/item_crafting/recipe_type_select";
    static constexpr const char* BUTTON_GROUP = "scene/ui_crafting/item_crafting/type_select_group";
    static constexpr const char* TYPE_SUFFIX = "ITEM_CRAFT_TYPE_%s";

    RecipeTypeSelect();

    int64_t type = GENERAL;
    String recipe_tag;

    void _ready() override;

    static void bind_members(ClassBinder& b);

protected:
    // Emits type_selected (type, recipe_tag) when toggled on; toggling off says nothing.
    void _toggled(bool pressed) override;
};

class ItemRecipe : public Button {
    OBJ_CLASS(ItemRecipe, Button)

public:
    static constexpr const char* SCENE = "scene/ui_crafting/item_crafting/item_recipe";
    static constexpr const char* BUTTON_GROUP = "scene/ui_crafting/item_crafting/recipe_button_group";

    ItemRecipe();

    Ref<CraftingRecipe> recipe;
    bool can_make = false;
    String tooltip_title;
    // The output's effect text, line breaks kept.
    String tooltip_body;

    // Name, effect (on one line on the card) and the can-make mark of the recipe.
    void set_recipe_table(const Ref<CraftingRecipe>& r, bool make = false);
    // Opens the effect in the top drawer, or closes it when it is this card's; nothing without one.
    void show_touch_tooltip();

    static void bind_members(ClassBinder& b);
};

class SyntheticMaterials : public PanelContainer {
    OBJ_CLASS(SyntheticMaterials, PanelContainer)

public:
    static constexpr const char* SCENE = "scene/ui_crafting/item_crafting/synthetic_materials";

    SyntheticMaterials();

    String item_id;
    String tooltip_title;
    String tooltip_body;

    // The icon, the needed count and the tooltip: the item's name over where it is found.
    void set_synthetic_material(const Ref<Item>& item, int64_t quantity);
    void update_quantity(int64_t quantity);
    // Toggles the bubble with the tooltip next to the card.
    void show_touch_tooltip();

    // The source place keys split at commas, each translated as it stands, joined with " , ".
    static String translate_places(const String& keys);

    static void bind_members(ClassBinder& b);
};
