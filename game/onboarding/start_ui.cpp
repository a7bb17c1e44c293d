/*
 * Runs the opening of a new game, from choosing a look to the guide book. Three saved flags hold
 * the progress: init_data reads two of them to decide between showing the choices, forcing the
 * first rental or staying hidden, and it runs from _ready and again after each load. Start hands
 * the choices over, saves and begins the forced rental, which pauses the game and waits for the
 * map's purchase signal. That signal starts the welcome coroutine, which resumes the game, moves
 * the player in, gives the gifts and waits for the video guide before opening the book. The
 * factory at the end builds the widgets under the names that the lookups use.
 */
#include "game/onboarding/start_ui.h"

#include "engine/runtime/skeleton_sprite.h"
#include "engine/scene/scene_registry.h"
#include "engine/scene/scene_tree.h"
#include "engine/ui/box_container.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "engine/ui/panel.h"
#include "engine/ui/panel_container.h"
#include "game/characters/change_skin_panel.h"
#include "game/characters/player_skeleton.h"
#include "game/houses/house_manager.h"
#include "game/houses/ui_map/ui_map.h"
#include "game/interface/game_theme.h"
#include "game/interface/menu_manager.h"
#include "game/interface/widget_layout.h"
#include "game/items/item_manager.h"
#include "game/onboarding/difficulty_button.h"
#include "game/onboarding/eye_color_button.h"
#include "game/onboarding/guide_visiting.h"
#include "game/onboarding/video_guide.h"
#include "game/simulation/game_system.h"
#include "game/simulation/menu/difficulty_system.h"
#include "game/simulation/saving/saving_manager.h"
#include "game/simulation/services/config_utils.h"
#include "game/simulation/services/logger.h"

using widget_layout::part;
using widget_layout::unique;

REGISTER_CLASS(StartUI);

namespace {

// The order is shared with the fields and defaults arrays in load_save_data, which are paired with
// this one by index. The strings must also match the keys that get_save_data writes.
const char* SAVE_FLAGS[] = {"new_save_data", "is_first_rental_house_completed", "is_video_guide_completed"};

// The eye-colour skins the overlay offers, the first being the looks' own.
const char* EYE_COLORS[] = {"ChuShiskin/eye", "ChuShiskin/eye_blue", "ChuShiskin/eye_green", "ChuShiskin/eye_amber"};
// press_slot_difficulty falls back to "normal", so that name has to stay in this list for a button
// to start pressed.
const char* DIFFICULTIES[] = {"easy", "normal", "hard"};

DifficultySystem* difficulty_system() {
    // Gives null both without a game system and when the object there is of another type, so each
    // caller checks the result.
    GameSystem* gs = GameSystem::get();
    return gs ? object_cast<DifficultySystem>(gs->difficulty_system.get()) : nullptr;
}

// A node made by a scene factory that never entered the tree.
void free_unused(Node* node) { delete node; }

CanvasLayer* add_overlay_layer(Node* scene, const char* name) {
    auto* layer = new CanvasLayer();
    layer->set_name(name);
    // Index 100 puts the guides above this overlay's own layer, 95. The always-on process mode
    // lets them run while the tree is paused. The scene owns the layer once it is added, so
    // callers keep a weak reference for later.
    layer->set_layer(StartUI::GUIDE_LAYER_INDEX);
    layer->set_process_mode(Node::PROCESS_MODE_ALWAYS);
    scene->add_child(layer);
    return layer;
}

}  // namespace

StartUI::StartUI() {
    set_name("start_ui");
    set_layer(LAYER);
    // Choosing happens over the paused game.
    set_process_mode(PROCESS_MODE_ALWAYS);
    // The two looks differ in the head alone; the body, clothes and eyes start the same.
    looks[0] = look_with_head("ChuShiskin/Man_tou");
    looks[1] = look_with_head("ChuShiskin/Women_tou");
}

Dictionary StartUI::look_with_head(const String& head) {
    // The empty part2 and part3 are written out rather than left off, so the wardrobe receives
    // every key. The preview skips them.
    return Dictionary{{"base_skin", "ChuShiskin/Man_ChuShiskin"},
                      {"part1", head},
                      {"part2", ""},
                      {"part3", ""},
                      {"part4", "ChuShiskin/Cloth_ChuShiskin"},
                      {"part5", "ChuShiskin/Pants_ChuShiskin"},
                      {"part6", "ChuShiskin/Shoes_ChuShiskin"},
                      {"part_eye", "ChuShiskin/eye"},
                      {"only_hair", false},
                      {"extra_skins", Array()}};
}

const std::vector<std::pair<const char*, int64_t>>& StartUI::gifts() {
    // give_gifts walks this list twice, first to add the items and then to build the panel's rows,
    // so both follow this order.
    static const std::vector<std::pair<const char*, int64_t>> list = {
        {"WP221", 12}, {"WP186", 10}, {"WP104", 10}, {"WP275", 1}, {"WP259", 1}};
    return list;
}

SkeletonSprite* StartUI::preview(int look) const {
    // Look numbers start at 0 and sprite names at 1. Any number other than 0 gives the second
    // sprite.
    return unique<SkeletonSprite>(this, look == 0 ? "start_skin1" : "start_skin2");
}

void StartUI::compose_preview(SkeletonSprite* sprite, const Dictionary& look) {
    if (!sprite || sprite->get_skeleton_data().is_null()) return;
    // Comes before compose_skin, which looks the parts up by name in the same skeleton data.
    ChangeSkinPanel::install_skins(sprite->get_skeleton_data());
    Array names;
    // The key order is the composition order. An untouched starting look yields six names:
    // base_skin, part1, part4, part5, part6 and part_eye.
    for (const char* key : {"base_skin", "part1", "part2", "part3", "part4", "part5", "part6", "part_eye"}) {
        const String name = look.get(key, "").to_string();
        if (!name.empty()) names.push_back(name);
    }
    sprite->set_skin(sprite->compose_skin(ChangeSkinPanel::CUSTOM_SKIN, names));
    // The slots still hold attachments from the previous skin, so they are reset for the new one
    // to show.
    sprite->set_slots_to_setup_pose();
}

void StartUI::_ready() {
    if (auto* start = unique<BaseButton>(this, "StartButton"))
        start->connect("pressed", Callable(this, "_on_start_button_pressed"));
    if (auto* one = unique<BaseButton>(this, "Skin1Button")) {
        // The initial state is set without a signal and before connecting, so building the overlay
        // does not count as a choice.
        one->set_pressed_no_signal(selected_look == 0);
        one->connect("toggled", Callable(this, "_on_skin_1_button_toggled"));
    }
    if (auto* two = unique<BaseButton>(this, "Skin2Button")) {
        two->set_pressed_no_signal(selected_look == 1);
        two->connect("toggled", Callable(this, "_on_skin_2_button_toggled"));
    }
    // The button's own difficulty is bound behind the signal's bool, which lets a single handler
    // serve the whole row and still know which button changed.
    if (Node* row = get_node_or_null(NodePath("%DifficultyButtons")))
        for (Node* child : row->get_children())
            if (auto* button = dynamic_cast<DifficultyButton*>(child))
                button->connect("toggled",
                                Callable(this, "_on_difficulty_button_toggled").bind(Array{button->difficulty}));
    // Stays last so that the buttons are connected before the overlay can be shown.
    init_data();
}

void StartUI::init_data() {
    SceneTree* tree = get_tree();
    // Start has not been pressed in this save, so the rental check below is not reached;
    // _on_start_button_pressed makes that check itself later.
    if (new_save_data) {
        show();
        if (tree) tree->set_paused(true);
        show_choices();
        return;
    }
    hide();
    // Clears the pause that an earlier run may have set, for example when _ready showed the
    // overlay and a load then says the game was started. If the rental is still open,
    // begin_forced_rental pauses again at once.
    if (tree) tree->set_paused(false);
    if (!is_first_rental_house_completed) begin_forced_rental();
}

void StartUI::show_choices() {
    for (int i = 0; i < 2; ++i) {
        SkeletonSprite* sprite = preview(i);
        if (!sprite) continue;
        compose_preview(sprite, looks[i]);
        // An animation missing from the skeleton is skipped, and the figure still shows its
        // composed look.
        if (!animation_name.empty() && sprite->has_animation(animation_name)) {
            // The empty animation takes track 0 first and the looping one is queued behind it, so
            // the figure eases into motion over 0.1 seconds.
            sprite->set_empty_animation(0, 0.1);
            sprite->add_animation(animation_name, true, 0.0, 0);
        }
    }
    if (Node* row = get_node_or_null(NodePath("%eye_color_parent"))) {
        const Callable on_color(this, "_on_eye_color_selected");
        for (Node* child : row->get_children()) {
            auto* button = dynamic_cast<EyeColorButton*>(child);
            if (!button) continue;
            // This method can run again after a load. Without the check the same handler would be
            // connected a second time.
            if (!button->is_connected("on_color_selected", on_color)) button->connect("on_color_selected", on_color);
            // The pressed colour follows the selected look's data, set silently so that it does
            // not recompose the previews.
            button->set_pressed_no_signal(button->eye_color_name == looks[selected_look].get("part_eye", "").to_string());
        }
    }
    press_slot_difficulty();
}

// The slot's difficulty ("normal" when none) starts pressed, without applying it again.
void StartUI::press_slot_difficulty() {
    DifficultySystem* difficulty = difficulty_system();
    String current = difficulty ? difficulty->current_difficulty : String();
    // Covers both a missing difficulty system and one with no difficulty chosen yet.
    if (current.empty()) current = "normal";
    if (Node* row = get_node_or_null(NodePath("%DifficultyButtons")))
        for (Node* child : row->get_children())
            if (auto* button = dynamic_cast<DifficultyButton*>(child))
                button->set_pressed_no_signal(button->difficulty == current);
}

// ---- choices ------------------------------------------------------------------------------------

void StartUI::_on_skin_1_button_toggled(bool on) {
    // The two look buttons share a group, so the one being released reports false. Ignoring that
    // leaves the choice to the button being pressed.
    if (on) selected_look = 0;
}

void StartUI::_on_skin_2_button_toggled(bool on) {
    if (on) selected_look = 1;
}

void StartUI::_on_eye_color_selected(const String& eye) {
    // The colour goes into both looks, not just the selected one, so switching figures afterwards
    // keeps it.
    for (int i = 0; i < 2; ++i) {
        looks[i]["part_eye"] = eye;
        compose_preview(preview(i), looks[i]);
    }
}

void StartUI::_on_difficulty_button_toggled(bool on, const String& difficulty) {
    // The button being released also ends up here with its own difficulty, and must not apply it.
    if (!on) return;
    DifficultySystem* system = difficulty_system();
    if (!system) return;
    // Set before load_current_difficulty, which takes no argument. The choice applies at once, but
    // is written to the config when Start is pressed.
    system->current_difficulty = difficulty;
    system->load_current_difficulty();
}

void StartUI::_on_start_button_pressed() {
    SceneTree* tree = get_tree();
    if (tree) tree->set_paused(false);
    MenuManager* menus = MenuManager::get();
    if (auto* wardrobe = menus ? object_cast<ChangeSkinPanel>(menus->change_skin_panel.get()) : nullptr) {
        // A deep copy, so later changes in the wardrobe, including those to the nested extra_skins
        // array, do not reach the overlay's own look.
        const Dictionary look = looks[selected_look].duplicate(true);
        wardrobe->current_skin_data = look;
        wardrobe->sync_start_skin();
        // The library is read before its head list is replaced, so the other parts keep theirs.
        (void)wardrobe->part_skins("part1");
        wardrobe->skin_lib["part1"] = Array{look.get("part1", "")};
        // The head list now has a single entry, the chosen head, so index 0 is the one that
        // matches it.
        wardrobe->current_skin_index["part1"] = int64_t(0);
    }
    // Cleared before save_game, because get_save_data reads the flag. Saved the other way round,
    // the record would still say that the game was not started.
    new_save_data = false;
    if (DifficultySystem* difficulty = difficulty_system()) difficulty->save_current_difficulty_to_config();
    if (SavingManager* saving = SavingManager::get()) saving->save_game();
    hide();
    // A player who has already bought the first rental goes straight into the running game.
    if (!is_first_rental_house_completed) begin_forced_rental();
}

// ---- forced first rental ----------------------------------------------------------------------

UIMap* StartUI::find_map() {
    // The weak reference gives null once the map is gone, and the search then starts afresh.
    if (UIMap* cached = map_.get()) return cached;
    SceneTree* tree = get_tree();
    if (!tree) return nullptr;
    // The city map itself: the date map is a UIMap too and shares its group.
    for (Node* node : tree->get_nodes_in_group(UIMap::GROUP))
        if (node->get_class() == UIMap::class_info_static().name)
            if (auto* map = dynamic_cast<UIMap*>(node)) {
                map_ = WeakRef<UIMap>(map);
                return map;
            }
    // A failed search is not remembered, so the deferred retry looks through the group again.
    return nullptr;
}

bool StartUI::enter_forced_rental() {
    UIMap* map = find_map();
    if (!map) return false;
    // This can run several times for one map, from a load, from Start or from the retry. The check
    // keeps a purchase from being reported more than once, and connecting comes before the mode is
    // entered so that no purchase is missed.
    const Callable on_purchase(this, "_on_first_rental_house_purchased");
    if (!map->is_connected(UIMap::FIRST_RENTAL_HOUSE_PURCHASED, on_purchase))
        map->connect(UIMap::FIRST_RENTAL_HOUSE_PURCHASED, on_purchase);
    map->enter_forced_first_rental_mode();
    return true;
}

void StartUI::begin_forced_rental() {
    // Pausing comes first and does not depend on the map, so the world already stands still while
    // a retry is waiting.
    if (SceneTree* tree = get_tree()) tree->set_paused(true);
    if (enter_forced_rental()) return;
    Logger::warn("[StartUI] UIMap not found, scheduling one deferred retry for forced rental flow.");
    // A second call in the same frame still tries the map, but does not queue another retry.
    if (retry_pending_) return;
    retry_pending_ = true;
    // Deferred to the end of the frame, which gives a map that enters the tree later in this frame
    // time to join its group.
    call_deferred("_retry_forced_rental");
}

void StartUI::_retry_forced_rental() {
    // Cleared before the attempt, so that a later begin_forced_rental can queue a retry of its
    // own.
    retry_pending_ = false;
    if (!enter_forced_rental())
        Logger::warn("[StartUI] UIMap deferred retry failed, forced rental flow is still pending.");
}

void StartUI::_on_first_rental_house_purchased(const String& item_id) { start_task(this, welcome(item_id)); }

// The id is taken by value because the coroutine uses it after waiting, when the signal's argument
// may no longer exist.
Task StartUI::welcome(String item_id) {
    // The purchase signal stays connected, so later house purchases arrive here too and end at
    // this line.
    if (is_first_rental_house_completed) co_return;
    ItemManager* items = ItemManager::get();
    Ref<Item> item = items ? items->get_item_ref(item_id) : Ref<Item>();
    if (item.is_null()) {
        Logger::warn("[StartUI] Purchased house item not found: %s", item_id);
        co_return;
    }
    // Another kind of house leaves the flag unset, so the flow goes on waiting for a rental flat.
    if (item->sub_category_id != RENTAL_SUB_CATEGORY) co_return;
    // Set before the first wait. A second purchase signal during the move-in then stops at the
    // check above instead of giving the gifts twice.
    is_first_rental_house_completed = true;
    if (SceneTree* tree = get_tree()) tree->set_paused(false);
    emit("first_rental_init_ready", item_id);

    bool applied = false;
    // Without a house manager applied stays false and takes the same error branch as a failed
    // move, with no gifts given.
    if (HouseManager* houses = HouseManager::get()) applied = co_await houses->apply_house_async(item_id);
    if (applied) {
        Logger::info("[StartUI] First rental house applied successfully: %s", item_id);
        give_gifts();
    } else {
        Logger::error("[StartUI] Failed to apply first rental house: %s", item_id);
    }
    // Looked up again after the wait, since the map may have gone in the meantime. It is hidden
    // whether or not the move worked.
    if (UIMap* map = find_map()) map->hide();
    // The book opens after the video guide has closed, so the two are not on screen together.
    if (!is_video_guide_completed) co_await show_video_guide();
    open_guide_book();
    // Nothing waits for the book, so this save happens while it is still open.
    if (SavingManager* saving = SavingManager::get()) saving->save_game();
}

void StartUI::give_gifts() {
    ItemManager* items = ItemManager::get();
    if (!items) {
        Logger::error("[StartUI] Failed to add gift items");
        return;
    }
    // The first item that cannot be added ends the method, so the reward panel does not open.
    for (const auto& [id, amount] : gifts())
        if (!items->add_item(id, amount)) {
            Logger::error("[StartUI] Failed to add gift items");
            return;
        }
    Array rows;
    for (const auto& [id, amount] : gifts()) {
        Ref<Item> item = items->get_item_ref(id);
        // An id without an item record loses its row in the panel, and the others are still
        // listed.
        if (item.is_null()) continue;
        rows.push_back(Dictionary{{"icon", item->image}, {"name", item->display_name()}, {"amount", amount}});
    }
    if (MenuManager* menus = MenuManager::get())
        menus->show_onetime_reward_confirm_panel(
            "", nullptr, "", "",
            Dictionary{{"title", "RECEIVE_GIFT_TITLE"}, {"show_text", "NPC_Neighbor_Gift"}, {"show_item", rows}});
}

// ---- video guide and guide book ---------------------------------------------------------------

Task StartUI::show_video_guide() {
    // Kept as a plain Node pointer beside the cast one, so that a scene of another type can still
    // be freed below.
    Node* made = SceneRegistry::exists(VideoGuide::SCENE) ? SceneRegistry::instantiate(VideoGuide::SCENE) : nullptr;
    auto* guide = dynamic_cast<VideoGuide*>(made);
    SceneTree* tree = get_tree();
    Node* scene = tree ? tree->get_current_scene() : nullptr;
    // With nothing to play or nowhere to put it, the node is deleted here because no parent owns
    // it; deleting null does nothing. The completed flag stays as it was, and welcome goes on to
    // the book.
    if (!guide || guide->video_streams.empty() || !scene) {
        free_unused(made);
        co_return;
    }
    // Read from the settings rather than the save, under a section without a slot. Closing the
    // guide in one save therefore makes it skippable in the next.
    guide->skippable = ConfigUtils::get_setting(VIDEO_GUIDE_SECTION, EVER_COMPLETED_KEY, false).to_bool();
    CanvasLayer* layer = add_overlay_layer(scene, VIDEO_GUIDE_LAYER);
    const WeakRef<CanvasLayer> layer_ref(layer);
    tree->set_paused(true);
    guide->set_anchors_and_offsets_preset(Control::PRESET_FULL_RECT);
    guide->set_process_mode(PROCESS_MODE_ALWAYS);
    // A guide with nothing to play closes as it enters: the flag catches that.
    video_guide_closed_ = false;
    guide->connect("closed", Callable(this, "_on_video_guide_closed"));
    layer->add_child(guide);
    guide->show();
    // If the guide closed while being added or shown, its signal has already gone by, and waiting
    // for it here would hold up welcome for good.
    if (!video_guide_closed_) co_await signal(guide, "closed");
    // The flag belongs to this save and the setting to all of them. Both are set before save_game
    // so that the record includes the flag.
    is_video_guide_completed = true;
    ConfigUtils::set_setting(VIDEO_GUIDE_SECTION, EVER_COMPLETED_KEY, true);
    if (SavingManager* saving = SavingManager::get()) saving->save_game();
    // The scene may have been torn down during the wait, hence the weak reference. Freeing the
    // layer takes the guide, its child, with it.
    if (CanvasLayer* open = layer_ref.get()) open->queue_free();
    if (SceneTree* now = get_tree()) now->set_paused(false);
}

void StartUI::_on_video_guide_closed() { video_guide_closed_ = true; }

void StartUI::open_guide_book() {
    Node* made = SceneRegistry::exists(GuideVisiting::SCENE) ? SceneRegistry::instantiate(GuideVisiting::SCENE) : nullptr;
    // Any Control will do as the viewer; nothing here needs the concrete type.
    auto* viewer = dynamic_cast<Control*>(made);
    SceneTree* tree = get_tree();
    Node* scene = tree ? tree->get_current_scene() : nullptr;
    if (!viewer || !scene) {
        free_unused(made);
        return;
    }
    CanvasLayer* layer = add_overlay_layer(scene, GUIDE_VISITING_LAYER);
    viewer->set_anchors_and_offsets_preset(Control::PRESET_FULL_RECT);
    layer->add_child(viewer);
    // After adding: entering the world sets the viewer to run only while paused, and the game
    // runs here, so before this it would take no input and never load its pages.
    viewer->set_process_mode(PROCESS_MODE_ALWAYS);
    viewer->show();
    // The callback holds a weak reference and not the pointer, so a close that arrives after the
    // layer is gone does nothing.
    const WeakRef<CanvasLayer> layer_ref(layer);
    viewer->connect("closed", Callable([layer_ref](const Array&) -> Variant {
                                           if (CanvasLayer* open = layer_ref.get()) open->queue_free();
                                           return Variant();
                                       },
                                       this));
}

// ---- saving -----------------------------------------------------------------------------------

Dictionary StartUI::get_save_data() const {
    // The look, eye colour and difficulty are not part of this record; Start hands them to the
    // wardrobe and the difficulty system.
    return Dictionary{{"self", get_path().str()},
                      {"new_save_data", new_save_data},
                      {"is_first_rental_house_completed", is_first_rental_house_completed},
                      {"is_video_guide_completed", is_video_guide_completed}};
}

void StartUI::load_save_data(const Dictionary& data) {
    bool* fields[] = {&new_save_data, &is_first_rental_house_completed, &is_video_guide_completed};
    // These repeat the initial values in the class, so a record without flags behaves like a new
    // game.
    const bool defaults[] = {true, false, false};
    for (size_t i = 0; i < 3; ++i) {
        const Variant value = data.get(SAVE_FLAGS[i], Variant());
        // No conversion is attempted: a stored number 0 is reported and new_save_data becomes
        // true, which shows the overlay. A record holding just new_save_data = false sets the
        // other two to false without a warning, and the rental is then forced.
        if (value.get_type() == Variant::BOOL) {
            *fields[i] = value.to_bool();
            continue;
        }
        if (!value.is_nil())
            Logger::warn("[StartUI] saved %s is not a boolean (%s); the overlay takes its default", SAVE_FLAGS[i], value);
        *fields[i] = defaults[i];
    }
    // Runs after the loop because init_data looks at two flags together and would otherwise act on
    // a half-loaded state.
    init_data();
}

void StartUI::bind_members(ClassBinder& b) {
    b.property("new_save_data", &StartUI::new_save_data);
    b.property("is_first_rental_house_completed", &StartUI::is_first_rental_house_completed);
    b.property("is_video_guide_completed", &StartUI::is_video_guide_completed);
    b.property("animation_name", &StartUI::animation_name);
    // The handler names must match the strings used in Callable and call_deferred throughout this
    // class.
    b.method("init_data", &StartUI::init_data);
    b.method("get_save_data", &StartUI::get_save_data);
    b.method("load_save_data", &StartUI::load_save_data);
    b.method("_on_start_button_pressed", &StartUI::_on_start_button_pressed);
    b.method("_on_skin_1_button_toggled", &StartUI::_on_skin_1_button_toggled);
    b.method("_on_skin_2_button_toggled", &StartUI::_on_skin_2_button_toggled);
    b.method("_on_eye_color_selected", &StartUI::_on_eye_color_selected);
    b.method("_on_difficulty_button_toggled", &StartUI::_on_difficulty_button_toggled);
    b.method("_on_first_rental_house_purchased", &StartUI::_on_first_rental_house_purchased);
    b.method("_retry_forced_rental", &StartUI::_retry_forced_rental);
    b.method("_on_video_guide_closed", &StartUI::_on_video_guide_closed);
    b.signal("first_rental_init_ready");
}

namespace {

void add_look(Node* body, int i, const Ref<ButtonGroup>& group, StartUI* ui) {
    // Numbers the parts from 1, which gives "start_skin1" and "Skin1Button", the names that
    // preview and _ready look up.
    const String n = std::to_string(i + 1);
    auto* column = part(body, new VBoxContainer(), "Look" + n, ui);
    column->add_theme_constant_override("separation", 8);
    auto* frame = part(column, new PanelContainer(), "Frame" + n, ui);
    frame->set_theme_type_variation(GameTheme::CARD);
    auto* stage = part(frame, new Control(), "Stage" + n, ui);
    stage->set_custom_minimum_size({220, 290});
    stage->set_mouse_filter(Control::MOUSE_FILTER_IGNORE);
    auto* sprite = part(stage, new SkeletonSprite(), "start_skin" + n, ui, true);
    sprite->set_skeleton_data(PlayerSkeleton::build());
    // x is half of the stage's 220 width, and y leaves 18 of its 290 height below the sprite's
    // origin.
    sprite->set_position({110, 272});
    sprite->set_scale({2.3, 2.3});
    auto* toggle = part(column, new Button("START_UI_LOOK_" + n), "Skin" + n + "Button", ui, true);
    toggle->set_toggle_mode(true);
    // Both looks get the same group, so pressing one releases the other.
    toggle->set_button_group(group);
    toggle->set_theme_type_variation(GameTheme::PICK_TILE);
    toggle->set_custom_minimum_size({220, 48});
    toggle->set_default_cursor_shape(CURSOR_POINTING_HAND);
}

Label* heading(Node* parent, const String& name, const String& key, Node* owner) {
    auto* label = part(parent, new Label(key), name, owner);
    label->set_theme_type_variation(GameTheme::ACCENT_TEXT);
    return label;
}

Node* make_start_ui() {
    auto* ui = new StartUI();
    // The overlay is a canvas layer and has no rectangle to anchor, so a full-size control inside
    // it carries the layout.
    auto* root = part(ui, new Control(), "Root", ui);
    root->set_anchors_and_offsets_preset(Control::PRESET_FULL_RECT);
    PanelContainer* box = widget_layout::modal_frame(root, "Box", ui);
    auto* column = part(box, new VBoxContainer(), "Column", ui);
    column->add_theme_constant_override("separation", 14);
    auto* title = part(column, new Label("START_UI_TITLE"), "Title", ui);
    title->set_theme_type_variation(GameTheme::TITLE);
    title->set_horizontal_alignment(HORIZONTAL_ALIGNMENT_CENTER);

    auto* body = part(column, new HBoxContainer(), "Body", ui);
    body->add_theme_constant_override("separation", 24);
    const Ref<ButtonGroup> looks = Ref<ButtonGroup>::make();
    for (int i = 0; i < 2; ++i) add_look(body, i, looks, ui);

    auto* options = part(body, new VBoxContainer(), "Options", ui);
    options->add_theme_constant_override("separation", 12);
    options->set_custom_minimum_size({380, 0});
    heading(options, "EyeColorTitle", "START_UI_EYE_COLOR", ui);
    auto* eyes = part(options, new HBoxContainer(), "eye_color_parent", ui, true);
    eyes->add_theme_constant_override("separation", 12);
    // Eyes, looks and difficulties each get their own group, so a press in one row leaves the
    // other rows alone.
    const Ref<ButtonGroup> eye_group = Ref<ButtonGroup>::make();
    int e = 0;
    for (const char* eye : EYE_COLORS) {
        // The counter is raised before use, so the names run from EyeColor1 to EyeColor4.
        // show_choices finds these buttons by type, not by name.
        auto* button = part(eyes, new EyeColorButton(), "EyeColor" + std::to_string(++e), ui);
        button->eye_color_name = eye;
        button->set_button_group(eye_group);
    }
    heading(options, "DifficultyTitle", "START_UI_DIFFICULTY", ui);
    auto* levels = part(options, new HBoxContainer(), "DifficultyButtons", ui, true);
    levels->add_theme_constant_override("separation", 10);
    const Ref<ButtonGroup> level_group = Ref<ButtonGroup>::make();
    for (const char* level : DIFFICULTIES) {
        auto* button = part(levels, new DifficultyButton(level), String(level) + "Button", ui);
        button->set_button_group(level_group);
        button->set_theme_type_variation(GameTheme::PICK_TILE);
    }
    auto* hint = part(options, new Label("START_UI_DIFFICULTY_HINT"), "DifficultyHint", ui);
    hint->set_theme_type_variation(GameTheme::CAPTION);
    hint->set_autowrap_mode(Label::AUTOWRAP_WORD);
    hint->set_custom_minimum_size({380, 0});

    auto* start = part(column, new Button("START_UI_START"), "StartButton", ui, true);
    start->set_theme_type_variation(GameTheme::ACCENT_BUTTON);
    start->set_custom_minimum_size({280, 54});
    start->set_h_size_flags(Control::SIZE_SHRINK_CENTER);
    start->set_default_cursor_shape(CURSOR_POINTING_HAND);
    // Joins the group that SavingManager defines for persistent nodes, which ties the overlay's
    // flags to the slot's record.
    ui->add_to_group(SavingManager::PERSIST_GROUP);
    return ui;
}

}  // namespace

REGISTER_SCENE(StartUI::SCENE, false, make_start_ui);
