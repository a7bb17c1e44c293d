/*
 * Builds one page per tab and lets each page fill its own tile grid. Tabs::load_tabs stamps every
 * page with its tab id; a page connects to the signal bus in _ready, compares that id with the
 * announced one, and asks the item manager for the matching slots. Both the pages and the tiles
 * are rebuilt from nothing on each load.
 */
#include "game/interface/item_grid/tabs.h"

#include "engine/core/print.h"
#include "engine/scene/scene_registry.h"
#include "game/interface/item_grid/item_control.h"
#include "game/items/item_manager.h"
#include "game/simulation/services/signal_manager.h"

void GridItems::fill(const std::vector<Ref<ItemSlot>>& slots) {
    // The child list is taken before the loop because remove_child changes the grid's children.
    // The tiles are deleted at once, so a pointer to an old tile is invalid after this call.
    const std::vector<Node*> old = get_children();
    for (Node* child : old) {
        remove_child(child);
        delete child;
    }
    for (const Ref<ItemSlot>& slot : slots) {
        auto* tile = dynamic_cast<ItemControl*>(SceneRegistry::instantiate(ItemControl::SCENE));
        if (!tile) continue;
        add_child(tile);
        tile->set_item(slot);
    }
}

void GridItems::bind_members(ClassBinder&) {}

void TabsPage::_ready() {
    if (SignalManager* bus = SignalManager::get())
        bus->connect(SignalManager::CHANGED_CATEGORY_TAB, Callable(this, "_on_changed_category_tab"));
}

void TabsPage::_on_changed_category_tab(const String& category_id, const String& tab_id) {
    // The bus reaches every connected page, so this test is what keeps the others from filling
    // their grids with the same items.
    if (tab_id != get_meta("id", "").to_string()) return;
    print_line("[信号-响应]\t\t\t\t changed_category_tab");
    ItemManager* items = ItemManager::get();
    if (auto* grid = get_node_as<GridItems>("GridItems"); grid && items)
        grid->fill(items->get_item_slot_with_condition(category_id, tab_id));
}

void TabsPage::bind_members(ClassBinder& b) {
    b.method("_on_changed_category_tab", &TabsPage::_on_changed_category_tab);
}

void Tabs::load_tabs(const std::vector<Ref<Tab>>& tabs) {
    const std::vector<Node*> old = get_children();
    for (Node* child : old) {
        remove_child(child);
        delete child;
    }
    for (const Ref<Tab>& tab : tabs) {
        // Null tabs and pages that fail to instantiate are skipped, so page positions can differ
        // from list positions: {A, null, B} gives A page 0 and B page 1.
        if (tab.is_null()) continue;
        Node* page = SceneRegistry::instantiate(page_scene);
        if (!page) continue;
        page->set_name(tab->display_name);
        // The id is set before the page joins the tree, so it is in place by the time the page can
        // hear the bus.
        page->set_meta("id", tab->id);
        add_child(page);
    }
}

void Tabs::bind_members(ClassBinder& b) { b.property("page_scene", &Tabs::page_scene); }

REGISTER_CLASS(GridItems);
REGISTER_CLASS(TabsPage);
REGISTER_CLASS(Tabs);

REGISTER_SCENE(TabsPage::SCENE, false, [] {
    auto* page = new TabsPage();
    page->set_name("TabsPage");
    auto* grid = new GridItems();
    // The page looks its grid up by this name; renaming it leaves the page empty.
    grid->set_name("GridItems");
    grid->set_columns(6);
    grid->set_anchors_and_offsets_preset(Control::PRESET_FULL_RECT);
    page->add_child(grid);
    grid->set_owner(page);
    return static_cast<Node*>(page);
});
