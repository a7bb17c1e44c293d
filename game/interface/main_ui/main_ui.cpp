/*
 * Drives the main interface: it wires the menu tree described by menu_data_list to buttons,
 * panels, events and bags, sets up house rental, and switches furniture placement mode on and off.
 * Start-up has two stages: _ready connects what exists in the scene, then after a wait start hands
 * MenuManager its parents and wires the menus. In placement mode a copy of the placement button
 * stands on the canvas layer, and its presence is the mode's state. The recycle toggle answers at
 * once with its text, while the PLACEMENT_MODE_CHANGED signal that FurniturePanel follows comes
 * after a delay.
 */
#include "game/interface/main_ui/main_ui.h"

#include "engine/scene/canvas_item.h"
#include "engine/scene/canvas_layer.h"
#include "engine/scene/scene_tree.h"
#include "engine/scene/tween.h"
#include "engine/ui/label.h"
#include "engine/ui/texture_button.h"
#include "game/houses/house_manager.h"
#include "game/houses/rental/house_rental_feature_root.h"
#include "game/interface/game_theme.h"
#include "engine/scene/scene_registry.h"
#include "game/interface/hud/hud_activity_button.h"
#include "game/interface/loadout/loadout_ui.h"
#include "game/interface/main_ui/bottom_right_menu.h"
#include "game/interface/menu_manager.h"
#include "game/interface/target_gate.h"
#include "game/simulation/event_data.h"
#include "game/simulation/game_logic.h"
#include "game/simulation/game_system.h"
#include "game/simulation/services/logger.h"
#include "game/simulation/services/resource_cache.h"
#include "game/simulation/services/signal_manager.h"
#include "game/simulation/timers/update_time_data.h"

REGISTER_CLASS(MainUI);

namespace {

const char* PLACING_TEXT = "PLACEMENT_FURNITURE_MODE_PLACEMENT";
const char* RECYCLING_TEXT = "PLACEMENT_FURNITURE_MODE_RECYCLY";

bool has_button_of_its_own(const Dictionary& definition) {
    return definition.has("button_text") || definition.has("button_texture");
}

bool is_default(const Dictionary& definition) {
    return definition.has("default") && definition.get("default", false).to_bool();
}

}  // namespace

MainUI::MainUI() {
    set_name("main_ui");
    set_mouse_filter(MOUSE_FILTER_IGNORE);
}

CanvasLayer* MainUI::get_canvas_layer() const { return get_node_as<CanvasLayer>(CANVAS_LAYER); }
Control* MainUI::get_furniture_panel() const { return get_node_as<Control>(FURNITURE_PANEL); }
BaseButton* MainUI::get_mode_toggle() const { return get_node_as<BaseButton>("%replacement_mode_change_button"); }
Label* MainUI::get_mode_label() const { return get_node_as<Label>("%PlaceModeLabel"); }

bool MainUI::is_placement_mode() const {
    CanvasLayer* layer = get_canvas_layer();
    Node* copy = layer ? layer->get_node_or_null(NodePath(PLACEMENT_COPY)) : nullptr;
    // queue_free leaves the copy in the tree for the rest of the frame, so the queued check makes
    // the mode read as off as soon as leave_placement has freed it.
    return copy && !copy->is_queued_for_deletion();
}

Node* MainUI::find_menu_node(const String& name) const { return find_child(name, true); }

Node* MainUI::get_decorate_manager() const {
    GameSystem* gs = GameSystem::get();
    return gs ? gs->decorate_manager.get() : nullptr;
}

// ---------------------------------------------------------------------------------------------
// Start-up

void MainUI::_ready() {
    add_to_group(GROUP);
    if (MenuManager* menus = MenuManager::get()) {
        menus->register_unfocus_button(get_node_as<BaseButton>("%HideButton"));
        menus->register_show_main_menu_button(get_node_as<BaseButton>("%ShowMainMenuButton"));
    }
    if (auto* menu = get_node_as<BottomRightMenu>(BOTTOM_RIGHT_MENU))
        menu->connect("placed_button_pressed", Callable(this, "_on_bottom_right_menu_placed_button_pressed"));
    if (BaseButton* toggle = get_mode_toggle())
        toggle->connect("toggled", Callable(this, "_on_replacement_mode_change_button_toggled"));
    start_task(this, start());
}

Task MainUI::start() {
    // Until this wait is over, menu entries lack the connections of wire_menus and MenuManager
    // lacks the three parents set below.
    co_await seconds(MENU_WIRING_DELAY);
    if (MenuManager* menus = MenuManager::get()) {
        menus->loadout_parent = WeakRef<Node>(get_node_or_null(NodePath("%loadout_parent")));
        menus->onetime_confirm_panel_parent =
            WeakRef<Node>(get_node_or_null(NodePath("%onetime_confirm_panel_parent")));
        menus->custom_preview_parent = WeakRef<Node>(get_node_or_null(NodePath("%custom_preview_parent")));
    }
    setup_house_rental();
    wire_menus();
}

// Needs the feature root, the game logic and the rental timer; if the root or the logic is missing
// it returns silently, while a missing timer is logged. The root is published to MenuManager only
// after its setup has returned true, so nobody reaches a half-built feature through that
// reference.
void MainUI::setup_house_rental() {
    auto* root = get_node_as<HouseRentalFeatureRoot>("%HouseRentalFeatureRoot");
    GameSystem* gs = GameSystem::get();
    GameLogic* logic = gs ? gs->game_logic.get() : nullptr;
    if (!root || !logic) return;
    UpdateTimeData* timer = logic->get_timer(RENTAL_TIMER);
    if (!timer) {
        Logger::warn("MainUI: 缺少房屋出租周期节点");
        return;
    }
    Ref<HouseRentalDeps> deps(new HouseRentalDeps());
    deps->inventory_reader = Ref<ItemInventoryAdapter>(new ItemInventoryAdapter());
    deps->applied_house_reader = Ref<AppliedHouseAdapter>(new AppliedHouseAdapter());
    deps->reward_sink = Ref<RewardSinkAdapter>(new RewardSinkAdapter());
    deps->feedback_sink = Ref<RentalFeedbackAdapter>(new RentalFeedbackAdapter());
    deps->save_adapter = Ref<RentalSaveAdapter>(new RentalSaveAdapter());
    deps->time_driver = WeakRef<Node>(timer);
    if (!root->setup(deps, Ref<HouseRentalConfig>(new HouseRentalConfig()))) return;
    if (MenuManager* menus = MenuManager::get()) menus->house_rental_feature = WeakRef<Node>(root);
}

// ---------------------------------------------------------------------------------------------
// Menu wiring

Ref<EventData> MainUI::load_event(const Variant& event_id) const {
    // Both forms of id give one path: the number 12 and the string "12" each append "event12" to
    // event_resource_path.
    String id = event_id.is_string() ? event_id.to_string() : String(std::to_string(event_id.to_int()));
    String path = event_resource_path + "event" + id;
    Ref<EventData> event = ResourceCache::get_res(path).cast<EventData>();
    if (event.is_null()) Logger::error("[MainUI] no event record %s", path);
    return event;
}

// event must be valid, since its path is read without a check; wire_definition calls this only
// after the gate has returned true. The path, not the record, is bound to the press, so
// _on_menu_event_pressed can pass it straight on.
void MainUI::wire_event_entry(BaseButton* button, const Ref<EventData>& event) {
    GameSystem* gs = GameSystem::get();
    if (!gs || !gs->game_logic.get()) {
        // The registry refuses it with its error lines.
        if (MenuManager* menus = MenuManager::get()) menus->register_event_button(button, event);
        return;
    }
    button->connect("pressed", Callable(this, "_on_menu_event_pressed").bind(Array{event->get_path()}));
}

void MainUI::_on_menu_event_pressed(const String& event_path) { HudActivityButton::start_menu_event(event_path); }

// Splits like wire_event_entry: without game logic the button goes to MenuManager, otherwise the
// press carries the event path and the bag name.
void MainUI::wire_bag_entry(BaseButton* button, const Ref<EventData>& event, const String& bag_name) {
    GameSystem* gs = GameSystem::get();
    if (!gs || !gs->game_logic.get()) {
        if (MenuManager* menus = MenuManager::get()) menus->register_loadout_event_button(button, event, bag_name);
        return;
    }
    button->connect("pressed", Callable(this, "_on_menu_bag_pressed").bind(Array{event->get_path(), bag_name}));
}

void MainUI::_on_menu_bag_pressed(const String& event_path, const String& bag_name) {
    // An event without a rule still reaches open_activity_bag, with a temporary rule that lives
    // until the call ends.
    const ActivityRule* rule = ActivityRule::for_event(event_path);
    (void)HudActivityButton::open_activity_bag(rule ? *rule : ActivityRule{""}, event_path, bag_name);
}

void MainUI::follow_rule_of(BaseButton* button, const Ref<EventData>& event) {
    if (const ActivityRule* rule = ActivityRule::for_event(event->get_path()))
        HudActivityButton::follow_cooldown(button, rule->cooldown);
}

void MainUI::wire_menus() {
    for (const Variant& document : menu_data_list) {
        if (!document.is_dict()) continue;
        const Dictionary definition = document.as_dict();
        wire_definition(definition, definition.get("node_name", "").to_string(), 1);
    }
}

// Wires one entry and then its submenu by recursion. The branches are independent tests, not
// alternatives, so an entry may open a panel, start an event and hold children at once. Without
// MenuManager neither the entry nor its children are wired.
void MainUI::wire_definition(const Dictionary& definition, const String& tree, int64_t level) {
    MenuManager* menus = MenuManager::get();
    if (!menus) return;
    const String node_name = definition.get("node_name", "").to_string();
    // For a top entry named shop the group is shop1; a child named map gets shop2 and looks for
    // map_button, since tree keeps the top name while only the level grows. Entries at one depth
    // of a tree thus share a group.
    const String group = tree + String(std::to_string(level));
    auto* button = dynamic_cast<BaseButton*>(find_menu_node(node_name + "_button"));

    // An entry whose panel, event or bag is not there is disabled: no press does nothing.
    if (definition.has("connect_ui")) {
        Node* target = find_menu_node(definition.get("connect_ui", "").to_string());
        if (target && button) {
            target->add_to_group(group);
            menus->register_submenu_button(button, target, Array{group}, is_default(definition));
        }
        TargetGate::apply(button, target != nullptr);
    }
    if (definition.has("connect_event") && button) {
        Ref<EventData> event = load_event(definition.get("connect_event", Variant()));
        if (TargetGate::apply(button, event.is_valid())) {
            wire_event_entry(button, event);
            follow_rule_of(button, event);
        }
    }
    if (definition.has("connect_loadout_event") && button) {
        Ref<EventData> event = load_event(definition.get("connect_loadout_event", Variant()));
        // The bag entry needs both its event record and the loadout panel's scene; lacking either,
        // the gate is told false.
        if (TargetGate::apply(button, event.is_valid() && SceneRegistry::exists(LoadoutUI::SCENE))) {
            wire_bag_entry(button, event, definition.get("bag_name", "").to_string());
            follow_rule_of(button, event);
        }
    }
    if (definition.has("submenu")) {
        // An entry with neither a text nor a picture for a button only leads to its children, so
        // this branch does not register its own node as a submenu.
        if (has_button_of_its_own(definition)) {
            Node* own = find_menu_node(node_name);
            if (own && button) {
                own->add_to_group(group);
                menus->register_submenu_button(button, own, Array{group}, is_default(definition));
            }
        }
        const Variant submenu = definition.get("submenu", Array());
        if (submenu.is_array())
            for (const Variant& entry : submenu.as_array())
                if (entry.is_dict()) wire_definition(entry.as_dict(), tree, level + 1);
    }
}

// ---------------------------------------------------------------------------------------------
// Placement mode

void MainUI::_on_bottom_right_menu_placed_button_pressed(TextureButton* btn) {
    // The original button and its copy both lead here, so the flag drops repeated presses until
    // release_placement_debounce clears it. The refusal below clears it by hand, because it
    // returns before that task starts; otherwise later presses would be ignored for good.
    if (placement_debounce) return;
    placement_debounce = true;
    if (!is_placement_mode()) {
        HouseManager* houses = HouseManager::get();
        if (!houses || !houses->is_furniture_placement_enabled()) {
            Logger::warn("[MainUI] 当前不允许放置家具");
            placement_debounce = false;
            return;
        }
        enter_placement(btn);
    } else {
        leave_placement();
    }
    Node* decor = get_decorate_manager();
    SceneTree* tree = get_tree();
    if (decor && tree) {
        std::vector<Node*> rooms = tree->get_nodes_in_group(ROOM_GROUP);
        auto* room = rooms.empty() ? nullptr : dynamic_cast<CanvasItem*>(rooms.front());
        // Only the first node of the room group counts; no room, or one that is no CanvasItem,
        // gives false.
        decor->set("room_visible", room && room->is_visible());
    }
    start_task(this, release_placement_debounce());
}

Task MainUI::release_placement_debounce() {
    co_await seconds(PLACEMENT_DEBOUNCE, false);
    placement_debounce = false;
}

// Turns the mode on: MenuManager brings up the placement interface, the furniture panel is shown,
// which sets off its rebuild, and the decorate manager is told. The copy made from btn then serves
// as the way out.
void MainUI::enter_placement(TextureButton* btn) {
    if (MenuManager* menus = MenuManager::get()) menus->show_placement_ui();
    if (Control* panel = get_furniture_panel()) panel->show();
    show_mode_text(false);
    Node* decor = get_decorate_manager();
    if (decor) decor->set("is_decor_mode", true);

    CanvasLayer* layer = get_canvas_layer();
    if (layer && btn) {
        auto* copy = new TextureButton();
        copy->set_name(PLACEMENT_COPY);
        copy->texture_normal = btn->texture_normal;
        copy->texture_pressed = btn->texture_pressed;
        copy->texture_hover = btn->texture_hover;
        copy->texture_disabled = btn->texture_disabled;
        copy->ignore_texture_size = btn->ignore_texture_size;
        copy->stretch_mode = btn->stretch_mode;
        copy->set_theme_type_variation(btn->get_theme_type_variation());
        copy->set_tooltip_text(btn->get_tooltip_text());
        copy->set_default_cursor_shape(btn->get_default_cursor_shape());
        // No container lays out the copy on the canvas layer, so it takes the original's current
        // size explicitly.
        copy->set_custom_minimum_size(btn->get_size());
        copy->set_size(btn->get_size());
        layer->add_child(copy);
        // The global position is set after add_child, when the copy has a parent for it to be
        // worked out against.
        copy->set_global_position(btn->get_global_position());
        // Its press is the placement button's press: the toggle runs again.
        if (Node* menu = get_node_or_null(NodePath(BOTTOM_RIGHT_MENU)))
            copy->connect("pressed", Callable(menu, "_on_replacement_01_button_pressed"));
        if (decor) {
            decor->connect("placement_started", Callable(this, "_on_placement_started"));
            decor->connect("placement_completed", Callable(this, "_on_placement_ended"));
            decor->connect("placement_cancel", Callable(this, "_on_placement_ended"));
        }
    }
    if (BaseButton* toggle = get_mode_toggle()) toggle->show();
}

// Undoes enter_placement. Freeing the copy comes first, so is_placement_mode is already false for
// whatever the later calls trigger.
void MainUI::leave_placement() {
    if (CanvasLayer* layer = get_canvas_layer())
        if (Node* copy = layer->get_node_or_null(NodePath(PLACEMENT_COPY))) copy->queue_free();
    // The signals may never have been connected, since enter_placement does that only when it
    // makes a copy, hence the check before each disconnect.
    if (Node* decor = get_decorate_manager())
        for (auto [signal, method] : {std::pair{"placement_started", "_on_placement_started"},
                                      {"placement_completed", "_on_placement_ended"},
                                      {"placement_cancel", "_on_placement_ended"}})
            if (decor->is_connected(signal, Callable(this, method))) decor->disconnect(signal, Callable(this, method));
    if (MenuManager* menus = MenuManager::get()) menus->show_main_menu();
    if (Control* panel = get_furniture_panel()) panel->hide();
    if (BaseButton* toggle = get_mode_toggle()) {
        toggle->hide();
        // Coming out of recycling, this change also reaches FurniturePanel after the delay, so its
        // next listing is of items to place.
        toggle->set_pressed(false);  // runs the mode change with off when it was on
    }
    show_mode_text(true);
    if (Node* decor = get_decorate_manager()) decor->set("is_decor_mode", false);
}

// Locking the copy while a piece is being placed keeps a press on it from ending the mode midway;
// the completed and cancelled signals both unlock it.
void MainUI::on_placement_started() {
    CanvasLayer* layer = get_canvas_layer();
    if (auto* copy = layer ? layer->get_node_as<BaseButton>(PLACEMENT_COPY) : nullptr) copy->set_disabled(true);
}

void MainUI::on_placement_ended() {
    CanvasLayer* layer = get_canvas_layer();
    if (auto* copy = layer ? layer->get_node_as<BaseButton>(PLACEMENT_COPY) : nullptr) copy->set_disabled(false);
}

// Locks the toggle until finish_mode_change unlocks it, so the user cannot start a second change
// while the first is waiting.
void MainUI::_on_replacement_mode_change_button_toggled(bool toggled_on) {
    if (BaseButton* toggle = get_mode_toggle()) toggle->set_disabled(true);
    show_mode_text(toggled_on);
    start_task(this, finish_mode_change(toggled_on));
}

Task MainUI::finish_mode_change(bool toggled_on) {
    co_await seconds(MODE_CHANGE_DELAY, false);
    if (BaseButton* toggle = get_mode_toggle()) toggle->set_disabled(false);
    if (SignalManager* signals = SignalManager::get()) signals->emit(SignalManager::PLACEMENT_MODE_CHANGED, toggled_on);
}

void MainUI::show_mode_text(bool recycling) {
    Label* label = get_mode_label();
    if (!label) return;
    label->set_text(recycling ? RECYCLING_TEXT : PLACING_TEXT);
    label->add_theme_color_override("font_color", GameTheme::palette(recycling ? "mode_recycle" : "mode_place"));
    // Size comes before pivot: a text needing 120 by 30 gives a pivot of (60, 15), so the label
    // grows from its centre. With the old text's size the pivot would be off.
    label->set_size(label->get_combined_minimum_size());
    label->set_pivot_offset(label->get_size() / 2.0);
    // Starting clear and at zero scale gives the tweens below their starting point; running in
    // parallel, both finish together after 0.3 seconds.
    label->set_modulate(Color(1, 1, 1, 0));
    label->set_scale(Vector2(0, 0));
    Ref<Tween> tween = create_tween(label);
    tween->set_parallel(true).set_trans(Tween::TRANS_QUAD).set_ease(Tween::EASE_IN);
    tween->tween_property(label, "modulate", Color(1, 1, 1, 1), 0.3);
    tween->tween_property(label, "scale", Vector2(1, 1), 0.3);
}

void MainUI::bind_members(ClassBinder& b) {
    b.property("menu_data_list", &MainUI::menu_data_list);
    b.method("_on_menu_event_pressed", &MainUI::_on_menu_event_pressed);
    b.method("_on_menu_bag_pressed", &MainUI::_on_menu_bag_pressed);
    b.property("event_resource_path", &MainUI::event_resource_path);
    b.property("placement_debounce", &MainUI::placement_debounce, PROPERTY_NONE);
    b.method("wire_menus", &MainUI::wire_menus);
    b.method("setup_house_rental", &MainUI::setup_house_rental);
    b.method("is_placement_mode", &MainUI::is_placement_mode);
    b.method("_on_bottom_right_menu_placed_button_pressed", &MainUI::_on_bottom_right_menu_placed_button_pressed);
    b.method("_on_replacement_mode_change_button_toggled", &MainUI::_on_replacement_mode_change_button_toggled);
    // The bound names carry a leading underscore that the methods lack; the Callables in
    // enter_placement and leave_placement use the bound form.
    b.method("_on_placement_started", &MainUI::on_placement_started);
    b.method("_on_placement_ended", &MainUI::on_placement_ended);
}
