/*
 * Registers a set of small diagnostic scenes, most of them a probe node placed inside a new
 * MainWorldRoot by in_world. The probes reach the game through singletons such as GameSystem,
 * SavingManager and MenuManager, looked up at the moment of use and tested for null. Where a probe
 * has to hook into the running world, a task first waits a frame and then connects or registers.
 * From there, buttons and input actions call the game's services directly, and results are seen on
 * screen or in the printed output.
 */
#include "game/devtools/world_probes.h"

#include <algorithm>
#include <cmath>

#include "engine/core/json.h"
#include "engine/core/print.h"
#include "engine/core/random.h"
#include "engine/input/input.h"
#include "engine/input/input_event.h"
#include "engine/input/input_listener.h"
#include "engine/render/renderer.h"
#include "engine/runtime/dialogue_runtime.h"
#include "engine/scene/canvas_layer.h"
#include "engine/scene/collision_object_2d.h"
#include "engine/scene/coroutine.h"
#include "engine/scene/resource_loader.h"
#include "engine/scene/scene_registry.h"
#include "engine/scene/scene_tree.h"
#include "engine/ui/button.h"
#include "engine/render/texture.h"
#include "engine/ui/texture_button.h"
#include "game/careers/ui/course_choice_button.h"
#include "game/careers/ui/job_choice_button.h"
#include "game/characters/diary_manager.h"
#include "game/characters/player.h"
#include "game/characters/relationship/relationship_panel.h"
#include "game/devtools/diagnostic_stage.h"
#include "game/devtools/probe_kit.h"
#include "game/houses/decorate_manager.h"
#include "game/houses/generic_blueprint.h"
#include "game/houses/generic_entity.h"
#include "game/interface/diary/diary_panel.h"
#include "game/interface/loadout/loadout_ui.h"
#include "game/interface/menu_manager.h"
#include "game/simulation/event_data.h"
#include "game/simulation/game_logic.h"
#include "game/simulation/game_system.h"
#include "game/simulation/menu/world_roots.h"
#include "game/simulation/saving/saving_manager.h"
#include "game/simulation/services/logger.h"
#include "game/simulation/timers/update_time_data.h"
#include "game/simulation/utils/expression_utils.h"
#include "game/simulation/weather/moon_sun.h"
#include "game/simulation/world/camera_group.h"
#include "game/simulation/world/in_room_area.h"
#include "game/simulation/world/touch_camera_controller.h"

REGISTER_CLASS(StarsLayer);
REGISTER_CLASS(TimeScaleProbe);

namespace {

// The probe inside the main world, which starts as for a slot begun before.
Node* in_world(Node* probe) {
    auto* world = new MainWorldRoot();
    // The probe hangs below the world and the world is what the scene returns. Probes that look
    // for other nodes of the world therefore search from the tree's root and not from themselves.
    world->add_child(probe);
    diagnostic_stage::skip_new_game(world);
    return world;
}

// Null when there is no GameSystem or it holds no logic; callers test the result each time.
GameLogic* game_logic() {
    GameSystem* gs = GameSystem::get();
    return gs ? gs->game_logic.get() : nullptr;
}

void save_game() {
    if (SavingManager* saving = SavingManager::get()) saving->save_game();
}

void load_game() {
    if (SavingManager* saving = SavingManager::get()) saving->load_game();
}

void queue_event(const String& path, const Dictionary& context = Dictionary()) {
    Ref<EventData> event = ResourceLoader::load_as<EventData>(path);
    GameLogic* logic = game_logic();
    // Either lack stops the queueing. The warning adds "no game logic" when the logic is absent;
    // without that ending, the record did not load as EventData.
    if (event.is_null() || !logic) {
        print_warning("[probe] cannot queue " + path + (logic ? "" : ": no game logic"));
        return;
    }
    logic->add_event_to_list(event, context);
}

}  // namespace

// --- test_world/background/stars_layer -------------------------------------------------------

void StarsLayer::_ready() {
    // Waits one frame so that the world can put its weather system in place. If there is none by
    // then, nothing is connected and the stars keep the opacity they have.
    start_task(this, [](StarsLayer* self) -> Task {
        co_await next_frame();
        GameSystem* gs = GameSystem::get();
        if (Node* ws = gs ? gs->weather_system.get() : nullptr)
            ws->connect("on_current_time_changed", Callable(self, "on_current_time_changed"));
    }(this));
}

// Takes the time of day as a fraction of the day. At 0 the result is 1, fully visible; at 0.5 it
// is 1 - 2 = -1, which is clamped to 0. The stars are hidden from 1/6 to 5/6 of the day, where the
// sine is at least 0.5. opacity_ keeps the unclamped value; only the alpha is limited.
void StarsLayer::on_current_time_changed(double fraction) {
    opacity_ = 1.0 - 2.0 * std::sin(M_PI * fraction);
    Color m = get_modulate();
    m.a = std::clamp(opacity_, 0.0, 1.0);
    set_modulate(m);
}

// Places 120 stars without random numbers, so each redraw gives the same sky. Multiples of an
// irrational number taken modulo 1 spread evenly: star 1 has u = 0.618 and v = 0.414, which puts
// it near (791, 174) with radius 1.57. Stars stay within 1280 by 420, with radii from 1.2 to below
// 2.8.
void StarsLayer::_draw(Renderer& r) {
    for (int i = 0; i < 120; ++i) {
        const double u = std::fmod(i * 0.6180339887, 1.0), v = std::fmod(i * 0.4142135623, 1.0);
        r.draw_circle({u * 1280, v * 420}, 1.2 + std::fmod(i * 0.37, 1.6), Color(1, 0.97, 0.85));
    }
}

// _ready connects to the weather signal by this method name, so the two strings have to stay the
// same.
void StarsLayer::bind_members(ClassBinder& b) { b.method("on_current_time_changed", &StarsLayer::on_current_time_changed); }

REGISTER_SCENE(StarsLayer::SCENE_PATH, false, ([] {
    auto* probe = new Node();
    probe->set_name("StarsLayerProbe");
    auto* layer = probe->create_child<CanvasLayer>("Sky");
    layer->set_layer(1);
    layer->create_child<StarsLayer>("StarsLayer");
    probe_panel(probe, "Stars: opacity 1 - 2 sin(pi t) with the time of day");
    return in_world(probe);
}));

// --- test_function ----------------------------------------------------------------------------

void TimeScaleProbe::_ready() {
    if (GameSystem* gs = GameSystem::get())
        if (auto* decorate = object_cast<DecorateManager>(gs->decorate_manager.get()))
            for (GenericEntity* piece : decorate->get_outdoor_furniture())
                Logger::warn("outdoor furniture %s at %s", piece->get_name(), piece->get_global_position());
    ProbePanel* ui = probe_panel(this, "Time scales: , slower  . quicker  1 / 2 as the buttons");
    ui->add_button("Button", [this] { on_button(); })->set_name("Button");
    ui->add_button("Button2", [this] { on_button2(); })->set_name("Button2");
    if (Node* button = SceneRegistry::instantiate(JobChoiceButton::SCENE)) {
        button->set_name("JobChoiceButton");
        ui->add_widget(button);
        if (auto* job = object_cast<JobChoiceButton>(button)) job->register_button(job_path);
    }
    // Starts at the third entry, so TIME_SCALES needs at least three. The scale is applied at once
    // to keep the tree in step with index_.
    index_ = 2;
    if (SceneTree* tree = get_tree()) tree->set_time_scale(TIME_SCALES[size_t(index_)]);
}

// The time scale belongs to the tree and would outlast the probe, so leaving puts back normal
// speed.
void TimeScaleProbe::_exit_tree() {
    if (SceneTree* tree = get_tree()) tree->set_time_scale(1.0);
}

// Acts on the frame of the press only, so holding a key moves one step. The action names have to
// match the list that the scene gives to DiagnosticActions.
void TimeScaleProbe::_process(double) {
    const Input& in = Input::get();
    if (in.is_action_just_pressed("slower_time")) step_time_scale(-1);
    if (in.is_action_just_pressed("quicker_time")) step_time_scale(1);
    if (in.is_action_just_pressed("test_button1")) on_button();
    if (in.is_action_just_pressed("test_button2")) on_button2();
}

// Stops at both ends and does not wrap: at index 0, another step down leaves the index at 0 and
// sets the same scale again.
void TimeScaleProbe::step_time_scale(int direction) {
    index_ = std::clamp(index_ + direction, 0, int(TIME_SCALES.size()) - 1);
    if (SceneTree* tree = get_tree()) tree->set_time_scale(TIME_SCALES[size_t(index_)]);
}

// Saves the game first, whether or not the panel is found. The fixed expression then runs with an
// empty context, and only when the menu manager holds a relationship panel.
void TimeScaleProbe::on_button() {
    save_game();
    MenuManager* menu = MenuManager::get();
    if (auto* panel = menu ? object_cast<RelationshipPanel>(menu->relationship_panel.get()) : nullptr)
        panel->execute_confess_expression("has_item(\"item test id\")", Dictionary());
}

// Moves the home camera to the player's present position; without a camera group, a home camera or
// a current player the press does nothing.
void TimeScaleProbe::on_button2() {
    GameSystem* gs = GameSystem::get();
    auto* cameras = gs ? object_cast<CameraGroup>(gs->camera_group.get()) : nullptr;
    TouchCameraController* home = cameras ? cameras->home_camera.get() : nullptr;
    Player* player = Player::current();
    if (home && player) home->move_cam_to(player->get_global_position());
}

REGISTER_SCENE(TimeScaleProbe::SCENE_PATH, false, ([] {
    auto* probe = new TimeScaleProbe();
    probe->set_name("TestFunction");
    probe->add_child(new DiagnosticActions({"slower_time", "quicker_time", "test_button1", "test_button2"}));
    return in_world(probe);
}));

// --- small helpers with rules of their own ----------------------------------------------------

namespace world_probes {

// Merges without overwriting, so a key found in both keeps the value from base and amounts are not
// added up. For example, gold 5 merged with gold 9 and exp 2 gives gold 5 and exp 2.
Dictionary merge_reward(Dictionary base, const Dictionary& other) {
    base.merge(other, false);
    return base;
}

// The sample has two entries with an amount in front and a last one without, so the printed
// dictionary shows how the converter treats both forms.
String cell_text_line() {
    return Variant(ExpressionUtils::convert_s_to_dict("1 courseskill, 75 gold, suvernior44")).to_string();
}

// Walks a menu definition depth first and returns the wired names, parents before children. An
// entry is wired if it has both a submenu and a button_text; an empty submenu list still counts.
// One without button_text is passed over, but its children are visited and it still uses up a
// level. In the test_tool_2 menu, started at level 1, house goes to "left_panel2", and decor and
// market both go to "left_panel3".
std::vector<String> wire_submenus(Node* root, const Dictionary& entry, const String& group, int level) {
    std::vector<String> wired;
    if (entry.has("submenu") && entry.has("button_text")) {
        const String name = entry.get("node_name").to_string();
        // Naming rule: the button is called like the submenu with "_button" added. Both are
        // searched for at any depth below root, and if either is missing the entry gets a warning
        // while its children are still visited.
        auto* button = object_cast<BaseButton>(root->find_child(name + "_button", true));
        Node* submenu = root->find_child(name, true);
        const String group_name = group + std::to_string(level);
        if (button && submenu) {
            // Submenus at the same depth share one group, whichever parent they belong to.
            submenu->add_to_group(group_name);
            if (MenuManager* menu = MenuManager::get()) menu->register_submenu_button(button, submenu, Array{group_name});
            // A name in the result means that both nodes were found and the submenu was grouped;
            // it does not tell whether a MenuManager was there to register them.
            wired.push_back(name);
        } else {
            print_warning("[test_tool_2] no button or submenu named " + name);
        }
    }
    if (entry.has("submenu"))
        for (const Variant& child : entry.get("submenu").as_array())
            if (child.is_dict())
                for (const String& n : wire_submenus(root, child.as_dict(), group, level + 1)) wired.push_back(n);
    return wired;
}

}  // namespace world_probes

namespace {

// --- test_get_des_region (stale: the room area under the point) --------------------------------

class DesRegionProbe : public Node, public InputListener {
    OBJ_CLASS(DesRegionProbe, Node)

public:
    void _unhandled_input(const InputEvent& event) override {
        if (!event.is_action_pressed("set_goal")) return;
        SceneTree* tree = get_tree();
        Node* house = tree ? tree->get_root()->find_child("house02", true) : nullptr;
        String found = "<none>";
        if (house)
            for (Node* n : house->find_children_of_class("InRoomArea"))
                if (auto* area = object_cast<CollisionObject2D>(n); area && area->has_screen_point(event.position)) {
                    // The first area that holds the point wins, even if several overlap. The
                    // parent's name is printed, and the area's own name only when it has no
                    // parent.
                    found = area->get_parent() ? area->get_parent()->get_name() : area->get_name();
                    break;
                }
        print_line(format("point parent: %s", found));
    }
    static void bind_members(ClassBinder&) {}
};
REGISTER_CLASS(DesRegionProbe);

REGISTER_SCENE("res://diagnostics/test_get_des_region", false, ([] {
    auto* probe = new DesRegionProbe();
    probe->set_name("TestGetDesRegion");
    probe_panel(probe, "click: prints the room area of house02 under the pointer");
    return in_world(probe);
}));

// --- test_item_placement (stale: placement through the blueprint) ------------------------------

class ItemPlacementProbe : public Node2D {
    OBJ_CLASS(ItemPlacementProbe, Node2D)

public:
    String item_id = "JJ604";

    // Replaces the current blueprint, so the probe follows one at a time. With a null move the
    // blueprint stands for a new piece; otherwise it carries the piece that the next release is to
    // move.
    void new_blueprint(Node* move = nullptr) {
        if (blueprint_.get()) blueprint_.get()->queue_free();
        auto* bp = object_cast<GenericBlueprint>(SceneRegistry::instantiate(GenericBlueprint::SCENE));
        if (!bp) return;
        // The item id and the piece to move are set before add_child, so they are already in place
        // when the blueprint enters the tree and its _ready runs.
        bp->set_item_id(item_id);
        bp->move_obj = WeakRef<Node>(move);
        add_child(bp);
        // Set after add_child, as a global position depends on the parent's transform.
        bp->set_global_position(get_global_mouse_position());
        blueprint_ = WeakRef<GenericBlueprint>(bp);
    }

    void _process(double) override {
        GenericBlueprint* bp = blueprint_.get();
        if (!bp) return;
        const Input& in = Input::get();
        // While the action is held the blueprint follows the pointer. The placing below runs once,
        // on the frame of the release, at the last position set here.
        if (in.is_action_pressed("pick_fur")) bp->set_global_position(get_global_mouse_position());
        if (!in.is_action_just_released("pick_fur")) return;
        bp->create_or_move_entity();
        if (Node* piece = bp->get_created_entity()) {
            print_line(format("furniture entered tree: %s", piece->get_name()));
            new_blueprint(piece);  // the next drag moves the new piece
        }
    }
    static void bind_members(ClassBinder&) {}

private:
    // Weak because the node tree owns the blueprint. Once it has been freed, get() gives null and
    // _process does nothing until a new one is made.
    WeakRef<GenericBlueprint> blueprint_;
};
REGISTER_CLASS(ItemPlacementProbe);

REGISTER_SCENE("res://diagnostics/test_item_placement", false, ([] {
    auto* probe = new ItemPlacementProbe();
    probe->set_name("TestItemPlacement");
    auto* layer = probe->create_child<CanvasLayer>("CanvasLayer");
    auto* button = layer->create_child<TextureButton>("TextureButton");
    button->set_texture_normal(TextureCache::load("resource/diagnostics/item_placement"));
    button->set_position({1160, 24});
    button->set_size({96, 96});
    // Reacts to button_down, not to the finished click, so the blueprint exists while the pointer
    // is still held and the same press can drag it into the world.
    button->connect("button_down", Callable([probe](const Array&) { probe->new_blueprint(); }, button));
    probe_panel(probe, "the chair button makes a blueprint; drag with the pointer, release to place");
    return in_world(probe);
}));

// --- old/test: the cell text, and the clock and event queue by hand ----------------------------

REGISTER_SCENE("res://diagnostics/old/test", false, ([] {
    auto* probe = new Node2D();
    probe->set_name("OldTest");
    start_task(probe, []() -> Task {
        co_await seconds(0.1);
        print_line(world_probes::cell_text_line());
    }());
    const String event = "resource/diagnostics/event1";
    ProbePanel* ui = probe_panel(probe, "Game logic by hand");
    ui->add_button("save", [] { save_game(); });
    ui->add_button("load", [] { load_game(); });
    // The logic is looked up at each press and not while the scene is being built, when the world
    // has not started yet.
    ui->add_button("start_update", [] { if (GameLogic* l = game_logic()) l->start_update(); });
    // Captures the path by value, as the handler runs long after this factory has returned.
    ui->add_button("add_event_to_list", [event] { queue_event(event); });
    ui->add_button("stop_update", [] { if (GameLogic* l = game_logic()) l->stop_update(); });
    return in_world(probe);
}));

REGISTER_SCENE("res://diagnostics/test_save_load", false, ([] {
    auto* probe = new Node2D();
    probe->set_name("TestSaveLoad");
    ProbePanel* ui = probe_panel(probe, "Save, load, queue an event");
    ui->add_button("save", [] { save_game(); });
    ui->add_button("load", [] { load_game(); });
    ui->add_button("queue event1", [] {
        // Queues the same event record as the old/test scene, but with a course in its context,
        // where that scene passes an empty one.
        queue_event("resource/diagnostics/event1", Dictionary{{"course", "resource/course/course1"}});
    });
    return in_world(probe);
}));

// --- old/test_save: a spawn record with one extra key ------------------------------------------

class SaveRecordProbe : public Node2D {
    OBJ_CLASS(SaveRecordProbe, Node2D)

public:
    // Its own scene: the probe alone, which a loaded save spawns again under its parent.
    static constexpr const char* NODE_SCENE = "res://diagnostics/old/test_save/save_node";
    SaveRecordProbe() {
        set_name("TestSave");
        // Joined in the constructor, so an instance spawned again from a save belongs to the group
        // as well and is saved the next time.
        add_to_group(SavingManager::PERSIST_GROUP);
    }
    // Builds the spawn record: the scene to create, the path of the parent to put it under, and
    // the extra key "ab". Without a parent the path is written as an empty string.
    Dictionary get_save_data() const {
        Node* parent = get_parent();
        return Dictionary{{"filename", get_scene_file_path()}, {"parent", parent ? parent->get_path().str() : String()}, {"ab", int64_t(1)}};
    }
    // Bound so that get_save_data can be called by name on the node.
    static void bind_members(ClassBinder& b) { b.method("get_save_data", &SaveRecordProbe::get_save_data); }
};
REGISTER_CLASS(SaveRecordProbe);

REGISTER_SCENE(SaveRecordProbe::NODE_SCENE, true, [] { return static_cast<Node*>(new SaveRecordProbe()); });

REGISTER_SCENE("res://diagnostics/old/test_save", false, ([] {
    // Made through the registry and not with new, because the record's filename is taken from the
    // scene path of the instance.
    Node* probe = SceneRegistry::instantiate(SaveRecordProbe::NODE_SCENE);
    probe_panel(probe, "Saved with the game as a spawn record with \"ab\": 1")->add_button("save", [] { save_game(); });
    return in_world(probe);
}));

// --- test_customer_visit_countdown -------------------------------------------------------------

REGISTER_SCENE("res://diagnostics/test_customer_visit_countdown", false, ([] {
    auto* probe = new Node2D();
    probe->set_name("TestCustomerVisitCountdown");
    start_task(probe, [](Node* self) -> Task {
        co_await next_frame();
        GameLogic* logic = game_logic();
        // Looked up once, a frame after the start. If the timer does not exist by then, the task
        // ends and the scene prints nothing.
        UpdateTimeData* timer = logic ? logic->get_timer("customer_visit_time1") : nullptr;
        if (!timer) co_return;
        timer->connect("update_customer_visit", Callable([](const Array& a) {
                           print_line(format("executing customer visit %s times", a.get(0)));
                       }, self));
    }(probe));
    probe_panel(probe, "Prints each customer-visit count the timer reports");
    return in_world(probe);
}));

// --- test_diary --------------------------------------------------------------------------------

REGISTER_SCENE("res://diagnostics/test_diary", false, ([] {
    auto* probe = new Node2D();
    probe->set_name("TestDiary");
    diagnostic_stage::add_backdrop(probe);
    if (Node* diary = SceneRegistry::instantiate(DiaryManager::SCENE)) {
        diary->set_name("DiaryManager");
        probe->add_child(diary);
    }
    auto* layer = probe->create_child<CanvasLayer>("CanvasLayer");
    Node* panel = SceneRegistry::instantiate(DiaryPanel::SCENE);
    if (auto* diary_panel = object_cast<DiaryPanel>(panel)) {
        diary_panel->set_name("DiaryPanel");
        diary_panel->show();
        layer->add_child(diary_panel);
    }
    // Finds the panel by name at each press and does nothing if it is absent. The search has to be
    // recursive because the panel sits below the CanvasLayer.
    auto redraw = [probe] {
        if (auto* p = object_cast<DiaryPanel>(probe->find_child("DiaryPanel", true))) p->show_note();
    };
    // The manager is a direct child of the probe, so a search of the first level is enough.
    auto diary = [probe] { return object_cast<DiaryManager>(probe->find_child("DiaryManager", false)); };
    ProbePanel* ui = probe_panel(probe, "Diary notes");
    ui->add_button("text note", [diary, redraw] {
        const char* texts[] = {"resource/diagnostics/dialog_data/q01", "resource/diagnostics/dialog_data/q02"};
        // The first argument takes a text record and the second a picture, and each button fills
        // only one. randi_range includes both ends, so 0 and 1 pick either array element.
        if (DiaryManager* d = diary()) d->keep_note(texts[Random::randi_range(0, 1)], "");
        redraw();
    });
    ui->add_button("picture note", [diary, redraw] {
        const char* pictures[] = {"resource/diagnostics/diary_main", "resource/diagnostics/diary_manor"};
        if (DiaryManager* d = diary()) d->keep_note("", pictures[Random::randi_range(0, 1)]);
        redraw();
    });
    // Returned without in_world: this scene has only a backdrop, its own DiaryManager and the
    // panel.
    return static_cast<Node*>(probe);
}));

// --- test_loadout, test_moon_sun, test_player_stink, test_ui6 ----------------------------------

REGISTER_SCENE("res://diagnostics/test_loadout", false, ([] {
    auto* probe = new Node2D();
    probe->set_name("TestLoadout");
    probe_panel(probe, "Loadout panel")->add_button("open the loadout panel", [probe] {
        auto* panel = object_cast<LoadoutUI>(SceneRegistry::instantiate(LoadoutUI::SCENE));
        if (!panel) return;
        probe->add_child(panel);
        // The bag name and the category are set after add_child, when the panel is already in the
        // tree and its _ready has run.
        panel->set_bag_name("WorkBag");
        panel->category_id = "house";
    });
    return in_world(probe);
}));

// The sun and moon of the world's sky stand in for the probe's own "Moon_sun".
REGISTER_SCENE("res://diagnostics/test_moon_sun", false, ([] {
    auto* probe = new Node2D();
    probe->set_name("TestMoonSun");
    // On that scale 300 lies at 62.5 % of the range.
    const double time = 300;  // of 0..480
    probe_panel(probe, "The sun and moon at a set time")->add_button("play_ani_at 300", [probe, time] {
        SceneTree* tree = probe->get_tree();
        // Searched from the root because the MoonSun node belongs to the world and not to the
        // probe. Without one the button does nothing.
        Node* found = tree ? tree->get_root()->find_child("MoonSun", true) : nullptr;
        if (auto* moon = object_cast<MoonSun>(found)) moon->play_ani_at(time);
    });
    return in_world(probe);
}));

REGISTER_SCENE("res://diagnostics/test_player_stink", false, ([] {
    auto* probe = new Node2D();
    probe->set_name("TestPlayerStink");
    diagnostic_stage::add_backdrop(probe);
    if (Node* player = SceneRegistry::instantiate(Player::SCENE)) {
        probe->add_child(player);
        if (auto* body = dynamic_cast<Node2D*>(player)) body->set_position({640, 560});
    }
    start_task(probe, []() -> Task { co_await seconds(3.0); }());
    probe_panel(probe, "The player body by itself");
    // Also returned without in_world, so the player stands on a plain backdrop with no
    // MainWorldRoot around it.
    return static_cast<Node*>(probe);
}));

REGISTER_SCENE("res://diagnostics/test_ui6", false, ([] {
    auto* probe = new Node2D();
    probe->set_name("TestUi6");
    probe_panel(probe, "Player and pets to random places")->add_button("test_button", [] {
        if (GameSystem* gs = GameSystem::get()) gs->set_character_random_pos();
    })->set_name("test_button");
    return in_world(probe);
}));

// --- old/test_tool_2 ---------------------------------------------------------------------------

REGISTER_SCENE("res://diagnostics/old/test_tool_2", false, ([] {
    auto* probe = new Node2D();
    probe->set_name("TestTool2");
    ProbePanel* ui = probe_panel(probe, "Submenus wired from a menu definition");
    // The definition covers the cases of wire_submenus: house is wired and holds a wired child,
    // shops has no button_text and is passed over, and market is wired although its parent is not.
    const Dictionary menu = JSON::parse(R"({"node_name": "root", "submenu": [
        {"node_name": "house", "button_text": "House", "submenu": [{"node_name": "decor", "button_text": "Decor", "submenu": []}]},
        {"node_name": "shops", "submenu": [{"node_name": "market", "button_text": "Market", "submenu": []}]}]})")
                                .as_dict();
    // Only the entries that get wired need nodes here; shops is never looked up, so its absence
    // gives no warning.
    for (const char* name : {"house", "decor", "market"}) {
        // The button's own handler is empty, because the link to the submenu is made by
        // register_submenu_button. The name has to be the submenu's name plus "_button".
        ui->add_button(String(name) + "_button", [] {})->set_name(String(name) + "_button");
        auto* sub = ui->add_hint(String("submenu ") + name);
        sub->set_name(name);
        sub->set_visible(false);
    }
    // The definition is passed by value into the coroutine's frame, because the local menu ends
    // when this factory returns, before the task goes on.
    start_task(probe, [](Node* self, Dictionary def) -> Task {
        co_await next_frame();
        for (const String& n : world_probes::wire_submenus(self, def, "left_panel", 1)) print_line("wired " + n);
    }(probe, menu));
    return in_world(probe);
}));

// --- test_player_talk (stale: the player's question bubble) -------------------------------------

class PlayerTalkProbe : public Node, public InputListener {
    OBJ_CLASS(PlayerTalkProbe, Node)

public:
    void _ready() override {
        ProbePanel* ui = probe_panel(this, "T: the player asks itself a question");
        ui->add_button("talk (T)", [this] { talk(); });
        ui->add_button("Button", [] {})->set_name("Button");
        if (auto* course = object_cast<CourseChoiceButton>(SceneRegistry::instantiate(CourseChoiceButton::SCENE))) {
            course->set_name("CourseChoiceButtonStyle1");
            ui->add_widget(course);
            // Registered right away in _ready, while the job button below is added and registered
            // a frame later, so the scene shows both timings.
            course->register_button("resource/course/course1");
        }
        start_task(this, [](PlayerTalkProbe* self, ProbePanel* panel) -> Task {
            co_await next_frame();
            if (auto* job = object_cast<JobChoiceButton>(SceneRegistry::instantiate(JobChoiceButton::SCENE))) {
                job->set_name("JobChoiceButton");
                panel->add_widget(job);
                job->register_button("resource/job/job1");
            }
            (void)self;
        }(this, ui));
    }
    void _unhandled_input(const InputEvent& event) override {
        if (event.is_action_pressed("talk")) talk();
    }
    // Starts a freshly built dialogue at each call, from the button or the action. Without a
    // dialogue runtime or a current player it does nothing.
    void talk() {
        DialogueRuntime* runtime = DialogueRuntime::get();
        Player* player = Player::current();
        if (!runtime || !player) return;
        // Ties the name used by the timeline's lines to the player, so it has to come before
        // start.
        runtime->bind_character("dialog_character1", player);
        using T = DialogueTimeline;
        // The indent decides what belongs to what. Under "yes" come a spoken line and two further
        // choices; the call that keeps the diary note is indented twice and so belongs to the
        // first of them, while the second has nothing below it.
        std::vector<String> right = {T::choice_line("yes"), T::indented(T::text_line("dialog_character1", "太棒了！我得犒劳犒劳自己")),
                                     T::indented(T::choice_line("记录")),
                                     T::indented(T::indented(T::call_line("GameSystem", "keep_text_note",
                                                                          Array{"resource/diagnostics/dialog_data/q01"}))),
                                     T::indented(T::choice_line("算了"))};
        std::vector<String> wrong = {T::choice_line("no"), T::indented(T::text_line("dialog_character1", "窗外的麻雀吸引力了我的注意"))};
        std::vector<String> lines = {T::text_line("dialog_character1", "nani")};
        // Chance decides which answer is listed first. The two blocks are appended whole, so each
        // choice keeps its own lines beneath it. Either way the timeline has eight lines: the
        // question, five for "yes" and two for "no".
        const bool right_first = Random::randi_range(0, 1) == 0;
        for (const String& l : right_first ? right : wrong) lines.push_back(l);
        for (const String& l : right_first ? wrong : right) lines.push_back(l);
        runtime->start(T::from_lines(lines));
    }
    static void bind_members(ClassBinder&) {}
};
REGISTER_CLASS(PlayerTalkProbe);

REGISTER_SCENE("res://diagnostics/test_player_talk", false, ([] {
    auto* probe = new PlayerTalkProbe();
    probe->set_name("TestPlayerTalk");
    probe->add_child(new DiagnosticActions({"talk"}));
    return in_world(probe);
}));

}  // namespace
