/*
 * Shows the placeable items the player holds, one tab at a time, and hands the chosen one to the
 * DecorateManager. Changing tab sets current_category and rebuilds the grid from the ItemManager's
 * slots. A long press on a cell slides the panel off to the right and starts placing; completion
 * or cancelling slides it back. Recycling mode also hides the panel and disables the cells,
 * following the manager's current_state. is_ui_hidden and shown_position_ keep the slides
 * consistent.
 */
#include "game/houses/placement_ui.h"

#include <cmath>

#include "engine/scene/scene_registry.h"
#include "engine/scene/tween.h"
#include "engine/ui/box_container.h"
#include "engine/ui/button.h"
#include "engine/ui/grid_container.h"
#include "engine/ui/label.h"
#include "engine/ui/scroll_bar.h"
#include "engine/ui/scroll_container.h"
#include "game/houses/decorate_manager.h"
#include "game/houses/placement_item.h"
#include "game/interface/game_theme.h"
#include "game/interface/widget_layout.h"
#include "game/items/category_manager.h"
#include "game/items/item_manager.h"
#include "game/items/item_properties.h"
#include "game/simulation/game_system.h"
#include "game/simulation/services/signal_manager.h"

REGISTER_CLASS(PlacementUI);

using widget_layout::add;

namespace {
// Looked up afresh on each use and null when there is no GameSystem or the object has another
// type, so callers test the result.
DecorateManager* manager() {
    GameSystem* gs = GameSystem::get();
    return gs ? object_cast<DecorateManager>(gs->decorate_manager.get()) : nullptr;
}
}  // namespace

// The names passed to add form the paths, such as "Column/Body/Scroll/ItemGrid", by which later
// methods find these nodes.
PlacementUI::PlacementUI() : placement_item_scene(PlacementItem::SCENE) {
    set_name("PlacementUI");
    set_theme_type_variation(GameTheme::DIALOG);
    auto* column = add(this, new VBoxContainer(), "Column");
    auto* header = add(column, new HBoxContainer(), "Header");
    auto* left = add(header, new Button("<"), "LeftButton");
    auto* title = add(header, new Label("MAIN_UI_FURNITURE_TITLE"), "Title");
    title->set_theme_type_variation(GameTheme::TITLE);
    title->set_h_size_flags(SIZE_EXPAND_FILL);
    title->set_horizontal_alignment(HORIZONTAL_ALIGNMENT_CENTER);
    // A long tab name is shortened rather than widening the panel past the screen's edge.
    title->set_text_overrun_behavior(Label::OVERRUN_TRIM_ELLIPSIS);
    auto* right = add(header, new Button(">"), "RightButton");
    left->connect("pressed", Callable(this, "_on_left_pressed"));
    right->connect("pressed", Callable(this, "_on_right_pressed"));
    auto* body = add(column, new HBoxContainer(), "Body");
    body->set_v_size_flags(SIZE_EXPAND_FILL);
    auto* scroll = add(body, new ScrollContainer(), "Scroll");
    scroll->set_h_size_flags(SIZE_EXPAND_FILL);
    scroll->set_horizontal_scroll_mode(ScrollContainer::SCROLL_MODE_DISABLED);
    // The panel's own bar stands beside the list; the list's inner bar is never drawn.
    scroll->set_vertical_scroll_mode(ScrollContainer::SCROLL_MODE_SHOW_NEVER);
    auto* grid = add(scroll, new GridContainer(), "ItemGrid");
    grid->set_columns(GRID_COLUMNS);
    auto* bar = add(body, new VScrollBar(), "VScrollBar");
    widget_layout::link_scroll_bar(scroll, bar, grid, Callable(this, "_on_grid_changed"));
}

// Each manager is optional: a missing one only loses its connection. The mode is set to "place"
// before the cells are first built, as they take their enabled state from the manager.
void PlacementUI::_ready() {
    if (SignalManager* signals = SignalManager::get())
        signals->connect(SignalManager::PLACEMENT_MODE_CHANGED, Callable(this, "_on_placement_mode_changed"));
    if (DecorateManager* decor = manager()) decor->set_mode("place");
    if (ItemManager* items = ItemManager::get()) items->connect("item_updated", Callable(this, "_on_item_updated"));
    start_task(this, start_later());
}

// Everything after the wait runs a frame later, so visibility changes before then don't reach
// _on_visibility_changed. build_tabs comes first because it sets the category that filters the
// cells; the scroll bar comes last because it counts them.
Task PlacementUI::start_later() {
    co_await next_frame();
    if (DecorateManager* decor = manager())
        decor->connect("room_visible_changed", Callable(this, "_on_room_visible_changed"));
    connect("visibility_changed", Callable(this, "_on_visibility_changed"));
    build_tabs();
    // Needed when there are no tabs: show_tab is then not called, and this is the call that fills
    // the grid.
    refresh_items();
    update_mode_buttons();
    update_scroll_bar();
}

void PlacementUI::build_tabs() {
    CategoryManager* categories = CategoryManager::get();
    if (categories && categories->get_category(FURNITURE_CATEGORY).is_valid())
        tabs = categories->get_tabs(FURNITURE_CATEGORY);
    current_tab_index = 0;
    if (!tabs.empty()) show_tab();
}

// current_tab_index must already lie within tabs, as it is used unchecked.
void PlacementUI::show_tab() {
    if (tabs.empty()) return;
    const Ref<Tab>& tab = tabs[size_t(current_tab_index)];
    if (auto* title = get_node_as<Label>("Column/Header/Title")) title->set_text(tab->display_name);
    // A tab without an id filters by its display name, so that name has to equal the items'
    // sub_category_id.
    current_category = tab->id.empty() ? tab->display_name : tab->id;
    refresh_items();
}

void PlacementUI::step_tab(int64_t by) {
    if (tabs.empty()) return;
    const int64_t n = int64_t(tabs.size());
    // Wraps both ways. With 4 tabs, stepping -1 from 0 gives -1 % 4 = -1, then (-1 + 4) % 4 = 3;
    // stepping 1 from 3 gives 0. The added n is needed because % keeps the negative sign in C++.
    current_tab_index = ((current_tab_index + by) % n + n) % n;
    show_tab();
}

void PlacementUI::_on_left_pressed() { step_tab(-1); }
void PlacementUI::_on_right_pressed() { step_tab(1); }

// Leaves out cells waiting to be freed, so counts and state changes touch live ones only.
std::vector<PlacementItem*> PlacementUI::get_cells() const {
    std::vector<PlacementItem*> cells;
    if (Node* grid = get_node_or_null(NodePath("Column/Body/Scroll/ItemGrid")))
        for (Node* child : grid->get_children())
            if (auto* cell = object_cast<PlacementItem>(child); cell && !cell->is_queued_for_deletion()) cells.push_back(cell);
    return cells;
}

// Rebuilds the whole grid, so cell pointers held from before the call must not be used afterwards.
void PlacementUI::refresh_items() {
    Node* grid = get_node_or_null(NodePath("Column/Body/Scroll/ItemGrid"));
    if (!grid) return;
    // Iterates over a copy, since remove_child changes the child list. Removing before queue_free
    // empties the grid at once, while the freeing itself happens later.
    for (Node* child : std::vector<Node*>(grid->get_children())) {
        grid->remove_child(child);
        child->queue_free();
    }
    ItemManager* items = ItemManager::get();
    if (!items || placement_item_scene.empty()) return;
    DecorateManager* decor = manager();
    const bool recycling = decor && decor->current_state == DecorateManager::RECYCLING;
    for (const Ref<ItemSlot>& slot : items->get_item_slots_by_property("placeable", true)) {
        Ref<Item> item = items->get_item_ref(slot->item_id);
        // The tab value "all" turns the filter off; otherwise the sub-category must match exactly.
        if (item.is_null() || (current_category != "all" && item->sub_category_id != current_category)) continue;
        auto* cell = object_cast<PlacementItem>(SceneRegistry::instantiate(placement_item_scene));
        if (!cell) continue;
        grid->add_child(cell);
        cell->set_item(slot, item);
        cell->set_disabled(recycling);
        // Binds the cell itself as the argument, so one handler can serve all cells and still know
        // which was pressed.
        cell->connect("pressed", Callable(this, "_on_cell_pressed").bind(Array{Variant(static_cast<Object*>(cell))}));
    }
}

void PlacementUI::update_scroll_bar() {
    if (auto* bar = get_node_as<ScrollBar>("Column/Body/VScrollBar")) {
        const size_t cells = get_cells().size();
        // Rounds up to whole rows and shows the bar from the second row on. If GRID_COLUMNS were
        // 3, then 3 cells give 5 / 3 = 1 and no bar, 4 cells give 6 / 3 = 2 and a bar.
        bar->set_visible((cells + GRID_COLUMNS - 1) / GRID_COLUMNS > 1);
    }
}

// Deferred so that the count is taken after the call that changed the grid has finished, not
// halfway through a rebuild.
void PlacementUI::_on_grid_changed(Object*) { call_deferred("update_scroll_bar"); }

// Brings existing cells in line with the manager's state; refresh_items applies the same rule to
// new ones.
void PlacementUI::update_mode_buttons() {
    DecorateManager* decor = manager();
    const bool recycling = decor && decor->current_state == DecorateManager::RECYCLING;
    for (PlacementItem* cell : get_cells()) cell->set_disabled(recycling);
}

void PlacementUI::_on_cell_pressed(Object* cell) {
    if (auto* item_cell = object_cast<PlacementItem>(cell)) choose(item_cell->get_item());
}

void PlacementUI::choose(const Ref<Item>& item) {
    if (item.is_null()) return;
    hide_ui();
    DecorateManager* decor = manager();
    if (!decor) return;
    // Deferred, so placing begins after the cell's pressed signal has returned and after the
    // return signals below are connected.
    call_deferred("_start_placing", Array{Variant(item.ptr())});
    for (const char* signal : {"placement_completed", "placement_cancel"})
        if (!decor->is_connected(signal, Callable(this, "_on_placement_returned")))
            decor->connect(signal, Callable(this, "_on_placement_returned"));
    update_mode_buttons();
}

// Fetches the manager again, because this runs later than the check in choose.
void PlacementUI::_start_placing(const Ref<Item>& item) {
    if (DecorateManager* decor = manager()) decor->start_placing_new(item);
}

// Serves both completion and cancelling, so the panel comes back either way.
void PlacementUI::_on_placement_returned() {
    show_ui();
    update_mode_buttons();
}

// The mode is set first, since update_mode_buttons reads the manager's state to decide whether
// cells are enabled.
void PlacementUI::_on_placement_mode_changed(bool toggled_on) {
    if (DecorateManager* decor = manager()) decor->set_mode(toggled_on ? "recycle" : "place");
    if (toggled_on) hide_ui();
    else show_ui();
    update_mode_buttons();
}

void PlacementUI::_on_item_updated() { refresh_items(); }

// Repeated signals with the same value are dropped, which avoids needless rebuilds.
void PlacementUI::_on_room_visible_changed(bool visible) {
    if (visible == room_visible) return;
    room_visible = visible;
    call_deferred("refresh_items");
}

// Being made visible also undoes a slide; show_ui does nothing when the panel isn't slid away.
void PlacementUI::_on_visibility_changed() {
    if (is_visible()) show_ui();
}

// The flag changes as the slide starts, not when it ends, so a second call during the slide is
// ignored.
void PlacementUI::hide_ui() {
    if (is_ui_hidden) return;
    is_ui_hidden = true;
    // A zero vector means no position recorded yet. Recording once matters: a hide that interrupts
    // a slide back would otherwise save a halfway position as the resting one.
    if (shown_position_ == Vector2()) shown_position_ = get_position();
    Ref<Tween> tween = create_tween(this);
    // The target is the viewport's width: at 1280 wide, the panel's left edge ends at x = 1280,
    // just past the right side.
    tween->tween_property(this, "position:x", get_viewport_rect().size.x, SLIDE_TIME)
        .set_trans(Tween::TRANS_CUBIC)
        .set_ease(Tween::EASE_IN_OUT);
}

// Returns to the x that hide_ui recorded; y is not animated in either direction.
void PlacementUI::show_ui() {
    if (!is_ui_hidden) return;
    is_ui_hidden = false;
    Ref<Tween> tween = create_tween(this);
    tween->tween_property(this, "position:x", shown_position_.x, SLIDE_TIME)
        .set_trans(Tween::TRANS_CUBIC)
        .set_ease(Tween::EASE_IN_OUT);
}

// Methods reached by name, through Callable or call_deferred, have to be bound here under exactly
// that string. choose and step_tab are called directly and need no entry.
void PlacementUI::bind_members(ClassBinder& b) {
    b.property("placement_item_scene", &PlacementUI::placement_item_scene);
    b.property("current_category", &PlacementUI::current_category, PROPERTY_NONE);
    b.property("current_tab_index", &PlacementUI::current_tab_index, PROPERTY_NONE);
    b.method("refresh_items", &PlacementUI::refresh_items);
    b.method("show_ui", &PlacementUI::show_ui);
    b.method("hide_ui", &PlacementUI::hide_ui);
    b.method("update_mode_buttons", &PlacementUI::update_mode_buttons);
    b.method("update_scroll_bar", &PlacementUI::update_scroll_bar);
    b.method("_on_cell_pressed", &PlacementUI::_on_cell_pressed);
    b.method("_on_item_updated", &PlacementUI::_on_item_updated);
    b.method("_on_room_visible_changed", &PlacementUI::_on_room_visible_changed);
    b.method("_on_visibility_changed", &PlacementUI::_on_visibility_changed);
    b.method("_on_placement_mode_changed", &PlacementUI::_on_placement_mode_changed);
    b.method("_on_placement_returned", &PlacementUI::_on_placement_returned);
    b.method("_on_left_pressed", &PlacementUI::_on_left_pressed);
    b.method("_on_right_pressed", &PlacementUI::_on_right_pressed);
    b.method("_on_grid_changed", &PlacementUI::_on_grid_changed);
    b.method("_start_placing", &PlacementUI::_start_placing);
}

namespace {
// Makes the panel available from SceneRegistry under its SCENE path, before main starts or at
// library load.
const bool registered [[maybe_unused]] = [] {
    SceneRegistry::register_scene(PlacementUI::SCENE, [] { return static_cast<Node*>(new PlacementUI()); });
    return true;
}();
}  // namespace
