/*
 * Runs the inventory screen by joining the signal bus, the tile panel and the item pop-up. The
 * scene builder lays out the grid and adds the pop-up, then _ready connects the bus and close
 * button and hands the panel its loader. Each finished load recolours the tabs and measures the
 * content again to decide whether the scroll bar is needed. A tile press comes back over the bus
 * and opens the pop-up for that slot.
 */
#include "game/interface/inventory/ui_inventory.h"

#include "engine/scene/scene_registry.h"
#include "engine/ui/base_button.h"
#include "engine/ui/label.h"
#include "engine/ui/scroll_bar.h"
#include "game/interface/inventory/item_pop.h"
#include "game/interface/item_grid/inventory_category_panel.h"
#include "game/interface/item_grid/inventory_loader.h"
#include "game/interface/item_grid/item_grid_screen.h"
#include "game/interface/item_grid/right_category_items.h"
#include "game/interface/item_grid/touch_scroll_container.h"
#include "game/interface/widget_layout.h"
#include "game/simulation/services/logger.h"
#include "game/simulation/services/signal_manager.h"

REGISTER_CLASS(UiInventory);

using widget_layout::part;

namespace {
constexpr const char* BAR = "Box/Column/HBoxContainer/ScrollBar";
}

UiInventory::UiInventory() { set_name(NAME); }

ItemPop* UiInventory::item_pop() const { return get_node_as<ItemPop>("ItemPop"); }
RightCategoryItems* UiInventory::right_panel() const { return get_node_as<RightCategoryItems>(RIGHT_PANEL); }
ScrollBar* UiInventory::scroll_bar() const { return get_node_as<ScrollBar>(BAR); }

void UiInventory::_ready() {
    if (SignalManager* bus = SignalManager::get()) {
        bus->connect(SignalManager::CHANGED_INVENTORY_VISIBILITY, Callable(this, "_on_changed_inventory_visibility"));
        bus->connect(SignalManager::INVENTORY_ITEM_PRESSED, Callable(this, "_on_inventory_item_pressed"));
    }
    if (auto* close = get_node_as<BaseButton>("Box/Column/Top/CloseButton"))
        close->connect("pressed", Callable(this, "_on_close_pressed"));
    RightCategoryItems* panel = right_panel();
    if (!panel) return;
    // The loader supplies this panel with the inventory's items. Without a panel _ready has
    // already returned, leaving the bus and close button connected.
    panel->data_loader = Ref<InventoryLoader>::make();
    if (ScrollBar* bar = scroll_bar())
        if (TouchScrollContainer* scroll = panel->scroll_container()) {
            // Sharing ties this bar to the container's own vertical bar, so both hold one scroll
            // position. It starts hidden until judge_scroll_bar has compared the heights.
            bar->share(scroll->get_v_scroll_bar());
            bar->hide();
        }
    // A load can change both the tabs and the number of tiles, so the colours and the need for a
    // bar are worked out afresh each time.
    panel->connect("items_loaded", Callable(
                                       [this](const Array&) {
                                           colour_tabs();
                                           start_task(this, judge_scroll_bar());
                                       },
                                       this));
    start_task(this, judge_scroll_bar());
}

// Waits a frame so that the layout can settle before it is measured. The panel and bar are looked
// up after the wait, and if there are no heights the bar keeps its present state.
Task UiInventory::judge_scroll_bar() {
    co_await next_frame();
    const auto heights = item_grid_screen::grid_heights(right_panel());
    ScrollBar* bar = scroll_bar();
    if (!heights || !bar) co_return;
    Logger::info("内容高度：%s, 容器高度：%s", heights->content, heights->shown);
    bar->set_visible(heights->needs_bar());
}

void UiInventory::colour_tabs() {
    RightCategoryItems* panel = right_panel();
    if (!panel) return;
    // All tabs are recoloured together, because pressing one can release another. The colour is
    // also set on labels directly inside a tab, which don't take the override made on the tab
    // itself.
    for (BaseButton* tab : panel->tab_buttons()) {
        const Color c = Color::from_html(tab->is_pressed() ? TAB_ON_COLOR : TAB_OFF_COLOR);
        tab->add_theme_color_override("font_color", c);
        for (Node* child : tab->get_children())
            if (auto* l = dynamic_cast<Label*>(child)) l->add_theme_color_override("font_color", c);
        // This runs after every load, so the mark on the tab keeps "toggled" from being connected
        // again to one that was already handled.
        if (!tab->has_meta("inventory_colours")) {
            tab->set_meta("inventory_colours", true);
            tab->connect("toggled", Callable([this](const Array&) { colour_tabs(); }, this));
        }
    }
}

void UiInventory::_on_close_pressed() { hide(); }

void UiInventory::_on_changed_inventory_visibility() { set_visible(!is_visible()); }

void UiInventory::_on_inventory_item_pressed(const Ref<ItemSlot>& slot) {
    // The bus can deliver a press while this screen is hidden; ignoring it keeps the pop-up from
    // being filled behind the scenes.
    if (!is_visible_in_tree()) return;
    if (ItemPop* pop = item_pop()) pop->_show(slot);
}

// Callables made from a name find their handler through these bindings, so the strings used in
// _ready must match them.
void UiInventory::bind_members(ClassBinder& b) {
    b.method("_on_close_pressed", &UiInventory::_on_close_pressed);
    b.method("_on_changed_inventory_visibility", &UiInventory::_on_changed_inventory_visibility);
    b.method("_on_inventory_item_pressed", &UiInventory::_on_inventory_item_pressed);
}

namespace {

Node* make_ui_inventory() {
    auto* root = new UiInventory();
    root->set_anchors_and_offsets_preset(Control::PRESET_FULL_RECT);
    // The root covers the whole screen, so it ignores the mouse to let presses outside its
    // controls reach what lies behind.
    root->set_mouse_filter(Control::MOUSE_FILTER_IGNORE);
    item_grid_screen::build(root, 1100, "INVENTORY_TITLE",
                            dynamic_cast<Control*>(SceneRegistry::instantiate(InventoryCategoryPanel::SCENE)));
    if (Node* pop = SceneRegistry::instantiate(ItemPop::SCENE)) part(root, pop, "ItemPop", root);
    root->hide();  // opened from the home menu
    return root;
}

}  // namespace

REGISTER_SCENE(UiInventory::SCENE, false, make_ui_inventory);
