/*
 * Central switchboard for the interface's menus, bags, message boxes and back request. Other parts
 * register buttons and nodes here; a press then opens a submenu, sends an event or opens a bag.
 * Submenus belong to scene tree groups: opening one closes the others in its groups and records
 * those group names, and hide_all_nodes later walks the recorded names. Nodes are looked up again
 * at each use and checked for null, because they can go away while the manager lives on. Bags and
 * boxes are made fresh from their scenes, added to a parent and only then given their data.
 */
#include "game/interface/menu_manager.h"


#include "engine/core/json.h"
#include "engine/scene/animation_player.h"
#include "engine/scene/canvas_item.h"
#include "engine/scene/canvas_layer.h"
#include "engine/scene/scene_registry.h"
#include "engine/scene/scene_tree.h"
#include "game/interface/loadout/loadout_ui.h"
#include "game/interface/onetime_confirm_panel.h"
#include "game/interface/press_guard.h"
#include "game/interface/reward_confirm_panel.h"
#include "game/simulation/event_data.h"
#include "game/simulation/game_logic.h"
#include "game/simulation/game_system.h"
#include "game/simulation/saving/saving_manager.h"
#include "game/simulation/services/logger.h"
#include "game/simulation/services/toast_manager.h"

namespace {

// CanvasItem and CanvasLayer each carry their own visibility, so both are tried. Any other node
// counts as hidden, and set_shown leaves it as it is.
bool is_shown(const Node* node) {
    if (auto* c = dynamic_cast<const CanvasItem*>(node)) return c->is_visible();
    if (auto* l = dynamic_cast<const CanvasLayer*>(node)) return l->is_visible();
    return false;
}

void set_shown(Node* node, bool shown) {
    if (auto* c = dynamic_cast<CanvasItem*>(node))
        c->set_visible(shown);
    else if (auto* l = dynamic_cast<CanvasLayer*>(node))
        l->set_visible(shown);
}

// Looks only among the node's direct children, so a player that belongs to a nested part is not
// taken for the menu's own.
AnimationPlayer* animation_player_of(Node* node) {
    return dynamic_cast<AnimationPlayer*>(node->find_child("AnimationPlayer", false));
}

String json_of(const Variant& v) { return JSON::stringify(v); }

}  // namespace

MenuManager::MenuManager() : GlobalSingleton(this) {
    set_name("MenuManager");
    // Keeps the manager processing while the tree is paused.
    set_process_mode(PROCESS_MODE_ALWAYS);
}

void MenuManager::_ready() {
    if (SceneTree* tree = get_tree()) tree->connect("go_back_requested", Callable(this, "_handle_back_button_pressed"));
}

// ---------------------------------------------------------------------------------------------
// Registration

void MenuManager::register_unfocus_button(BaseButton* button) {
    if (!button) return;
    unfocus_button = WeakRef<Node>(button);
    button->hide();
    button->connect("pressed", Callable(this, "_on_unfocus_button_pressed"));
}

// Binds the submenu and its groups to the press, so a single handler serves all submenu buttons.
// The groups are not recorded in group_names here; that happens when the submenu is first opened.
void MenuManager::register_submenu_button(BaseButton* button, Node* submenu, const Array& groups, bool is_default) {
    if (!button || !submenu) return;
    button->connect("pressed",
                    Callable(this, "open_submenu_ingroup").bind(Array{Variant(static_cast<Object*>(submenu)), groups}));
    set_shown(submenu, is_default);
    // Sets the look of the button without its signal, so registering a default submenu does not
    // start its handlers.
    button->set_pressed_no_signal(is_default);
    // Defaults are kept by node name, and group_holds_default compares names. Renaming the submenu
    // after this breaks the match.
    if (is_default) default_submenu[submenu->get_name()] = true;
    Logger::info("binded: button: %s, submenu: %s, groups: %s", button->get_path().str(), submenu->get_name(),
                 json_of(groups));
}

// Common part of both event registrations. The game logic must exist already; if it does not, the
// button stays unconnected and two errors are logged, so register after the game system is set up.
void MenuManager::wire_event_button(BaseButton* button, const EventButton& wiring, const char* handler) {
    if (!button || wiring.event.is_null()) return;
    GameSystem* gs = GameSystem::get();
    if (!gs || !gs->game_logic.get()) {
        Logger::error("no game logic yet");
        Logger::error("button connection failed: %s <-> %s", button->get_name(), wiring.event->event_name);
        return;
    }
    // The wiring is stored under the button's instance id and the signal carries only that id. The
    // handler looks the event, bag and context up again, and an id it does not find ends the press
    // quietly.
    event_buttons_[button->get_instance_id()] = wiring;
    button->connect("pressed", Callable(this, handler).bind(Array{int64_t(button->get_instance_id())}));
}

void MenuManager::register_event_button(BaseButton* button, const Ref<EventData>& event_data) {
    wire_event_button(button, EventButton{event_data, "", Dictionary()}, "_on_event_button");
}

// Hands the event to the game logic and then closes the open menus. The menus close even if the
// logic is gone by the time of the press.
void MenuManager::on_event_button(const Variant& button_id) {
    auto it = event_buttons_.find(ObjectID(button_id.to_int()));
    if (it == event_buttons_.end()) return;
    GameSystem* gs = GameSystem::get();
    if (GameLogic* logic = gs ? gs->game_logic.get() : nullptr)
        (void)logic->button_add_event(it->second.event, Dictionary());
    _on_unfocus_button_pressed();
}

// Unlike a plain event button, a press here does not add the event at once. It records the event
// with its context and opens the named bag.
void MenuManager::register_loadout_event_button(BaseButton* button, const Ref<EventData>& event_data,
                                                const String& bag_name, const Dictionary& event_context) {
    wire_event_button(button, EventButton{event_data, bag_name, event_context}, "_on_loadout_event_button");
}

void MenuManager::on_loadout_event_button(const Variant& button_id) {
    auto it = event_buttons_.find(ObjectID(button_id.to_int()));
    if (it == event_buttons_.end()) return;
    set_current_event_and_open_bag(it->second.event, it->second.context, it->second.bag_name);
}

// Main menus are kept by node name, so a second menu with the same name takes the place of the
// first.
void MenuManager::register_main_menu(Node* menu) {
    if (menu) main_menu[menu->get_name()] = Variant(static_cast<Object*>(menu));
}

// The toggle reads as "menus hidden": pressed hides them and released shows them.
// hide_main_menu_and_all and show_main_menu keep it in step when they are called from elsewhere.
void MenuManager::register_show_main_menu_button(BaseButton* button) {
    if (!button) return;
    show_main_menu_button = WeakRef<Node>(button);
    button->connect("toggled", Callable(this, "toggle_show_main"));
}

// lucky_scratch_card_panel must be set before this call; without it the button is not connected at
// all. The panel starts hidden.
void MenuManager::register_lucky_scratch_card_button(BaseButton* button) {
    Node* panel = lucky_scratch_card_panel.get();
    if (!button || !panel) return;
    button->connect("pressed", Callable(this, "_on_scratch_card_button"));
    set_shown(panel, false);
}

void MenuManager::on_scratch_card_button() {
    // The panel is fetched again at press time, as it may be gone since registration. Going
    // through luck_group closes the group's other members.
    if (Node* panel = lucky_scratch_card_panel.get()) open_submenu_ingroup(panel, Array{"luck_group"});
}

// ---------------------------------------------------------------------------------------------
// Menu visibility

void MenuManager::toggle_node_with_animation(Node* node, bool toggle) {
    if (!node || is_shown(node) == toggle) return;
    AnimationPlayer* player = animation_player_of(node);
    if (toggle) {
        // With an on_enable animation nothing here sets the visibility, so the animation itself
        // has to make the node visible. Without one the node is simply shown.
        if (player && player->has_animation("on_enable"))
            player->play("on_enable");
        else
            set_shown(node, true);
        return;
    }
    // A node's own close method goes before its on_disable animation, and plain hiding comes last.
    // In the first two cases the method or the animation has to do the hiding.
    if (node->has_method("close"))
        node->call("close");
    else if (player && player->has_animation("on_disable"))
        player->play("on_disable");
    else
        set_shown(node, false);
}

// Asks the scene tree on each call, so nodes that joined or left a group since the last one are
// counted correctly. Outside a tree the list is empty.
std::vector<Node*> MenuManager::group_members(const String& group) const {
    SceneTree* tree = get_tree();
    return tree ? tree->get_nodes_in_group(group) : std::vector<Node*>();
}

void MenuManager::add_group_name(const String& group) { group_names[group] = true; }

// A group with even one default submenu is a set of tabs in which something should stay open;
// hide_nodes_ingroup asks this before closing anything.
bool MenuManager::group_holds_default(const String& group) const {
    for (Node* n : group_members(group))
        if (default_submenu.has(n->get_name())) return true;
    return false;
}

// Closes the other members of each given group, opens the submenu and shows the unfocus button.
// With groups g1 and g2, everything in either one closes except the submenu itself. Default
// submenus are closed too; only hide_nodes_ingroup spares them.
void MenuManager::open_submenu_ingroup(Node* submenu, const Array& groups) {
    // Logs the groups recorded so far, before this call adds its own.
    Logger::info("opening submenu, groups: %s", json_of(group_names.keys()));
    for (const Variant& g : groups) {
        String group = g.to_string();
        for (Node* n : group_members(group))
            if (n != submenu) toggle_node_with_animation(n, false);
        // Recording the name is what lets hide_all_nodes find this group later. A repeated name
        // changes nothing, since the names are dictionary keys.
        add_group_name(group);
    }
    toggle_node_with_animation(submenu, true);
    if (Node* button = unfocus_button.get()) set_shown(button, true);
}

// Leaves a group with a default submenu entirely alone. If A is the default and B is open in the
// same group, B stays open, so the group is never left blank. The bool has no effect.
void MenuManager::hide_nodes_ingroup(const String& group_name, bool) {
    if (group_holds_default(group_name)) return;
    for (Node* n : group_members(group_name)) toggle_node_with_animation(n, false);
}

// Makes no exception for default submenus, so they close as well unless one of them is the
// excluded node. The bool has no effect.
void MenuManager::hide_nodes_ingroup_except(const String& group_name, Node* exclude_node, bool) {
    for (Node* n : group_members(group_name))
        if (n != exclude_node) toggle_node_with_animation(n, false);
}

// Reaches only groups that open_submenu_ingroup or add_group_name has recorded; a group never
// opened is not touched. The parent of the bags is hidden directly, without close methods or
// animations.
void MenuManager::hide_all_nodes() {
    if (Node* button = unfocus_button.get()) set_shown(button, false);
    for (const Variant& g : group_names.keys()) hide_nodes_ingroup(g.to_string());
    if (Node* bags = loadout_parent.get()) set_shown(bags, false);
}

void MenuManager::_on_unfocus_button_pressed() {
    hide_all_nodes();
    Logger::info("groups reg:%s", json_of(group_names.keys()));
}

void MenuManager::toggle_show_main(bool v) {
    if (v)
        hide_main_menu_and_all();
    else
        show_main_menu();
}

// Closes the submenus as well as the main menus. The toggle is set without its signal, because
// toggle_show_main listens to it and would call back into this method.
void MenuManager::hide_main_menu_and_all() {
    hide_all_nodes();
    for (const auto& [name, menu] : main_menu)
        if (Node* n = variant_as<Node>(menu)) set_shown(n, false);
    // The eye toggle shows the menus are hidden, so its next press brings them back.
    if (auto* eye = object_cast<BaseButton>(show_main_menu_button.get())) eye->set_pressed_no_signal(true);
}

void MenuManager::show_placement_ui() { hide_main_menu_and_all(); }

// Brings back the main menus only; submenus closed by hide_main_menu_and_all stay closed. The
// toggle is again set without its signal.
void MenuManager::show_main_menu() {
    for (const auto& [name, menu] : main_menu)
        if (Node* n = variant_as<Node>(menu)) set_shown(n, true);
    if (auto* eye = object_cast<BaseButton>(show_main_menu_button.get())) eye->set_pressed_no_signal(false);
}

// ---------------------------------------------------------------------------------------------
// Bags

void MenuManager::set_current_event_and_open_bag(const Ref<EventData>& event, const Dictionary& context,
                                                 const String& bag_name, int64_t warning_style) {
    // The event context is registered before the bag opens, so it is already current when the new
    // panel is built. Without a GameSystem the bag still opens, but with no event registered.
    if (GameSystem* gs = GameSystem::get()) gs->register_current_event_context(event, context, warning_style);
    open_bag_ui(bag_name);
}

// Makes a bag panel under parent, which must not be null. It returns null if the scene is not
// registered or cannot be made, so callers check before using the result.
Node* MenuManager::instance_loadout(Node* parent, const String& bag_name) {
    if (!SceneRegistry::exists(LoadoutUI::SCENE)) {
        Logger::warn("[MenuManager] no loadout panel yet; bag %s not opened", bag_name);
        return nullptr;
    }
    Node* panel = SceneRegistry::instantiate(LoadoutUI::SCENE);
    if (!panel) return nullptr;
    // The panel enters the tree before it is told its bag, so its nodes are in place when
    // set_bag_name runs.
    parent->add_child(panel);
    panel->call("set_bag_name", Array{bag_name});
    return panel;
}

// Uses node_parent when one is given and loadout_parent otherwise. loadout_parent is shown in both
// cases, and with neither available the request is logged and dropped.
void MenuManager::open_bag_ui(const String& bag_name, Node* node_parent) {
    Node* bags = loadout_parent.get();
    if (bags) set_shown(bags, true);
    if (!node_parent) node_parent = bags;
    if (!node_parent) {
        Logger::warn("[MenuManager] no parent for bags yet; bag %s not opened", bag_name);
        return;
    }
    set_shown(node_parent, true);
    instance_loadout(node_parent, bag_name);
}

// Opens a bag that reports to target_obj through the two named actions, for confirming and for
// cancelling. It works only under loadout_parent. The target is registered after the bag name is
// set, and the panel is returned so the caller can go on with it; null means no bag opened.
Node* MenuManager::open_bag_with_callback(const String& bag_name, Object* target_obj, const String& target_action,
                                          const String& cancel_action) {
    Node* bags = loadout_parent.get();
    if (!bags) {
        Logger::warn("[MenuManager] no parent for bags yet; bag %s not opened", bag_name);
        return nullptr;
    }
    set_shown(bags, true);
    Node* panel = instance_loadout(bags, bag_name);
    if (panel) panel->call("register_target", Array{Variant(target_obj), target_action, cancel_action});
    return panel;
}

// ---------------------------------------------------------------------------------------------
// Message boxes

Node* MenuManager::box_parent() {
    if (Node* parent = onetime_confirm_panel_parent.get()) return parent;
    // Before the main interface hands over its parent: a top layer of the current scene.
    SceneTree* tree = get_tree();
    if (!tree) return nullptr;
    Node* scene = tree->get_current_scene();
    if (!scene) scene = tree->get_root();
    if (Node* layer = scene->find_child(FALLBACK_BOX_LAYER, false)) return layer;
    auto* layer = new CanvasLayer();
    layer->set_name(FALLBACK_BOX_LAYER);
    layer->set_layer(FALLBACK_BOX_LAYER_INDEX);
    scene->add_child(layer);
    Logger::info("[MenuManager] message boxes go on a layer of their own until the interface starts");
    return layer;
}

// True while a visible box sits under the registered parent. Boxes waiting for deletion are passed
// over, since they stay children for a short time after closing. Boxes on the fallback layer are
// not counted.
bool MenuManager::box_showing() const {
    Node* parent = onetime_confirm_panel_parent.get();
    if (!parent) return false;
    for (Node* child : parent->get_children()) {
        auto* c = dynamic_cast<CanvasItem*>(child);
        if (c && c->is_visible() && !child->is_queued_for_deletion()) return true;
    }
    return false;
}

void MenuManager::open_box(const char* scene, const String& text, Object* target, const String& confirm,
                           const String& deny, const Dictionary& data) {
    Node* parent = box_parent();
    // The box is made only when there is a parent to hold it, so none is left without an owner. A
    // missing parent and a failed scene end in the same error, which keeps the text in the log.
    Node* box = parent ? SceneRegistry::instantiate(scene) : nullptr;
    if (!box) {
        Logger::error("[MenuManager] message box not shown: %s", text);
        return;
    }
    // Added first and filled second: show_confirm then runs on a box that is already in the tree.
    parent->add_child(box);
    box->call("show_confirm", Array{text, Variant(target), confirm, deny, data});
    // Boxes also open by themselves (incidents, invitations): a press already on its way is not theirs.
    PressGuard::cover(dynamic_cast<Control*>(box));
}

void MenuManager::show_onetime_confirm_panel(const String& confirm_text, Object* target_object,
                                             const String& confirm_action, const String& deny_action,
                                             const Dictionary& custom_data) {
    open_box(OnetimeConfirmPanel::SCENE, confirm_text, target_object, confirm_action, deny_action, custom_data);
}

void MenuManager::show_onetime_reward_confirm_panel(const String& confirm_text, Object* target_object,
                                                    const String& confirm_action, const String& deny_action,
                                                    const Dictionary& custom_data) {
    open_box(RewardConfirmPanel::SCENE, confirm_text, target_object, confirm_action, deny_action, custom_data);
}

// ---------------------------------------------------------------------------------------------
// Shortcuts

void MenuManager::show_hidden_panel(const String& path, const char* missing_line) {
    SceneTree* tree = get_tree();
    Node* scene = tree ? tree->get_current_scene() : nullptr;
    Node* panel = scene ? scene->get_node_or_null(path) : nullptr;
    if (!panel || is_shown(panel)) {
        Logger::info(missing_line);
        return;
    }
    set_shown(panel, true);
}

Node* MenuManager::crafting_panel() const {
    SceneTree* tree = get_tree();
    Node* scene = tree ? tree->get_current_scene() : nullptr;
    return scene ? scene->get_node_or_null("main_ui/CanvasLayer/ItemCrafting") : nullptr;
}

// The result tells the caller whether crafting can go ahead. Unlike show_hidden_panel, a panel
// that is already visible counts as success; only a missing one gives false.
bool MenuManager::_on_crafting_start() {
    Node* panel = crafting_panel();
    if (!panel) {
        Logger::warn("[MenuManager] no item crafting panel; the crafting bag is refused");
        return false;
    }
    set_shown(panel, true);
    return true;
}

namespace {
const char* const FOOD_CRAFTING_PATH = "main_ui/CanvasLayer/FoodCrafting";
}

Node* MenuManager::food_crafting_panel() const {
    SceneTree* tree = get_tree();
    Node* scene = tree ? tree->get_current_scene() : nullptr;
    return scene ? scene->get_node_or_null(FOOD_CRAFTING_PATH) : nullptr;
}

void MenuManager::show_food_crafting() {
    show_hidden_panel(FOOD_CRAFTING_PATH, "FoodCrafting panel not found or already visible.");
}

void MenuManager::show_eat_ui() {
    show_hidden_panel("main_ui/CanvasLayer/UiFood", "UiFood panel not found or already visible.");
}

// The method is looked up by name, so a panel that does not offer it is passed over quietly.
void MenuManager::update_job_ui() {
    Node* panel = job_choice_panel.get();
    if (panel && panel->has_method("update_job_list_ui")) panel->call("update_job_list_ui");
}

void MenuManager::open_house_rental_panel() {
    Node* feature = house_rental_feature.get();
    // A node queued for deletion still exists for a while, so that state is tested as well as null
    // before the call. close_house_rental_panel does the same.
    if (feature && !feature->is_queued_for_deletion() && feature->has_method("open_panel")) feature->call("open_panel");
}

void MenuManager::close_house_rental_panel() {
    Node* feature = house_rental_feature.get();
    if (feature && !feature->is_queued_for_deletion() && feature->has_method("close_panel"))
        feature->call("close_panel");
}

// ---------------------------------------------------------------------------------------------
// Back request

bool MenuManager::in_world_with_save_slot() const {
    SceneTree* tree = get_tree();
    Node* scene = tree ? tree->get_current_scene() : nullptr;
    SavingManager* saving = SavingManager::get();
    return scene && saving && scene->get_name() == "World" && saving->save_slot != "tutorial";
}

// The first request warns and opens a window of quit_toast_duration seconds; a second one inside
// it quits. Once the window has run out, the next request counts as a first one again.
void MenuManager::_handle_back_button_pressed() {
    SceneTree* tree = get_tree();
    if (!tree) return;
    if (ready_to_quit) {
        // Quitting keeps the play since the last save: ask for one; the writer is flushed at exit.
        if (in_world_with_save_slot()) {
            Logger::info("[MenuManager] back pressed twice: saving, then quitting");
            SavingManager::get()->save_game();
        }
        tree->quit(0);
        return;
    }
    ready_to_quit = true;
    if (ToastManager* toasts = ToastManager::get()) toasts->show_toast("MOBILE_QUIT_WARNING", quit_toast_duration);
    // Numbers each window so that an old timer cannot end a newer one. If ready_to_quit was
    // cleared early and a new request opened window 2, the timer of window 1 finds 2 instead of 1
    // and leaves the flag set.
    const uint64_t window = ++quit_window_;
    // The flags let the timer run while the tree is paused and ignore the time scale, so the
    // window lasts as long in real time as the toast asks.
    Ref<SceneTreeTimer> timer = tree->create_timer(quit_toast_duration, true, false, true);
    timer->connect("timeout", Callable(
                                  [this_id = get_instance_id(), window](const Array&) {
                                      // The manager is found again by its id instead of through a
                                      // kept pointer. If it is gone when the timer fires, the
                                      // lookup gives null and nothing happens.
                                      auto* self = dynamic_cast<MenuManager*>(ObjectDB::get_instance(this_id));
                                      if (self && self->quit_window_ == window) self->_on_quit_timeout();
                                  },
                                  this));
}

void MenuManager::_on_quit_timeout() { ready_to_quit = false; }

// ---------------------------------------------------------------------------------------------

void MenuManager::bind_members(ClassBinder& b) {
    b.property("unfocus_button", &MenuManager::unfocus_button, PROPERTY_NONE);
    b.property("warning_panel", &MenuManager::warning_panel, PROPERTY_NONE);
    b.property("confirm_panel", &MenuManager::confirm_panel, PROPERTY_NONE);
    b.property("confirm_panel2", &MenuManager::confirm_panel2, PROPERTY_NONE);
    b.property("confirm_panel3", &MenuManager::confirm_panel3, PROPERTY_NONE);
    b.property("show_main_menu_button", &MenuManager::show_main_menu_button, PROPERTY_NONE);
    b.property("lucky_scratch_card_panel", &MenuManager::lucky_scratch_card_panel, PROPERTY_NONE);
    b.property("ui_store", &MenuManager::ui_store, PROPERTY_NONE);
    b.property("loadout_parent", &MenuManager::loadout_parent, PROPERTY_NONE);
    b.property("onetime_confirm_panel_parent", &MenuManager::onetime_confirm_panel_parent, PROPERTY_NONE);
    b.property("custom_preview_parent", &MenuManager::custom_preview_parent, PROPERTY_NONE);
    b.property("change_skin_panel", &MenuManager::change_skin_panel, PROPERTY_NONE);
    b.property("make_new_friends_panel", &MenuManager::make_new_friends_panel, PROPERTY_NONE);
    b.property("marquee_scroll_container", &MenuManager::marquee_scroll_container, PROPERTY_NONE);
    b.property("sleep_button", &MenuManager::sleep_button, PROPERTY_NONE);
    b.property("ds_map", &MenuManager::ds_map, PROPERTY_NONE);
    b.property("watch_tv_button", &MenuManager::watch_tv_button, PROPERTY_NONE);
    b.property("watch_tv_panel", &MenuManager::watch_tv_panel, PROPERTY_NONE);
    b.property("play_game_button", &MenuManager::play_game_button, PROPERTY_NONE);
    b.property("relationship_panel", &MenuManager::relationship_panel, PROPERTY_NONE);
    b.property("job_choice_panel", &MenuManager::job_choice_panel, PROPERTY_NONE);
    b.property("house_rental_feature", &MenuManager::house_rental_feature, PROPERTY_NONE);
    b.property("my_company_panel", &MenuManager::my_company_panel, PROPERTY_NONE);
    b.property("start_company_entrance", &MenuManager::start_company_entrance, PROPERTY_NONE);
    b.property("recruitment_panel", &MenuManager::recruitment_panel, PROPERTY_NONE);
    b.property("group_names", &MenuManager::group_names, PROPERTY_NONE);
    b.property("default_submenu", &MenuManager::default_submenu, PROPERTY_NONE);
    b.property("main_menu", &MenuManager::main_menu, PROPERTY_NONE);
    b.property("travel_menus", &MenuManager::travel_menus, PROPERTY_NONE);
    b.property("quit_toast_duration", &MenuManager::quit_toast_duration, PROPERTY_NONE);
    b.property("ready_to_quit", &MenuManager::ready_to_quit, PROPERTY_NONE);

    b.method("register_unfocus_button", &MenuManager::register_unfocus_button);
    b.method("register_submenu_button", &MenuManager::register_submenu_button);
    b.method("register_event_button", &MenuManager::register_event_button);
    b.method("register_loadout_event_button", &MenuManager::register_loadout_event_button);
    b.method("register_main_menu", &MenuManager::register_main_menu);
    b.method("register_show_main_menu_button", &MenuManager::register_show_main_menu_button);
    b.method("register_lucky_scratch_card_button", &MenuManager::register_lucky_scratch_card_button);
    b.method("toggle_node_with_animation", &MenuManager::toggle_node_with_animation);
    b.method("open_submenu_ingroup", &MenuManager::open_submenu_ingroup);
    b.method("hide_nodes_ingroup", &MenuManager::hide_nodes_ingroup);
    b.method("hide_nodes_ingroup_except", &MenuManager::hide_nodes_ingroup_except);
    b.method("hide_all_nodes", &MenuManager::hide_all_nodes);
    b.method("_on_unfocus_button_pressed", &MenuManager::_on_unfocus_button_pressed);
    b.method("toggle_show_main", &MenuManager::toggle_show_main);
    b.method("hide_main_menu_and_all", &MenuManager::hide_main_menu_and_all);
    b.method("show_placement_ui", &MenuManager::show_placement_ui);
    b.method("show_main_menu", &MenuManager::show_main_menu);
    b.method("set_current_event_and_open_bag", &MenuManager::set_current_event_and_open_bag);
    b.method("open_bag_ui", &MenuManager::open_bag_ui);
    b.method("open_bag_with_callback", &MenuManager::open_bag_with_callback);
    b.method("show_onetime_confirm_panel", &MenuManager::show_onetime_confirm_panel);
    b.method("show_onetime_reward_confirm_panel", &MenuManager::show_onetime_reward_confirm_panel);
    b.method("_on_crafting_start", &MenuManager::_on_crafting_start);
    b.method("show_food_crafting", &MenuManager::show_food_crafting);
    b.method("show_eat_ui", &MenuManager::show_eat_ui);
    b.method("update_job_ui", &MenuManager::update_job_ui);
    b.method("open_house_rental_panel", &MenuManager::open_house_rental_panel);
    b.method("close_house_rental_panel", &MenuManager::close_house_rental_panel);
    b.method("_handle_back_button_pressed", &MenuManager::_handle_back_button_pressed);
    b.method("_on_quit_timeout", &MenuManager::_on_quit_timeout);
    // These three are bound with a leading underscore that the C++ names lack. The connections use
    // the bound form, for example "_on_event_button".
    b.method("_on_event_button", &MenuManager::on_event_button);
    b.method("_on_loadout_event_button", &MenuManager::on_loadout_event_button);
    b.method("_on_scratch_card_button", &MenuManager::on_scratch_card_button);
}

REGISTER_CLASS(MenuManager);
