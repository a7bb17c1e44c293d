/*
 * Lists the inventory's foods as a grid, keeps one of them selected and eats from its slot.
 * Inventory changes, showing the panel and _ready all go through request_refresh, which folds them
 * into one deferred _refresh; that groups the slots into entries, reuses nodes by key and then
 * restores or drops the selection. A tap fills _selected_key and _selected_entry, and eating reads
 * the slot from the latter. Opening and closing share one tween, so starting either stops the
 * other.
 */
#include "game/interface/food/ui_food.h"

#include <algorithm>

#include "engine/core/translation.h"
#include "engine/input/input_router.h"
#include "engine/scene/scene_registry.h"
#include "engine/ui/box_container.h"
#include "engine/ui/button.h"
#include "engine/ui/grid_container.h"
#include "engine/ui/label.h"
#include "engine/ui/panel_container.h"
#include "engine/ui/scroll_bar.h"
#include "engine/ui/scroll_container.h"
#include "game/characters/player.h"
#include "game/interface/food/food_item.h"
#include "game/interface/game_theme.h"
#include "game/interface/item_use.h"
#include "game/interface/menu_manager.h"
#include "game/interface/widget_layout.h"
#include "game/items/crafting/food_quality_display_helper.h"
#include "game/items/item_manager.h"
#include "game/simulation/saving/saved_number.h"
#include "game/simulation/services/toast_manager.h"

REGISTER_CLASS(UiFood);

using widget_layout::part;

namespace {
// These paths mirror the tree that make_ui_food builds; a node renamed there has to be renamed
// here too.
constexpr const char* PLACEMENT = "PlacementPanel";
constexpr const char* GRID = "PlacementPanel/Column/List/Scroll/FoodGrid";
constexpr const char* SCROLL = "PlacementPanel/Column/List/Scroll";
constexpr const char* BAR = "PlacementPanel/Column/List/ScrollBar";
constexpr const char* EAT = "PlacementPanel/Column/EatButton";
}  // namespace

// build_entries leaves slots with these ids out of the list. The array is shared by all callers,
// hence read-only.
const Array& UiFood::medicine_items() {
    static const Array ids = [] {
        Array a{"WP322", "WP323", "WP324", "WP325"};
        a.make_read_only();
        return a;
    }();
    return ids;
}

UiFood::UiFood() { set_name("UiFood"); }

GridContainer* UiFood::grid() const { return get_node_as<GridContainer>(GRID); }
Control* UiFood::placement_panel() const { return get_node_as<Control>(PLACEMENT); }
BaseButton* UiFood::eat_button() const { return get_node_as<BaseButton>(EAT); }
ScrollBar* UiFood::scroll_bar() const { return get_node_as<ScrollBar>(BAR); }

void UiFood::_ready() {
    if (ItemManager* items = ItemManager::get())
        items->connect("item_updated", Callable([this](const Array&) { request_refresh(); }, this));
    if (BaseButton* eat = eat_button()) eat->connect("pressed", Callable(this, "_on_eat_pressed"));
    widget_layout::link_scroll_bar(get_node_as<ScrollContainer>(SCROLL), scroll_bar(), grid(),
                                   Callable([this](const Array&) { judge_scroll_bar(); }, this));
    update_eat_button();
    request_refresh();
}

// ---------------------------------------------------------------------------------------------
// Entries

String UiFood::entry_key(const Ref<ItemSlot>& slot, bool rotten) {
    if (slot.is_null()) return "";
    // Slots whose matching properties agree fall into one entry; other differences between them do
    // not split it.
    Dictionary grouping = FoodSpoilageService::get_matching_properties(slot->custom_properties);
    // Rotten and fresh portions of the same food get separate entries, and a food that rots
    // changes its key.
    grouping.set(ROTTEN_KEY, rotten);
    std::vector<String> names;
    for (const Variant& k : grouping.keys()) names.push_back(k.to_string());
    // Sorting makes the key independent of insertion order: properties b=2 and a=1 are written
    // a=1,b=2 whichever was set first, with the rotten flag sorted in among them.
    std::sort(names.begin(), names.end());
    String key = slot->item_id + "|";
    for (size_t i = 0; i < names.size(); ++i) {
        if (i > 0) key += ",";
        key += names[i] + "=" + grouping.get(names[i]).to_string();
    }
    return key;
}

std::vector<UiFood::Entry> UiFood::build_entries() const {
    std::vector<Entry> entries;
    ItemManager* items = ItemManager::get();
    if (!items) return entries;
    // Maps a key to a position in entries. Positions stay valid when push_back moves the vector's
    // storage, where pointers would not.
    std::unordered_map<String, size_t> index;
    for (const Ref<ItemSlot>& slot : items->get_item_slot_with_condition(FOOD_CATEGORY, FOOD_SUB_CATEGORY)) {
        if (slot.is_null() || medicine_items().has(slot->item_id)) continue;
        Ref<Item> item = items->get_item_ref(slot->item_id);
        if (item.is_null()) continue;
        const String key = entry_key(slot, items->is_slot_rotten(slot));
        auto found = index.find(key);
        if (found != index.end()) {
            // Only the count grows; the entry keeps the slot and properties of the first slot
            // found. Slots of 5, 2 and 1 with one key show as 8, and eating takes from the first.
            entries[found->second].quantity = SavedNumber::saturating_add(entries[found->second].quantity, slot->quantity);
            continue;
        }
        index.emplace(key, entries.size());
        entries.push_back({key, item, slot, slot->quantity, slot->custom_properties.duplicate(true)});
    }
    // Stable, so entries with equal order and name, such as two qualities of one food, keep the
    // inventory's order between them.
    std::stable_sort(entries.begin(), entries.end(), [this](const Entry& a, const Entry& b) {
        if (a.item->sort_order != b.item->sort_order) return a.item->sort_order < b.item->sort_order;
        // Compares translated names, so the order follows the language in use.
        return atr(a.item->display_name_key()) < atr(b.item->display_name_key());
    });
    return entries;
}

// Several requests before the deferred call lead to one rebuild, which runs after the signal
// handler that asked for it has returned.
void UiFood::request_refresh() {
    if (refresh_pending_) return;
    refresh_pending_ = true;
    call_deferred("_refresh");
}

void UiFood::_refresh() {
    // Cleared first, so a request made during the rebuild queues another one, and the early return
    // below does not block later refreshes.
    refresh_pending_ = false;
    GridContainer* g = grid();
    if (!g) return;
    const std::vector<Entry> entries = build_entries();
    // Collects the nodes in use; whatever remains in entry_nodes_ after the loop is stale.
    std::unordered_map<String, ObjectID> kept;
    for (size_t i = 0; i < entries.size(); ++i) {
        const Entry& e = entries[i];
        FoodItem* node = entry_node(e.key);
        if (!node) {
            node = dynamic_cast<FoodItem*>(SceneRegistry::instantiate(FoodItem::SCENE));
            if (!node) continue;
            g->add_child(node);
            node->connect("item_pressed", Callable(this, "_on_item_pressed"));
        }
        // Old nodes need this as well, because the count and the slot can change while the key
        // stays the same.
        node->set_data(e.key, e.item, e.item_slot, e.quantity, e.custom_properties);
        // Puts the node at its sorted place, which pushes stale nodes behind the current ones.
        g->move_child(node, int(i));
        kept.emplace(e.key, node->get_instance_id());
        entry_nodes_.erase(e.key);
    }
    // Nodes are held by id, so one that was freed elsewhere is simply not found.
    for (const auto& [key, id] : entry_nodes_)
        if (auto* stale = dynamic_cast<Node*>(ObjectDB::get_instance(id))) stale->queue_free();
    entry_nodes_ = std::move(kept);

    // The selected key can vanish when the food is used up or has rotted. If it is still there,
    // the selection is applied again, because _selected_entry holds copies of the slot and count
    // that set_data may just have replaced; the tooltip stays shut, as nobody tapped.
    if (!_selected_key.empty() && !entry_node(_selected_key))
        clear_selection();
    else if (!_selected_key.empty())
        apply_selection(_selected_key, false);
    update_eat_button();
}

FoodItem* UiFood::entry_node(const String& key) const {
    auto it = entry_nodes_.find(key);
    if (it == entry_nodes_.end()) return nullptr;
    auto* node = dynamic_cast<FoodItem*>(ObjectDB::get_instance(it->second));
    // A node queued for deletion still exists for a while; treating it as gone keeps it from being
    // reused.
    return node && !node->is_queued_for_deletion() ? node : nullptr;
}

// Follows the grid's child order, which play_open relies on for its stagger.
std::vector<FoodItem*> UiFood::entry_nodes() const {
    std::vector<FoodItem*> out;
    if (GridContainer* g = grid())
        for (Node* child : g->get_children())
            if (auto* e = dynamic_cast<FoodItem*>(child); e && !e->is_queued_for_deletion()) out.push_back(e);
    return out;
}

// ---------------------------------------------------------------------------------------------
// Selection

void UiFood::_on_item_pressed(const String& key) { apply_selection(key, true); }

void UiFood::apply_selection(const String& key, bool show_tooltip) {
    _selected_key = key;
    FoodItem* selected = nullptr;
    for (FoodItem* e : entry_nodes()) {
        const bool is_it = e->entry_key == key;
        // Called on all entries, so the one selected before loses its look.
        e->set_selected(is_it, is_it && show_tooltip);
        if (is_it) selected = e;
    }
    // Stays empty if no entry has the key, and _on_eat_pressed then answers with the no-selection
    // box.
    _selected_entry = Dictionary();
    if (selected) {
        _selected_entry.set("key", selected->entry_key);
        _selected_entry.set("item", Variant(selected->item));
        _selected_entry.set("item_slot", Variant(selected->item_slot));
        _selected_entry.set("item_id", selected->item.is_valid() ? selected->item->id : String());
        _selected_entry.set("quantity", selected->quantity);
        _selected_entry.set("custom_properties", selected->custom_properties);
    }
    update_eat_button();
}

// Does not touch the eat button; _refresh updates it right afterwards.
void UiFood::clear_selection() {
    _selected_key.clear();
    _selected_entry = Dictionary();
    for (FoodItem* e : entry_nodes()) e->set_selected(false);
}

void UiFood::update_eat_button() {
    if (BaseButton* eat = eat_button()) eat->set_disabled(_selected_key.empty());
}

// ---------------------------------------------------------------------------------------------
// Eating

void UiFood::show_box(const String& key) const {
    // With no target and no actions the box only informs. The key is translated here, so callers
    // pass it raw.
    if (MenuManager* menus = MenuManager::get()) menus->show_onetime_confirm_panel(tr(key), nullptr, "", "");
}

// Each check returns before anything is taken, so a refused meal leaves the inventory as it was.
// The removal is the last step that can refuse, and the animation and buffs come only after it.
void UiFood::_on_eat_pressed() {
    if (_selected_entry.empty()) {
        show_box("INFO_NO_ITEM_SELECTED");
        return;
    }
    Ref<Item> item(_selected_entry.get("item"));
    if (item.is_null()) return;
    Ref<ItemSlot> slot(_selected_entry.get("item_slot"));
    ToastManager* toasts = ToastManager::get();
    ItemManager* items = ItemManager::get();
    if (slot.is_null() || !items) {
        if (toasts) toasts->show_error(CHANGED_TOAST);
        return;
    }
    // Asked again here, because the food can have rotted since the last refresh built its key.
    if (items->is_slot_rotten(slot)) {
        if (toasts) toasts->show_error(ROTTEN_TOAST);
        return;
    }
    Player* player = Player::current();
    if (player && player->is_player_in_busy_state()) {
        show_box("INFO_PLAYER_BUSY_STATE");
        return;
    }
    if (const String refusal = item_use::furniture_refusal(item); !refusal.empty()) {
        show_box(refusal);
        return;
    }
    if (!items->remove_item_slot(slot, 1)) {
        if (toasts) toasts->show_error(CHANGED_TOAST);
        return;
    }
    item_use::play_consume_animation(item);
    // The removal may already have asked for a refresh, but that is deferred, so _selected_entry
    // still describes the food just eaten.
    const int64_t quality = FoodQualityDisplayHelper::extract_quality(_selected_entry.get("custom_properties").as_dict());
    item_use::start_item_buffs(item, item_use::buff_target(this), FoodQualityDisplayHelper::get_food_effect_modifier(quality));
}

// ---------------------------------------------------------------------------------------------
// Opening and closing

void UiFood::_visibility_changed() {
    // Hiding also brings a call here, and only showing needs a refresh and the slide.
    if (!is_visible() || !is_inside_tree()) return;
    request_refresh();
    play_open();
}

void UiFood::stop_animation() {
    if (animation_.is_valid()) animation_->kill();
    animation_ = Ref<Tween>();
}

void UiFood::play_open() {
    Control* panel = placement_panel();
    if (!panel) return;
    stop_animation();
    // The resting place is read once, before the first slide moves the panel. Reading it during a
    // slide would take a shifted position for the resting one, and the panel would drift.
    if (!has_rest_x_) {
        rest_x_ = panel->get_position().x;
        has_rest_x_ = true;
    }
    panel->set_position({rest_x_ + SLIDE_OFFSET, panel->get_position().y});
    panel->set_modulate(Color(1, 1, 1, 0));
    animation_ = create_tween(this);
    animation_->set_parallel(true);
    animation_->tween_property(panel, "position", Vector2(rest_x_, panel->get_position().y), SLIDE_TIME)
        .set_trans(Tween::TRANS_BACK)
        .set_ease(Tween::EASE_OUT);
    animation_->tween_property(panel, "modulate", Color(1, 1, 1, 1), FADE_TIME)
        .set_trans(Tween::TRANS_QUAD)
        .set_ease(Tween::EASE_OUT);
    // The slide and the fade run together; chain() holds the callback back until both are done.
    animation_->chain().tween_callback(Callable(
        [this](const Array&) {
            // Each entry pops in after the one before it.
            Ref<Tween> entries = create_tween(this);
            entries->set_parallel(true);
            int i = 0;
            for (FoodItem* e : entry_nodes()) {
                e->set_modulate(Color(1, 1, 1, 0));
                e->set_pivot_offset(e->get_size() / 2);
                e->set_scale({0.8, 0.8});
                // The first entry starts at once, the third waits two staggers.
                const double delay = i++ * ENTRY_STAGGER;
                entries->tween_property(e, "modulate", Color(1, 1, 1, 1), ENTRY_APPEAR)
                    .set_delay(delay)
                    .set_trans(Tween::TRANS_QUAD)
                    .set_ease(Tween::EASE_OUT);
                entries->tween_property(e, "scale", Vector2(1, 1), ENTRY_APPEAR)
                    .set_delay(delay)
                    .set_trans(Tween::TRANS_BACK)
                    .set_ease(Tween::EASE_OUT);
            }
        },
        this));
}

void UiFood::close() {
    Control* panel = placement_panel();
    if (!panel) {
        hide();
        return;
    }
    stop_animation();
    // Measured from the resting place, so closing in the middle of the opening slide still ends at
    // the same spot. A panel that never opened uses its current position.
    const double from = has_rest_x_ ? rest_x_ : panel->get_position().x;
    animation_ = create_tween(this);
    animation_->set_parallel(true);
    animation_->tween_property(panel, "position", Vector2(from + SLIDE_OFFSET, panel->get_position().y), SLIDE_TIME)
        .set_trans(Tween::TRANS_BACK)
        .set_ease(Tween::EASE_IN);
    animation_->tween_property(panel, "modulate", Color(1, 1, 1, 0), FADE_TIME)
        .set_trans(Tween::TRANS_QUAD)
        .set_ease(Tween::EASE_IN);
    animation_->chain().tween_callback(Callable(
        [this](const Array&) {
            // Hiding waits for the end of the slide, or the animation would not be seen. The
            // entries are left transparent so that they do not show at the next opening before
            // their own pop-in.
            hide();
            for (FoodItem* e : entry_nodes()) e->set_modulate(Color(1, 1, 1, 0));
        },
        this));
}

void UiFood::_input(const InputEvent& event) {
    if (!is_visible_in_tree()) return;
    if (!event.is_mouse_press(MOUSE_BUTTON_LEFT) && !event.is_touch_press()) return;
    Control* panel = placement_panel();
    // A press inside the panel belongs to its controls; one anywhere else closes it.
    if (panel && panel->get_global_rect().has_point(event.position)) return;
    close();
}

// Can be called many times during one layout change; the flag leaves a single check, made once the
// deferred calls run.
void UiFood::judge_scroll_bar() {
    if (scroll_judge_pending_) return;
    scroll_judge_pending_ = true;
    call_deferred("_judge_scroll_bar");
}

void UiFood::bind_members(ClassBinder& b) {
    b.property("_selected_key", &UiFood::_selected_key, PROPERTY_NONE);
    b.property("_selected_entry", &UiFood::_selected_entry, PROPERTY_NONE);
    // The underscored names are looked up as strings by call_deferred and Callable, so they have
    // to match those calls exactly.
    b.method("_refresh", &UiFood::_refresh);
    b.method("_on_item_pressed", &UiFood::_on_item_pressed);
    b.method("_on_eat_pressed", &UiFood::_on_eat_pressed);
    b.method("close", &UiFood::close);
    b.method("request_refresh", &UiFood::request_refresh);
    b.method_v("_judge_scroll_bar", [](Object* o, const Array&) {
        auto* self = static_cast<UiFood*>(o);
        // Cleared before the early return, so a missing node does not block later checks.
        self->scroll_judge_pending_ = false;
        auto* scroll = self->get_node_as<ScrollContainer>(SCROLL);
        ScrollBar* bar = self->scroll_bar();
        if (!scroll || !bar) return Variant();
        bar->set_visible(widget_layout::overflows(scroll, self->grid()));
        return Variant();
    });
}

namespace {

Node* make_ui_food() {
    // Under the need bars, beside the activity buttons.
    constexpr double W = 500, H = 370;
    auto* panel = new UiFood();
    panel->set_anchors_and_offsets_preset(Control::PRESET_FULL_RECT);
    // The root covers the whole screen, so it lets the mouse through to what lies beneath; the box
    // stops it within its own area.
    panel->set_mouse_filter(Control::MOUSE_FILTER_IGNORE);
    auto* box = part(panel, new PanelContainer(), PLACEMENT, panel);
    box->set_theme_type_variation(GameTheme::DIALOG);
    // x is 1280 - 500 - 16 = 764, which puts the right edge at 1264, 16 pixels short of a width of
    // 1280.
    box->set_position({1280 - W - 16, 222});
    box->set_size({W, H});
    box->set_mouse_filter(Control::MOUSE_FILTER_STOP);
    auto* column = part(box, new VBoxContainer(), "Column", panel);
    column->add_theme_constant_override("separation", 10);
    auto* title = part(column, new Label("FOOD_PANEL_TITLE"), "Title", panel);
    title->set_theme_type_variation(GameTheme::TITLE);
    widget_layout::scrolled_grid(column, panel, "FoodGrid", 3, 12, true);
    auto* eat = part(column, new Button("FOOD_EAT_BUTTON"), "EatButton", panel);
    eat->set_theme_type_variation(GameTheme::ACCENT_BUTTON);
    eat->set_h_size_flags(Control::SIZE_SHRINK_CENTER);
    eat->set_custom_minimum_size({200, 48});
    panel->hide();  // opened from the menus and the tea and coffee furniture
    return panel;
}

}  // namespace

REGISTER_SCENE(UiFood::SCENE, false, make_ui_food);
