// The developer panel MOXI: a layer over the world holding the shell, a tab container of the
// items, recipes, inventory and buffs tabs. The world adds it hidden under the tree root when
// the developer tools are on; the "moxi" action shows and hides it. It saves nothing itself.
#pragma once

#include "engine/scene/canvas_layer.h"
#include "engine/ui/control.h"

class MoxiBuffTab;
class MoxiInventoryTab;
class MoxiItemsTab;
class MoxiRecipesTab;
class TabContainer;

// The shell: the tab container, lazy loading of the tabs, the add operation and the toggle.
class MoxiShell : public Control {
    OBJ_CLASS(MoxiShell, Control)

public:
    static constexpr const char* SCENE = "scene/manager/MOXI/moxi";
    enum Tab { ITEMS = 0, RECIPES = 1, INVENTORY = 2, BUFFS = 3 };

    MoxiShell();

    // Shows the panel's layer and loads the current tab, or hides it.
    void toggle();
    void _on_tab_changed(int index);
    void _load_current_tab();
    // Adds that many of the item, without custom properties; a count below 1 adds nothing.
    void _add_item_to_inventory(const String& item_id, int64_t amount);
    void _on_item_updated();

    TabContainer* tabs() const { return tabs_; }
    MoxiItemsTab* items_tab() const { return items_; }
    MoxiRecipesTab* recipes_tab() const { return recipes_; }
    MoxiInventoryTab* inventory_tab() const { return inventory_; }
    MoxiBuffTab* buff_tab() const { return buffs_; }
    bool is_loaded(Tab tab) const;

    void _input(const InputEvent& event) override;

    static void bind_members(ClassBinder& b);

private:
    bool item_loaded_ = false;
    bool recipe_loaded_ = false;
    bool inventory_loaded_ = false;
    bool buff_loaded_ = false;
    TabContainer* tabs_ = nullptr;
    MoxiItemsTab* items_ = nullptr;
    MoxiRecipesTab* recipes_ = nullptr;
    MoxiInventoryTab* inventory_ = nullptr;
    MoxiBuffTab* buffs_ = nullptr;
};

// The panel's root, shown or hidden as a whole.
class MoxiPanel : public CanvasLayer {
    OBJ_CLASS(MoxiPanel, CanvasLayer)

public:
    static constexpr const char* SCENE = "scene/manager/MOXI/MOXI";
    // Above the interface and its menus; the toasts stay above it.
    static constexpr int LAYER = 95;

    MoxiPanel();

    MoxiShell* shell() const;

    static void bind_members(ClassBinder& b);
};
