/*
 * Ties the city map's buildings, clouds, shop pins and purchase popups together. A chosen building
 * rebuilds the row of house types, a pressed house type opens a popup, and a pressed shop pin
 * opens a shop. A forced mode, held in is_forced_first_rental_mode, steers building choices back
 * to the rental house and keeps the map open until a house of the required sub-category is bought.
 * Visibility changes drive part of this; wired_ silences them before _ready, and reshowing_ while
 * the map shows itself.
 */
#include "game/houses/ui_map/ui_map.h"

#include "engine/core/clock.h"
#include "engine/core/print.h"
#include "engine/core/translation.h"
#include "engine/scene/animation_player.h"
#include "engine/scene/parallax_layer.h"
#include "engine/scene/scene_registry.h"
#include "engine/ui/base_button.h"
#include "engine/ui/button_group.h"
#include "game/houses/room_background_map.h"
#include "game/houses/ui_map/house_type_button.h"
#include "game/houses/ui_map/map_controller.h"
#include "game/houses/ui_map/map_house_button.h"
#include "game/houses/ui_map/shop_option.h"
#include "game/houses/ui_shop/store_pop.h"
#include "game/houses/ui_shop/store_pop_house.h"
#include "game/houses/ui_shop/ui_shop.h"
#include "game/items/item_manager.h"
#include "game/simulation/services/logger.h"
#include "game/simulation/services/signal_manager.h"
#include "game/simulation/services/toast_manager.h"

REGISTER_CLASS(UIMap);

namespace {
// Paths are relative to the map's root node. Lookups through them are null-checked, so a renamed
// node switches its feature off without an error.
constexpr const char* BUILDING_TOGGLE = "OverlayUI/MainUI/Left/ButtonGroup/Building";
constexpr const char* SHOPPING_TOGGLE = "OverlayUI/MainUI/Left/ButtonGroup/Shopping";
constexpr const char* CLOSE = "OverlayUI/MainUI/Right/Close";
constexpr const char* BUILDING_UI = "OverlayUI/BuildingUI";
}  // namespace

// Both scene ids are read at the moment of instantiating, so a change applies from the next
// building choice or shop opening.
UIMap::UIMap() {
    set_name("ui_map");
    house_button_scene = HouseTypeButton::SCENE;
    shop_scene = UIShop::SCENE;
}

MapController* UIMap::map_controller() const { return get_node_as<MapController>("MapController"); }
AnimationPlayer* UIMap::ocean_waves() const { return get_node_as<AnimationPlayer>("OceanWaves"); }
ParallaxLayer* UIMap::white_cloud() const { return get_node_as<ParallaxLayer>("OverlayUI/WhiteCloud"); }
ParallaxLayer* UIMap::blue_cloud() const { return get_node_as<ParallaxLayer>("OverlayUI/BlueCloud"); }
StorePop* UIMap::store_pop() const { return get_node_as<StorePop>("OverlayUI/StorePop"); }
StorePopHouse* UIMap::store_house_pop() const { return get_node_as<StorePopHouse>("OverlayUI/StoreHousePop"); }

MapHouseButton* UIMap::current_house() const { return current_house_.get(); }

// Collected afresh on each call from the direct children of the box; other node types are skipped,
// and a missing box gives an empty list.
std::vector<MapHouseButton*> UIMap::building_buttons() const {
    std::vector<MapHouseButton*> out;
    if (Node* box = get_node_or_null(HOUSE_BUTTONS))
        for (Node* child : box->get_children())
            if (auto* b = dynamic_cast<MapHouseButton*>(child)) out.push_back(b);
    return out;
}

void UIMap::_ready() {
    add_to_group(GROUP);
    // From here on _visibility_changed acts; earlier changes are ignored because the buttons are
    // not connected yet.
    wired_ = true;
    start_map_motion();
    if (SignalManager* bus = SignalManager::get())
        if (!bus->is_connected(SignalManager::HOUSE_PURCHASED, Callable(this, "_on_house_purchased")))
            bus->connect(SignalManager::HOUSE_PURCHASED, Callable(this, "_on_house_purchased"));
    for (MapHouseButton* building : building_buttons())
        building->connect(MapHouseButton::HOUSE_SELECTED, Callable(this, "_on_house_selected"));
    if (Node* pins = get_node_or_null(SHOPPING_UI))
        for (Node* child : pins->get_children())
            if (auto* pin = dynamic_cast<ShopOption*>(child))
                pin->connect(ShopOption::OPTION_SELECTED, Callable(this, "_on_shop_option_selected"));
    if (auto* building = get_node_as<BaseButton>(BUILDING_TOGGLE)) {
        building->connect("pressed", Callable(this, "_on_building_toggle_pressed"));
        // Only marks the toggle as pressed. The matching view is set by switch_button below, so no
        // press needs to be announced.
        building->set_pressed_no_signal(true);
    }
    if (auto* shopping = get_node_as<BaseButton>(SHOPPING_TOGGLE))
        shopping->connect("pressed", Callable(this, "_on_shopping_toggle_pressed"));
    if (auto* close = get_node_as<BaseButton>(CLOSE)) close->connect("pressed", Callable(this, "_on_close_pressed"));
    switch_button(Building);
    // House type buttons already in the scene are dropped; the row is filled when a building is
    // chosen.
    if (Node* types = get_node_or_null(TYPE_BUTTONS))
        for (Node* child : types->get_children()) child->queue_free();
}

void UIMap::start_map_motion() {
    if (MapController* controller = map_controller()) {
        // Connected before reset_map, whose announcement then puts the clouds in their starting
        // place.
        controller->connect(MapController::MAP_MOVED, Callable(this, "_on_map_moved"));
        controller->reset_map();
    }
    if (AnimationPlayer* waves = ocean_waves(); waves && waves->has_animation(OCEAN_WAVES)) waves->play(OCEAN_WAVES);
}

// Undoes the bus connection made in _ready, so a purchase no longer reaches a map that has left
// the tree.
void UIMap::_exit_tree() {
    if (SignalManager* bus = SignalManager::get())
        if (bus->is_connected(SignalManager::HOUSE_PURCHASED, Callable(this, "_on_house_purchased")))
            bus->disconnect(SignalManager::HOUSE_PURCHASED, Callable(this, "_on_house_purchased"));
}

void UIMap::_gui_input(const InputEvent& event) {
    // Nothing falls through the open map to the world behind it.
    if (event.is_mouse_button() || event.is_mouse_motion() || event.is_touch() || event.is_drag()) accept_event();
}

// The two cloud layers follow the map by different amounts, which gives the depth. For an offset
// of (100, 0) the white cloud shifts by 100 * PARALLAX_MOVE_RATIO and the blue one by 80 *
// PARALLAX_MOVE_RATIO, and the white layer drifts twice as fast.
void UIMap::_on_map_moved(Vector2 offset, double zoom_level) {
    const Vector2 centre{640, 360};
    if (ParallaxLayer* white = white_cloud()) {
        white->autoscroll = {parallax_autoscroll * zoom_level * 2.0, 0};
        if (auto* cloud = white->get_node_as<Node2D>("Cloud")) {
            cloud->set_position(centre + offset * PARALLAX_MOVE_RATIO);
            // At zoom 1 the scale is exactly CLOUD_SCALE; at zoom 2 it is CLOUD_SCALE * (1 +
            // PARALLAX_ZOOM_RATIO). The blue cloud takes 0.7 of that growth.
            const double s = CLOUD_SCALE + (zoom_level - 1.0) * PARALLAX_ZOOM_RATIO * CLOUD_SCALE;
            cloud->set_scale({s, s});
        }
    }
    if (ParallaxLayer* blue = blue_cloud()) {
        blue->autoscroll = {parallax_autoscroll * zoom_level, 0};
        if (auto* cloud = blue->get_node_as<Node2D>("Cloud")) {
            cloud->set_position(centre + offset * PARALLAX_MOVE_RATIO * 0.8);
            const double s = CLOUD_SCALE + (zoom_level - 1.0) * PARALLAX_ZOOM_RATIO * CLOUD_SCALE * 0.7;
            cloud->set_scale({s, s});
        }
    }
}

void UIMap::set_buildings(bool enabled, bool shown) {
    for (MapHouseButton* b : building_buttons()) {
        b->set_disabled(!enabled);
        b->set_visible(shown);
    }
}

// Buildings with their house types and the shop pins exclude each other. Any value other than
// Building gives the shopping view.
void UIMap::switch_button(int64_t type) {
    const bool building = type == Building;
    set_buildings(building, building);
    if (auto* pins = get_node_as<Control>(SHOPPING_UI)) pins->set_visible(!building);
    if (auto* types = get_node_as<Control>(BUILDING_UI)) types->set_visible(building);
}

void UIMap::_on_building_toggle_pressed() {
    switch_button(Building);
    if (is_forced_first_rental_mode) set_buildings(true, true);
}

// In forced mode the press is taken back: the Building toggle is set again and its view restored,
// so toggle and view stay in step.
void UIMap::_on_shopping_toggle_pressed() {
    if (is_forced_first_rental_mode) {
        show_forced_tip();
        if (auto* building = get_node_as<BaseButton>(BUILDING_TOGGLE)) building->set_pressed(true);
        switch_button(Building);
        return;
    }
    switch_button(Shopping);
}

void UIMap::_on_close_pressed() {
    if (is_forced_first_rental_mode) {
        show_forced_tip();
        return;
    }
    // The map is hidden, not freed, so its connections and the last choice remain for the next
    // opening.
    hide();
}

// Opening the map in normal mode chooses the rental house, so the row of house types is filled at
// once. In forced mode a hide is answered with a show; the nested change raised by that show()
// returns at the first test because reshowing_ is set.
void UIMap::_visibility_changed() {
    if (!wired_ || reshowing_) return;
    if (is_visible()) {
        if (!is_forced_first_rental_mode) choose_rental_house();
        return;
    }
    if (!is_forced_first_rental_mode) return;
    // Forced mode keeps the map open whoever hides it.
    reshowing_ = true;
    apply_forced_state();
    show();
    reshowing_ = false;
    choose_rental_house();
}

// Tips inside the cooldown are dropped, not queued, and do not extend it, since the time is
// recorded only when a tip passes.
void UIMap::show_forced_tip() {
    const int64_t now = int64_t(Clock::ticks_msec());
    if (now - last_forced_mode_tip_ms_ < FORCED_MODE_TIP_COOLDOWN_MS) return;
    last_forced_mode_tip_ms_ = now;
    if (ToastManager* toasts = ToastManager::get()) toasts->show_info(tr("HOUSE_PURCHASE_RENTAL"));
}

// The button found earlier is reused while it lives; once the weak reference is empty the
// buildings are searched by id again.
MapHouseButton* UIMap::rental_house_button() const {
    if (MapHouseButton* known = forced_rental_house_button_.get()) return known;
    for (MapHouseButton* b : building_buttons())
        if (b->get_house_id() == RENTAL_HOUSE_NODE_NAME) return b;
    return nullptr;
}

// Serves both modes: as the default choice when the map opens and as the target that forced mode
// returns to.
void UIMap::choose_rental_house() {
    MapHouseButton* rental = rental_house_button();
    if (!rental) {
        Logger::warn("[UIMap] Rental house button not found, forced mode cannot lock target.");
        return;
    }
    forced_rental_house_button_ = WeakRef<MapHouseButton>(rental);
    if (rental->is_disabled()) rental->set_disabled(false);
    rental->grab_focus();
    // Pressing it chooses it; an already chosen one is chosen again.
    if (rental->is_pressed())
        _on_house_selected(rental);
    else
        rental->set_pressed(true);
}

void UIMap::_on_house_selected(Object* object) {
    auto* building = dynamic_cast<MapHouseButton*>(object);
    if (!building) return;
    // choose_rental_house leads back into this method with the rental house, which passes this
    // test, so the detour ends after one round. current_house_ is not touched by the refused
    // choice.
    if (is_forced_first_rental_mode && building->get_house_id() != RENTAL_HOUSE_NODE_NAME) {
        show_forced_tip();
        choose_rental_house();
        return;
    }
    current_house_ = WeakRef<MapHouseButton>(building);
    current_house_type_index_ = 0;
    rebuild_house_types(building);
    print_fmt("选中房屋: %s", building->get_house_id());
}

void UIMap::rebuild_house_types(MapHouseButton* building) {
    Node* box = get_node_or_null(TYPE_BUTTONS);
    if (!box) return;
    // queue_free removes the old buttons only later, so they are hidden first; otherwise old and
    // new types would stand side by side for a moment.
    for (Node* old : box->get_children()) {
        if (auto* c = dynamic_cast<Control*>(old)) c->hide();
        old->queue_free();
    }
    // A new group for each row keeps the new buttons apart from the old ones still waiting to be
    // freed.
    Ref<ButtonGroup> group = Ref<ButtonGroup>::make();
    HouseTypeButton* first = nullptr;
    const int64_t count = building->get_house_type_count();
    for (int64_t i = 0; i < count; ++i) {
        auto* button = dynamic_cast<HouseTypeButton*>(SceneRegistry::instantiate(house_button_scene));
        if (!button) continue;
        box->add_child(button);
        button->set_button_group(group);
        // The position in building_type_ids becomes the button's index, so the order of that array
        // is the order on screen.
        button->setup(i, building->get_house_id(), building->building_type_ids[i].to_string(),
                      is_forced_first_rental_mode);
        button->connect(HouseTypeButton::HOUSE_TYPE_SELECTED, Callable(this, "_on_house_type_selected"));
        if (!first) first = button;
    }
    // Highlights the first type through its toggled signal. The popup hangs on
    // HouseTypeButton::_pressed, not on that signal.
    if (first) first->set_pressed(true);
}

// Picks the popup by room: an item mapped to an exclusive room gets the house popup, others the
// ordinary one. An item without a mapping, or a room map that fails to load, counts as not
// exclusive, and an unknown item opens nothing.
void UIMap::_on_house_type_selected(const String& item_id, bool is_own) {
    ItemManager* items = ItemManager::get();
    Ref<Item> item = items ? items->get_item_ref(item_id) : Ref<Item>();
    if (item.is_null()) return;
    Ref<RoomBackgroundMap> map = RoomBackgroundMap::load();
    const String room = RoomBackgroundMap::EXCLUSIVE_ROOM_MAP.get(item_id, String()).to_string();
    const bool exclusive = map.is_valid() && !room.empty() && map->is_exclusive_room(room);
    StorePop* pop = exclusive ? store_house_pop() : store_pop();
    // When the ordinary popup is absent the house popup stands in for it.
    if (!pop) pop = store_house_pop();
    if (pop) pop->_show(item, is_own);
}

void UIMap::_on_house_purchased(const String& item_id) {
    if (!is_forced_first_rental_mode) return;
    ItemManager* items = ItemManager::get();
    Ref<Item> item = items ? items->get_item_ref(item_id) : Ref<Item>();
    if (item.is_null()) {
        Logger::warn("[UIMap] Purchased house item not found: %s", item_id);
        return;
    }
    // Buying a house of another sub-category leaves forced mode on.
    if (item->sub_category_id != required_sub_category_id) return;
    // Forced mode must end before the announcement: a listener that hides the map while the flag
    // is still set would see it shown again by _visibility_changed.
    exit_forced_first_rental_mode();
    emit(FIRST_RENTAL_HOUSE_PURCHASED, item_id);
}

void UIMap::_on_shop_option_selected(int64_t shop_type) {
    if (is_forced_first_rental_mode) {
        show_forced_tip();
        return;
    }
    open_shop(shop_type);
}

// Gives null when the scene is not a UIShop. Forced mode is tested in _on_shop_option_selected and
// not here, so direct callers open a shop in either mode.
UIShop* UIMap::open_shop(int64_t shop_type) {
    auto* shop = dynamic_cast<UIShop*>(SceneRegistry::instantiate(shop_scene));
    if (!shop) return nullptr;
    add_child(shop);
    shop->init(shop_type);
    return shop;
}

// A repeated call returns early, so the start sequence is not launched twice. The flag is set
// before the delayed start, so closing is already refused during the wait. PROCESS_MODE_ALWAYS
// keeps the map working while the game is paused.
void UIMap::enter_forced_first_rental_mode() {
    if (is_forced_first_rental_mode) return;
    set_process_mode(PROCESS_MODE_ALWAYS);
    is_forced_first_rental_mode = true;
    start_task(this, forced_mode_start());
}

// After the short wait the order matters: the building view is set first, the forced state is laid
// over it, and the rental house is chosen last, when the buildings are shown and enabled.
Task UIMap::forced_mode_start() {
    co_await seconds(0.1, false, false);
    reshowing_ = true;
    show();
    reshowing_ = false;
    switch_button(Building);
    apply_forced_state();
    choose_rental_house();
}

// Shopping and Close stay enabled on purpose of the tip: their handlers refuse the press and
// explain why, which a disabled button could not do. The other buildings stay enabled too, and
// _on_house_selected turns them down.
void UIMap::apply_forced_state() {
    if (auto* pins = get_node_as<Control>(SHOPPING_UI)) pins->hide();
    if (auto* types = get_node_as<Control>(BUILDING_UI)) types->show();
    if (auto* shopping = get_node_as<BaseButton>(SHOPPING_TOGGLE)) shopping->set_disabled(false);
    if (auto* close = get_node_as<BaseButton>(CLOSE)) close->set_disabled(false);
    set_buildings(true, true);
}

// Returns pausing to the parent's setting and leaves the map open in the building view; hiding it
// is up to others.
void UIMap::exit_forced_first_rental_mode() {
    if (!is_forced_first_rental_mode) return;
    set_process_mode(PROCESS_MODE_INHERIT);
    is_forced_first_rental_mode = false;
    if (auto* shopping = get_node_as<BaseButton>(SHOPPING_TOGGLE)) shopping->set_disabled(false);
    if (auto* close = get_node_as<BaseButton>(CLOSE)) close->set_disabled(false);
    set_buildings(true, true);
}

void UIMap::bind_members(ClassBinder& b) {
    b.property("house_button_scene", &UIMap::house_button_scene, PROPERTY_NONE);
    b.property("shop_scene", &UIMap::shop_scene, PROPERTY_NONE);
    b.property("parallax_autoscroll", &UIMap::parallax_autoscroll, PROPERTY_NONE);
    b.property("is_forced_first_rental_mode", &UIMap::is_forced_first_rental_mode, PROPERTY_NONE);
    b.property("required_sub_category_id", &UIMap::required_sub_category_id, PROPERTY_NONE);
    b.method("open_shop", &UIMap::open_shop);
    b.method("switch_button", &UIMap::switch_button);
    b.method("enter_forced_first_rental_mode", &UIMap::enter_forced_first_rental_mode);
    b.method("exit_forced_first_rental_mode", &UIMap::exit_forced_first_rental_mode);
    b.method("start_map_motion", &UIMap::start_map_motion);
    // The _on_ names must match the strings given to Callable(this, ...) in the connections above.
    b.method("_on_map_moved", &UIMap::_on_map_moved);
    b.method("_on_house_selected", &UIMap::_on_house_selected);
    b.method("_on_house_type_selected", &UIMap::_on_house_type_selected);
    b.method("_on_house_purchased", &UIMap::_on_house_purchased);
    b.method("_on_shop_option_selected", &UIMap::_on_shop_option_selected);
    b.method("_on_building_toggle_pressed", &UIMap::_on_building_toggle_pressed);
    b.method("_on_shopping_toggle_pressed", &UIMap::_on_shopping_toggle_pressed);
    b.method("_on_close_pressed", &UIMap::_on_close_pressed);
    b.signal(FIRST_RENTAL_HOUSE_PURCHASED);
}
