// The developer panel's recipes tab: every recipe record with its unlocked state, a button to
// unlock it (which saves) and one to take an unlocked recipe back (which does not).
#pragma once

#include <vector>

#include "engine/ui/box_container.h"
#include "game/items/crafting/crafting_recipe.h"

class MoxiItemSlot;

class MoxiRecipesTab : public VBoxContainer {
    OBJ_CLASS(MoxiRecipesTab, VBoxContainer)

public:
    MoxiRecipesTab();

    // Reads every recipe record afresh and rebuilds the rows.
    void load_recipes();
    // One new row per recipe, in the database's order.
    void rebuild();
    void unlock(const String& recipe_id);
    void remove(const String& recipe_id);

    // The rows now, in order.
    std::vector<MoxiItemSlot*> rows() const;

    static void bind_members(ClassBinder& b);

private:
    std::vector<Ref<CraftingRecipe>> all_recipes_;
    VBoxContainer* list_ = nullptr;
};
