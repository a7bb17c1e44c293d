// An older tab widget of the inventory: one page per tab of a category, made from a page scene.
// Each page fills its grid when the signal bus announces its tab. The item browser's right panel
// does this work now; nothing announces a tab, so its pages stay empty.
#pragma once

#include "engine/ui/grid_container.h"
#include "engine/ui/tab_container.h"
#include "game/items/item_slot.h"
#include "game/items/tab.h"

// A grid that shows one new item tile per slot, without pooling.
class GridItems : public GridContainer {
    OBJ_CLASS(GridItems, GridContainer)

public:
    // Frees the old tiles and makes one tile per slot.
    void fill(const std::vector<Ref<ItemSlot>>& slots);

    static void bind_members(ClassBinder& b);
};

// One page: listens to changed_category_tab and fills its GridItems when the tab id is its "id".
class TabsPage : public Control {
    OBJ_CLASS(TabsPage, Control)

public:
    static constexpr const char* SCENE = "scene/ui_inventory/tabs_page";

    void _on_changed_category_tab(const String& category_id, const String& tab_id);

    void _ready() override;
    static void bind_members(ClassBinder& b);
};

class Tabs : public TabContainer {
    OBJ_CLASS(Tabs, TabContainer)

public:
    String page_scene = TabsPage::SCENE;

    // Frees the old pages at once and makes one page per tab, named after its display name,
    // with metadata "id" = the tab id.
    void load_tabs(const std::vector<Ref<Tab>>& tabs);

    static void bind_members(ClassBinder& b);
};
