/*
 * Shows a category's tabs and fills a grid with the tiles of the pressed tab. A category change
 * rebuilds the tab buttons and presses the first, whose toggle starts a load; an inventory change
 * reloads the current tab and then restores the scroll position. Loads take their slots from a
 * cache or the data source and fill the grid in batches over several frames, reusing pooled tiles.
 * A request number, raised by each new load, tells an older fill to stop, so data_loader must be
 * set before the first category signal for anything to appear.
 */
#include "game/interface/item_grid/right_category_items.h"

#include <algorithm>

#include "engine/core/print.h"
#include "engine/scene/scene_registry.h"
#include "engine/ui/box_container.h"
#include "engine/ui/button.h"
#include "engine/ui/grid_container.h"
#include "engine/ui/scroll_container.h"
#include "game/interface/game_theme.h"
#include "game/interface/item_grid/item_control.h"
#include "game/interface/item_grid/touch_scroll_container.h"
#include "game/interface/widget_layout.h"
#include "game/simulation/services/logger.h"
#include "game/simulation/services/signal_manager.h"

using widget_layout::part;

namespace {

// These paths repeat the node names given in make_right_panel, and a rename there has to be
// followed here.
constexpr const char* TAB_SCROLL_PATH = "VBoxContainer/TabRow/TabScroll";
constexpr const char* TABS_PATH = "VBoxContainer/TabRow/TabScroll/Tabs";
constexpr const char* SCROLL_PATH = "VBoxContainer/Items/TouchScrollContainer";
constexpr const char* GRID_PATH = "VBoxContainer/Items/TouchScrollContainer/GridContainer";

}  // namespace

RightCategoryItems::RightCategoryItems() : ItemScene(ItemControl::SCENE) {}

// Pooled tiles out of the grid belong to no parent; the panel frees them.
RightCategoryItems::~RightCategoryItems() {
    // The pool holds ids, not pointers, so a tile freed elsewhere looks up as null and is skipped.
    // A tile still in the grid is left to its parent.
    for (ObjectID id : _item_pool)
        if (auto* tile = dynamic_cast<Node*>(ObjectDB::get_instance(id)); tile && !tile->get_parent()) delete tile;
}

TouchScrollContainer* RightCategoryItems::scroll_container() const {
    return get_node_as<TouchScrollContainer>(SCROLL_PATH);
}

Container* RightCategoryItems::grid() const { return get_node_as<Container>(GRID_PATH); }

void RightCategoryItems::_ready() {
    if (SignalManager* bus = SignalManager::get()) {
        bus->connect(SignalManager::CHANGED_CATEGORY, Callable(this, "_on_changed_category"));
        bus->connect(SignalManager::CHANGED_INVENTORY, Callable(this, "_on_changed_inventory"));
    }
    // One group for all tab buttons keeps a single tab pressed and lets click_arrow ask which one
    // it is.
    tab_group = Ref<ButtonGroup>::make();
    // Tiles already placed in the grid join the pool, so the first fill takes them before making
    // new ones.
    if (Container* g = grid())
        for (Node* child : g->get_children())
            if (auto* tile = dynamic_cast<ItemControl*>(child)) {
                tile->hide();
                _item_pool.push_back(tile->get_instance_id());
            }
}

// ---- categories and tabs ----------------------------------------------------------------

void RightCategoryItems::_on_changed_category(const String& category_id) {
    // Choosing the current category again keeps its tab, tiles and scroll position.
    if (category_id == current_category) return;
    // A saved offset belongs to the old category's list and must not be applied to the new one.
    _pending_scroll_restore = false;
    if (TouchScrollContainer* scroll = scroll_container()) scroll->set_v_scroll(0);
    clear_items();
    // Stops a fill still waiting between batches. This cannot be left to load_items, which is not
    // reached when the new category has no tabs, and the old tiles would go on arriving.
    ++_load_request_id;
    _item_cache.clear();
    _last_loaded_key.clear();
    current_category = category_id;
    if (data_loader.is_null()) {
        Logger::warn("[RightCategoryItems] no data source for category %s; the grid stays empty", category_id);
        // The empty list still clears the old category's buttons.
        load_category_tab({});
        return;
    }
    load_category_tab(data_loader->get_tabs(category_id));
}

void RightCategoryItems::clear_tabs() {
    // With no current tab, load_items returns early, so an inventory change in this state loads
    // nothing.
    current_tab.clear();
    Node* row = get_node_or_null(NodePath(TABS_PATH));
    if (!row) return;
    // Taken before the loop because removing a child changes the row's own list.
    const std::vector<Node*> old_buttons = row->get_children();
    for (Node* old : old_buttons) {
        row->remove_child(old);
        delete old;
    }
}

void RightCategoryItems::load_category_tab(const std::vector<Ref<Tab>>& tabs) {
    clear_tabs();
    Node* row = get_node_or_null(NodePath(TABS_PATH));
    if (!row) return;
    BaseButton* first = nullptr;
    for (const Ref<Tab>& tab : tabs) {
        if (tab.is_null()) continue;
        auto* button = dynamic_cast<BaseButton*>(SceneRegistry::instantiate(TabScene));
        if (!button) continue;
        row->add_child(button);
        button->set_owner(get_owner());
        button->set_name(tab->id);
        button->set_meta("id", tab->id);
        button->set_toggle_mode(true);
        button->set_button_group(tab_group);
        // The handler keeps the id instead of the pointer, so on_tab_toggled can look the button
        // up and stop if it no longer exists.
        const ObjectID id = button->get_instance_id();
        button->connect("toggled",
                        Callable([this, id](const Array& a) { on_tab_toggled(id, a.get(0).to_bool()); }, this));
        if (auto* b = dynamic_cast<Button*>(button)) b->set_text(tab->display_name);
        if (!first) first = button;
    }
    // Pressing the button fires its toggled signal and so starts the first load. It waits until
    // the loop is done so that the row is complete by then.
    if (first) first->set_pressed(true);
}

void RightCategoryItems::on_tab_toggled(ObjectID button_id, bool pressed) {
    // The button being released reports a toggle too; only the newly pressed one loads.
    if (!pressed) return;
    auto* button = dynamic_cast<Node*>(ObjectDB::get_instance(button_id));
    if (!button) return;
    current_tab = button->get_meta("id", "").to_string();
    if (auto* scroll = get_node_as<ScrollContainer>(TAB_SCROLL_PATH))
        if (auto* control = dynamic_cast<Control*>(button)) scroll->ensure_control_visible(control);
    load_items(current_category, current_tab);
}

std::vector<BaseButton*> RightCategoryItems::tab_buttons() const {
    std::vector<BaseButton*> out;
    if (Node* row = get_node_or_null(NodePath(TABS_PATH)))
        for (Node* child : row->get_children())
            if (auto* b = dynamic_cast<BaseButton*>(child)) out.push_back(b);
    return out;
}

void RightCategoryItems::click_arrow(BaseButton* arrow) {
    const std::vector<BaseButton*> buttons = tab_buttons();
    if (buttons.empty() || !arrow) return;
    BaseButton* pressed = tab_group.is_valid() ? tab_group->get_pressed_button() : nullptr;
    auto at = std::find(buttons.begin(), buttons.end(), pressed);
    // There is no neighbour to step to unless one of the row's buttons is pressed.
    if (!pressed || at == buttons.end()) return;
    const size_t n = buttons.size(), i = size_t(at - buttons.begin());
    const bool left = arrow->get_name() == "LeftArrow";
    // Wraps at both ends: with 5 tabs, left from 0 gives (0 + 5 - 1) % 5 = 4 and right from 4
    // gives 0. Adding n first keeps the unsigned index from going below zero.
    BaseButton* target = buttons[left ? (i + n - 1) % n : (i + 1) % n];
    // Loading is left to the toggled signal, just as with a direct press on the tab.
    target->set_pressed(true);
    target->grab_focus();
}

void RightCategoryItems::_on_left_arrow_pressed() {
    click_arrow(get_node_as<BaseButton>("VBoxContainer/TabRow/LeftArrow"));
}

void RightCategoryItems::_on_right_arrow_pressed() {
    click_arrow(get_node_as<BaseButton>("VBoxContainer/TabRow/RightArrow"));
}

// ---- the grid -----------------------------------------------------------------------------

void RightCategoryItems::clear_items() {
    for (ObjectID id : _item_pool)
        if (auto* tile = dynamic_cast<ItemControl*>(ObjectDB::get_instance(id))) {
            tile->hide();
            if (Node* parent = tile->get_parent()) parent->remove_child(tile);
        }
}

// Skips a tab that is already loaded, then prefers the cached list over asking the data source. A
// forced refresh passes over both shortcuts and replaces the cache entry.
void RightCategoryItems::load_items(const String& category_id, const String& tab_id, bool force_refresh) {
    if (data_loader.is_null() || category_id.empty() || tab_id.empty()) {
        // No fill will follow to use up the pending restore, so it is dropped here.
        _pending_scroll_restore = false;
        return;
    }
    const String key = category_id + "|" + tab_id;
    // Returns before the request number changes, so a fill of the same tab that is still running
    // carries on.
    if (!force_refresh && key == _last_loaded_key) return;
    std::vector<Ref<ItemSlot>> list;
    auto cached = _item_cache.find(key);
    if (!force_refresh && cached != _item_cache.end()) {
        list = cached->second;
    } else {
        list = data_loader->get_items(category_id, tab_id);
        _item_cache[key] = list;
    }
    _last_loaded_key = key;
    // Raised before the task starts, and the task gets its own copy. If load 7 is waiting between
    // batches when load 8 begins, 7 finds the number changed and stops.
    ++_load_request_id;
    start_task(this, fill(std::move(list), _load_request_id));
}

// Gives the tile at position i of the pool. A tile that has been freed is replaced in place; past
// the end a new one is appended, which lands at i because fill asks for positions in rising order.
ItemControl* RightCategoryItems::pooled_tile(size_t i) {
    if (i < _item_pool.size())
        if (auto* tile = dynamic_cast<ItemControl*>(ObjectDB::get_instance(_item_pool[i]))) return tile;
    auto* tile = dynamic_cast<ItemControl*>(SceneRegistry::instantiate(ItemScene));
    if (!tile) return nullptr;
    if (i < _item_pool.size())
        _item_pool[i] = tile->get_instance_id();
    else
        _item_pool.push_back(tile->get_instance_id());
    return tile;
}

// The list is taken by value because this coroutine outlives the call that started it; a reference
// could dangle after the first wait.
Task RightCategoryItems::fill(std::vector<Ref<ItemSlot>> slots, int64_t request) {
    clear_items();
    Container* g = grid();
    size_t i = 0;
    // A superseded fill stops silently and leaves a pending scroll restore to the newer load:
    // that load marked it (back-to-back inventory changes), or dropped it itself.
    while (i < slots.size()) {
        if (request != _load_request_id) co_return;
        for (int b = 0; b < LOAD_BATCH_SIZE && i < slots.size(); ++b, ++i) {
            // Checked for each tile as well, since a load started from inside add_child or
            // set_item would change the number in the middle of a batch.
            if (request != _load_request_id) co_return;
            ItemControl* tile = pooled_tile(i);
            // A tile that cannot be made skips its slot, and the rest of the list still loads.
            if (!tile || !g) continue;
            if (Node* parent = tile->get_parent()) parent->remove_child(tile);
            g->add_child(tile);
            // Must come before set_item, which reads the owner's name to choose between the shop
            // and the inventory look.
            tile->set_owner(get_owner());
            tile->show();
            tile->set_item(slots[i]);
        }
        // Waits only while slots remain: with a batch size of 10, a list of 25 waits twice and one
        // of 10 not at all.
        if (i < slots.size()) co_await next_frame();
    }
    // Also sent for an empty list, and before the scroll position is restored, so a listener may
    // still see the old offset.
    emit("items_loaded");
    if (_pending_scroll_restore) co_await restore_scroll();
}

Task RightCategoryItems::restore_scroll() {
    if (!scroll_container()) {
        print_error("RightPanel: TouchScrollContainer 已释放，无法恢复滚动位置");
        _pending_scroll_restore = false;
        co_return;
    }
    // Gives the new tiles a frame to enter the layout. A newer load or category change may clear
    // the flag meanwhile, and the scroll container may go, so both are looked at again afterwards.
    co_await next_frame();
    if (!_pending_scroll_restore) co_return;  // a newer load took over
    TouchScrollContainer* scroll = scroll_container();
    if (!scroll) {
        print_error("RightPanel: 等待布局后 TouchScrollContainer 已释放，无法恢复滚动位置");
        _pending_scroll_restore = false;
        co_return;
    }
    // The bar's range is read next and has to reflect the refilled grid; a range from before would
    // clamp the offset wrongly.
    Control::flush_layout();
    ScrollBar* bar = scroll->get_v_scroll_bar();
    if (!bar) {
        print_error("RightPanel: 内部滚动条不存在，无法恢复滚动位置");
        _pending_scroll_restore = false;
        co_return;
    }
    // The furthest offset that still shows a full page: a range of 0 to 900 with a page of 400
    // gives 500, so a saved 650 becomes 500. The max covers content shorter than a page, where the
    // upper bound would fall below the lower one, which std::clamp does not allow.
    const double top = std::max(bar->get_min(), bar->get_max() - bar->get_page());
    scroll->set_v_scroll(std::clamp(_saved_scroll_y, bar->get_min(), top));
    _pending_scroll_restore = false;
}

std::vector<ItemControl*> RightCategoryItems::shown_tiles() const {
    std::vector<ItemControl*> out;
    if (Container* g = grid())
        for (Node* child : g->get_children())
            if (auto* tile = dynamic_cast<ItemControl*>(child); tile && tile->is_visible()) out.push_back(tile);
    return out;
}

void RightCategoryItems::_on_changed_inventory() {
    if (data_loader.is_null() || !data_loader->should_refresh_on_inventory_change()) {
        _pending_scroll_restore = false;
        return;
    }
    // Every cached tab is dropped, not just the shown one, as the change may concern any of them.
    _item_cache.clear();
    _last_loaded_key.clear();
    // Read before the reload, because the fill empties the grid and the old offset could be lost
    // with it.
    if (TouchScrollContainer* scroll = scroll_container()) _saved_scroll_y = scroll->get_v_scroll();
    _pending_scroll_restore = true;
    // Forced, so that the list is read anew although the tab is the same.
    load_items(current_category, current_tab, true);
}

void RightCategoryItems::bind_members(ClassBinder& b) {
    b.property("TabScene", &RightCategoryItems::TabScene);
    b.property("ItemScene", &RightCategoryItems::ItemScene);
    b.property("current_category", &RightCategoryItems::current_category, PROPERTY_NONE);
    b.property("current_tab", &RightCategoryItems::current_tab, PROPERTY_NONE);
    b.method("_on_changed_category", &RightCategoryItems::_on_changed_category);
    b.method("_on_changed_inventory", &RightCategoryItems::_on_changed_inventory);
    b.method("_on_left_arrow_pressed", &RightCategoryItems::_on_left_arrow_pressed);
    b.method("_on_right_arrow_pressed", &RightCategoryItems::_on_right_arrow_pressed);
    b.method("clear_tabs", &RightCategoryItems::clear_tabs);
    b.method("clear_items", &RightCategoryItems::clear_items);
    b.method("load_items", &RightCategoryItems::load_items);
    b.signal("items_loaded");
}

REGISTER_CLASS(RightCategoryItems);

namespace {

Node* make_tab_button() {
    auto* button = new Button();
    button->set_name("TabButton");
    button->set_toggle_mode(true);
    button->set_theme_type_variation(GameTheme::TAB_BUTTON);
    button->set_custom_minimum_size({84, 36});
    return button;
}

// Builds the node tree that the path constants describe, with each part owned by the panel. The
// arrows connect by method name, so those names must stay bound in bind_members.
Node* make_right_panel() {
    auto* panel = new RightCategoryItems();
    panel->set_name("RightCategoryItems");
    panel->set_mouse_filter(Control::MOUSE_FILTER_PASS);
    auto* column = part(panel, new VBoxContainer(), "VBoxContainer", panel);
    column->set_anchors_and_offsets_preset(Control::PRESET_FULL_RECT);
    column->set_mouse_filter(Control::MOUSE_FILTER_PASS);
    column->add_theme_constant_override("separation", 12);
    auto* row = part(column, new HBoxContainer(), "TabRow", panel);
    row->add_theme_constant_override("separation", 10);
    auto* left = part(row, new Button("◀"), "LeftArrow", panel);
    left->set_theme_type_variation(GameTheme::ARROW_BUTTON);
    left->set_custom_minimum_size({40, 36});
    left->connect("pressed", Callable(panel, "_on_left_arrow_pressed"));
    // More tabs than fit scroll sideways between the arrows instead of pushing them off the panel.
    auto* tab_scroll = part(row, new ScrollContainer(), "TabScroll", panel);
    tab_scroll->set_h_size_flags(Control::SIZE_EXPAND_FILL);
    tab_scroll->set_horizontal_scroll_mode(ScrollContainer::SCROLL_MODE_SHOW_NEVER);
    tab_scroll->set_vertical_scroll_mode(ScrollContainer::SCROLL_MODE_DISABLED);
    tab_scroll->set_mouse_filter(Control::MOUSE_FILTER_PASS);
    auto* tabs = part(tab_scroll, new HBoxContainer(), "Tabs", panel);
    tabs->add_theme_constant_override("separation", 6);
    auto* right = part(row, new Button("▶"), "RightArrow", panel);
    right->set_theme_type_variation(GameTheme::ARROW_BUTTON);
    right->set_custom_minimum_size({40, 36});
    right->connect("pressed", Callable(panel, "_on_right_arrow_pressed"));
    auto* items = part(column, new Control(), "Items", panel);
    items->set_v_size_flags(Control::SIZE_EXPAND_FILL);
    items->set_mouse_filter(Control::MOUSE_FILTER_PASS);
    auto* scroll = part(items, new TouchScrollContainer(), "TouchScrollContainer", panel);
    scroll->set_anchors_and_offsets_preset(Control::PRESET_FULL_RECT);
    auto* grid = part(scroll, new GridContainer(), "GridContainer", panel);
    grid->set_columns(6);
    grid->set_h_size_flags(Control::SIZE_EXPAND_FILL);
    return panel;
}

// The variable exists only so that its initialiser runs at program start and registers both
// scenes; nothing needs to read its value.
const bool registered [[maybe_unused]] = [] {
    SceneRegistry::register_scene(RightCategoryItems::DEFAULT_TAB_SCENE, make_tab_button);
    SceneRegistry::register_scene(RightCategoryItems::SCENE, make_right_panel);
    return true;
}();

}  // namespace
