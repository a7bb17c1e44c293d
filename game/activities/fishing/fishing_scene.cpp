// The fishing scene "scene/fishing/fishing_ui": the lake stage at the place the fishing camera
// looks at, its root's wiring, and the manager's settings.
#include "game/activities/fishing/fishing_ui.h"

#include <cmath>

#include "engine/render/texture.h"
#include "engine/scene/camera_2d.h"
#include "engine/scene/canvas_layer.h"
#include "engine/scene/collision_shape_2d.h"
#include "engine/scene/line_2d.h"
#include "engine/scene/polygon_2d.h"
#include "engine/scene/resource_loader.h"
#include "engine/scene/scene_registry.h"
#include "engine/scene/shape_2d.h"
#include "engine/scene/sprite_2d.h"
#include "engine/scene/scene_tree.h"
#include "game/activities/fishing/catch_point.h"
#include "game/activities/fishing/fishing_controller.h"
#include "game/activities/fishing/fishing_player.h"
#include "game/activities/fishing/fishing_result_ui.h"
#include "game/activities/fishing/qte_bar.h"
#include "game/activities/fishing/water.h"
#include "game/activities/fishing_manager.h"
#include "game/interface/item_display.h"
#include "game/interface/menu_manager.h"
#include "game/items/item.h"
#include "game/items/item_manager.h"
#include "game/items/item_slot.h"
#include "game/simulation/game_logic.h"
#include "game/simulation/game_system.h"
#include "game/simulation/services/logger.h"
#include "game/simulation/services/sound_manager.h"
#include "game/simulation/world/camera_group.h"

// The class is registered under its own name; the splash node itself is built by build_splash
// below and handed to the manager, which holds it weakly.
REGISTER_CLASS(SplashSprite);
REGISTER_CLASS(FishingUIRoot);

// ---- the splash -------------------------------------------------------------------------------------

void SplashSprite::_process(double delta) {
    // The base class advances the animation first, so is_playing() below already tells this
    // frame's state, including a splash that has just run out.
    AnimatedSprite2D::_process(delta);
    const bool playing = is_playing();
    // Comparing with the last frame's state finds the frame in which playback begins, so the sound
    // starts once per splash and not on every frame it is shown. Without a sound manager or a
    // valid sound the splash plays silently.
    if (playing && !was_playing_)
        if (SoundManager* sounds = SoundManager::get(); sounds && sound.is_valid()) sounds->play_sfx(sound);
    was_playing_ = playing;
    // Visibility follows playback both ways: whoever wants a splash plays the sprite, and it
    // disappears when the animation ends. A show() or hide() from elsewhere lasts until the next
    // call of this method.
    set_visible(playing);
}

// ---- the root -----------------------------------------------------------------------------------------

FishingManager* FishingUIRoot::manager() const { return get_node_as<FishingManager>(NodePath("FishingManager")); }

// Searches the children of "UI" anew on each call instead of keeping a pointer. The result is null
// until make_haul_display has added the display, so callers have to test it.
ItemDisplay* FishingUIRoot::haul_display() const {
    Node* ui = get_node_or_null(NodePath("UI"));
    return ui ? dynamic_cast<ItemDisplay*>(ui->find_child("item_display", false)) : nullptr;
}

// Each lookup here may fail, and then just that part of the wiring is left out. Without a game
// system, a camera group or a "fish_scene_cam" entry the stage stays at the position it was given.
void FishingUIRoot::_ready() {
    // The stage stands where the fishing camera looks.
    if (GameSystem* gs = GameSystem::get())
        if (auto* group = dynamic_cast<CameraGroup*>(gs->camera_group.get()))
            if (auto* cam = dynamic_cast<Camera2D*>(group->cam_dict.get("fish_scene_cam").as_object()))
                set_global_position(cam->get_global_position());
    FishingManager* m = manager();
    auto* point = get_node_as<CatchPoint>(NodePath("CatchPoint"));
    auto* body = get_node_as<FishingPlayer>(NodePath("Player"));
    if (m) {
        // These set the same references as make_fishing_ui, now from the nodes found under the
        // root by name. A node that is not found leaves the earlier reference in place.
        if (point) m->catch_point = WeakRef<Node>(point);
        if (body) m->player_character = WeakRef<Node>(body);
        if (point) point->listen_to(m);
        if (body) body->listen_to(m);
        // Signal arguments arrive as one Array and are read by position: success, fish, size here,
        // and mode, results for session_completed. Their order has to match what the manager
        // emits.
        m->connect("fishing_completed", Callable([this](const Array& a) {
                       on_fishing_completed(a.get(0).to_bool(), a.get(1), a.get(2).to_float());
                   }, this));
        m->connect("session_completed", Callable([this](const Array& a) {
                       on_session_completed(a.get(0).to_int(), a.get(1).as_array());
                   }, this));
    }
    // The start of a session hangs on this connection: the controller announces the mode, and
    // on_fishing_started asks the manager for the session.
    if (auto* controller = get_node_as<FishingController>(NodePath("FishingController")))
        controller->connect("fishing_started", Callable([this](const Array& a) { on_fishing_started(a.get(0).to_int()); }, this));
    start_task(this, make_haul_display());
}

// Runs as a task begun in _ready and resumes one frame later, so the display does not exist yet
// while _ready is running.
Task FishingUIRoot::make_haul_display() {
    co_await next_frame();
    Node* ui = get_node_or_null(NodePath("UI"));
    // Tested after the wait, since the tree may have changed during that frame. A display that is
    // already there is kept, so a second run adds no duplicate.
    if (!ui || haul_display()) co_return;
    auto* display = dynamic_cast<ItemDisplay*>(SceneRegistry::instantiate(ItemDisplay::SCENE));
    if (!display) co_return;
    display->set_position({460, 160});
    ui->add_child(display);
    // Hidden until on_session_completed has a haul to list.
    display->hide();
}

// Redraws the line each frame from the current places of rod and float, so it follows both while
// they move. If one of the three nodes is missing, the points stay as they were.
void FishingUIRoot::_process(double) {
    // The line from the rod's tip to the float.
    auto* line = get_node_as<Line2D>(NodePath("FishingLine"));
    auto* body = get_node_as<FishingPlayer>(NodePath("Player"));
    auto* point = get_node_as<Node2D>(NodePath("CatchPoint"));
    if (!line || !body || !point) return;
    // The rod tip comes in global coordinates and is brought into the root's frame. The float is a
    // child of the root, so its position is in that frame already. The offset of -16 is the upper
    // end of the float's stick: a float at (300, 60) ends the line at (300, 44).
    const Transform2D to_local = get_global_transform().affine_inverse();
    line->points = {to_local.xform(body->rod_tip_global()), point->get_position() + Vector2(0, -16)};
}

// Runs when the controller announces a mode. It works out the length, lets the manager begin, and
// takes the controller back out of fishing if the manager refuses.
void FishingUIRoot::on_fishing_started(int64_t mode) {
    GameSystem* gs = GameSystem::get();
    GameLogic* logic = gs ? gs->game_logic.get() : nullptr;
    // Three cases: without a game system the length is the default 180 s, with a system but no
    // game logic it is -1, and otherwise it is the current event time.
    const double length = gs ? (logic ? logic->get_current_event_time() : -1.0) : DEFAULT_SESSION_SECONDS;
    FishingManager* m = manager();
    auto* controller = get_node_as<FishingController>(NodePath("FishingController"));
    if (!m) return;
    // Set before the session starts, so the manager already has its controller while
    // start_fishing_session runs.
    m->fishing_controller = WeakRef<Node>(controller);
    // A refused session must also end the controller's side, or it would go on as if fishing had
    // begun.
    if (!m->start_fishing_session(length, mode) && controller) controller->stop_fishing(false);
    Logger::debug("[FishingUI] 钓鱼模式: %s", mode == FishingManager::AUTO ? "自动" : "手动");
}

// Called after each attempt, successful or not. The outcome is just logged here; the menu's return
// is scheduled in both cases.
void FishingUIRoot::on_fishing_completed(bool success, const Variant& fish, double size) {
    Ref<FishData> caught(fish);
    // Success with an invalid fish is logged as no catch, which also keeps the null record from
    // being read.
    if (success && caught.is_valid())
        Logger::debug("[FishingUI] 钓到 %s，%.1f 厘米", caught->display_name, size);
    else
        Logger::debug("[FishingUI] 这次没有钓到鱼");
    // The menu comes back 1.5 s after the attempt. Outside a tree there is no timer, and nothing
    // is scheduled.
    if (SceneTree* tree = get_tree())
        tree->create_timer(MENU_RESTORE_DELAY)->connect("timeout", Callable([](const Array&) {
                                                            // The menu manager is fetched when the timer fires,
                                                            // not when the attempt ends, since it may have gone
                                                            // or been replaced in between.
                                                            MenuManager* menus = MenuManager::get();
                                                            if (menus && menus->show_main_menu_button.get())
                                                                menus->show_main_menu();
                                                        }, this));
}

// Counts first and builds afterwards, because a slot needs its final count when it is made.
// Results with the ids a, b, a give the order a, b and the slots a x2 and b x1. Both output
// containers are added to, not cleared, so the caller passes empty ones.
void FishingUIRoot::build_haul(const Array& results, const Array& fish_database, Array& slots,
                               Dictionary& custom_items) {
    // The ids are kept in a separate list so that the first-seen order does not rest on the
    // dictionary's.
    std::vector<String> order;
    Dictionary counts;
    for (const Variant& v : results) {
        const String id = v.as_dict().get("fish_id", "").to_string();
        // A record without a "fish_id" counts nowhere.
        if (id.empty()) continue;
        if (!counts.has(id)) order.push_back(id);
        counts[id] = counts.get(id, int64_t(0)).to_int() + 1;
    }
    for (const String& id : order) {
        slots.push_back(Ref<ItemSlot>(new ItemSlot(id, counts.get(id).to_int())));
        // The first fish with the id supplies the item. An id that is not in the list keeps its
        // slot but gets no entry in custom_items.
        for (const Variant& f : fish_database) {
            Ref<FishData> fish(f);
            if (fish.is_null() || fish->fish_id != id) continue;
            Ref<Item> item = Ref<Item>::make();
            item->id = fish->fish_id;
            item->set_display_name(fish->display_name);
            item->set_description(fish->description);
            item->image = fish->image;
            item->icon = fish->icon;
            // The rarity goes into the tag as its number, so a fish of rarity 2 is tagged
            // "rarity_2".
            item->tags = Array{"fish", format("rarity_%d", fish->rarity)};
            custom_items[id] = item;
            break;
        }
    }
}

// Logs the catch count per rarity for both modes, then shows the haul for an automatic session. A
// manual session ends after the log line.
void FishingUIRoot::on_session_completed(int64_t mode, const Array& results) {
    Dictionary by_rarity;
    for (const Variant& v : results) {
        const String name = FishData::rarity_enum_name(v.as_dict().get("rarity", int64_t(0)).to_int());
        by_rarity[name] = by_rarity.get(name, int64_t(0)).to_int() + 1;
    }
    Logger::debug("[FishingUI] 本次钓鱼共 %d 条: %s", results.size(), Variant(by_rarity).to_string());
    ItemDisplay* display = haul_display();
    FishingManager* m = manager();
    if (mode != FishingManager::AUTO || !display) return;
    Array slots;
    Dictionary custom;
    // Without a manager the fish list is empty, so the slots are still built but no custom items.
    build_haul(results, m ? m->fish_database : Array(), slots, custom);
    // An automatic session without a usable catch leaves the display hidden.
    if (slots.empty()) return;
    display->show_items(slots, custom);
}

void FishingUIRoot::bind_members(ClassBinder&) {}

// ---- the stage -----------------------------------------------------------------------------------------

namespace {

// Above the main interface, below message boxes and toasts.
constexpr int UI_LAYER = 11;
// The stage in its own frame: the camera's view spans x -640..640 and y -360..360.
constexpr double SURFACE_Y = 60.0;
// The figure's origin lies at y 38, within the planks' band from y 34 to 50.
const Vector2 BODY_AT(-360, SURFACE_Y - 22);
// Shared by the float and the splash, so moving it moves both.
const Vector2 FLOAT_AT(300, SURFACE_Y);

Ref<AudioStream> sound(const char* path) { return ResourceLoader::load_as<AudioStream>(path); }

// Names the node before adding it and returns it with its own type. The names matter: _ready,
// _process and the manager's "../UI" path find the nodes by them.
template <typename T>
T* named(Node* parent, T* node, const String& name) {
    node->set_name(name);
    parent->add_child(node);
    return node;
}

// Points are given in the parent's frame. Later siblings are drawn over earlier ones, so the order
// of the calls is the painting order.
Polygon2D* shape(Node* parent, const String& name, std::vector<Vector2> pts, const char* colour) {
    auto* p = named(parent, new Polygon2D(), name);
    p->polygon = std::move(pts);
    p->color = Color::from_html(colour);
    return p;
}

// The corners run round the outline; in another order the polygon would cross itself.
std::vector<Vector2> rect(double x0, double y0, double x1, double y1) { return {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}}; }

// The points lie at equal angles and the first is not repeated at the end. With n = 24 the step is
// 15 degrees, so k = 6 gives the point c + (0, ry), the lowest one, as y grows downwards.
std::vector<Vector2> ellipse(Vector2 c, double rx, double ry, int n = 24) {
    std::vector<Vector2> pts;
    for (int k = 0; k < n; ++k) pts.push_back(c + Vector2(rx * std::cos(2 * M_PI * k / n), ry * std::sin(2 * M_PI * k / n)));
    return pts;
}

void picture(Node* parent, const String& name, const char* path, Vector2 at, double scale = 1.0) {
    auto* s = named(parent, new Sprite2D(), name);
    s->set_texture(TextureCache::load(path));
    s->set_position(at);
    s->set_scale({scale, scale});
}

// Sky, far shore and the wooden pier the figure stands on, behind the water.
void build_backdrop(Node* root) {
    auto* stage = named(root, new Node2D(), "Stage");
    stage->set_z_index(-2);
    // Sky, and the shore below, reach y 61 while the water begins at 59.5, so the overlap leaves
    // no gap at the waterline.
    shape(stage, "Sky", rect(-720, -420, 720, SURFACE_Y + 1), "#bfe6f5");
    shape(stage, "SkyHigh", rect(-720, -420, 720, -200), "#a6d8ee");
    shape(stage, "Hills", {{-720, SURFACE_Y}, {-720, -40}, {-480, -110}, {-260, -50}, {-40, -130}, {220, -60},
                           {460, -120}, {720, -30}, {720, SURFACE_Y}}, "#9ccf8e");
    shape(stage, "Shore", rect(-720, SURFACE_Y - 24, 720, SURFACE_Y + 1), "#7fbf72");
    picture(stage, "Sun", "resource/pictureRes/fishing/sun", {470, -250});
    picture(stage, "Cloud1", "resource/pictureRes/fishing/cloud", {-200, -270});
    picture(stage, "Cloud2", "resource/pictureRes/fishing/cloud", {260, -200}, 0.7);
    // Five trees 150 px apart, from x -80 to 520, with scales alternating between 0.8 and 0.9.
    for (int i = 0; i < 5; ++i)
        picture(stage, format("Tree%d", i), "resource/pictureRes/fishing/tree", {-80.0 + 150 * i, SURFACE_Y - 60}, 0.8 + 0.1 * (i % 2));
    // The pier: planks over the water on two posts.
    auto* pier = named(root, new Node2D(), "Pier");
    // Above the stage at -2 and below the figure, the line and the float, which have 2.
    pier->set_z_index(1);
    shape(pier, "Post1", rect(-520, SURFACE_Y - 10, -506, SURFACE_Y + 90), "#7a5530");
    shape(pier, "Post2", rect(-300, SURFACE_Y - 10, -286, SURFACE_Y + 90), "#7a5530");
    shape(pier, "Planks", rect(-720, SURFACE_Y - 26, -260, SURFACE_Y - 10), "#a87a4a");
    shape(pier, "PlankEdge", rect(-720, SURFACE_Y - 12, -260, SURFACE_Y - 8), "#8a6038");
    picture(pier, "Bucket", "resource/pictureRes/fishing/bucket", {-470, SURFACE_Y - 50}, 0.6);
    // Reeds, lotus and duck hang on the root itself, so the stage's z index of -2 does not apply
    // to them.
    for (int i = 0; i < 3; ++i)
        picture(root, format("Reeds%d", i), "resource/pictureRes/fishing/reeds", {-230.0 + 40 * i, SURFACE_Y - 10}, 0.7);
    picture(root, "Lotus", "resource/pictureRes/fishing/lotus", {420, SURFACE_Y + 40}, 0.6);
    picture(root, "Duck", "resource/pictureRes/fishing/duck", {560, SURFACE_Y - 14}, 0.5);
}

Water* build_water(Node* root) {
    auto* water = new Water();
    water->set_name("FishingWater");
    // The water spans x -720 to 720 and y 59.5 to 499.5, past the edges of the camera's view on
    // both sides and at the bottom.
    water->set_position({-720, SURFACE_Y - 0.5});
    water->water_size = {1440, 440};
    water->segment_count = 145;
    water->surface_line_thickness = 3.0;
    root->add_child(water);
    return water;
}

// The point's origin is the place on the water's surface; the drawn parts reach from 16 px above
// it to 12 px below. The stick's upper end at -16 is what the root's _process ties the line to, so
// the two have to change together.
CatchPoint* build_float(Node* root) {
    auto* point = named(root, new CatchPoint(), "CatchPoint");
    point->set_position(FLOAT_AT);
    point->set_z_index(2);
    named(point, new CollisionShape2D(Ref<Shape2D>(new RectangleShape2D({10, 10}))), "CollisionShape2D");
    shape(point, "Bottom", ellipse({0, 4}, 7, 8), "#fafafa");
    shape(point, "Top", {{-7, 2}, {7, 2}, {5, -5}, {0, -8}, {-5, -5}}, "#e63946");
    shape(point, "Stick", rect(-1, -16, 1, -7), "#3a3030");
    return point;
}

SplashSprite* build_splash(Node* root) {
    Ref<SpriteFrames> frames = Ref<SpriteFrames>::make();
    frames->add_animation("splash");
    // Without a loop the animation ends by itself, and that end is what makes SplashSprite hide
    // again.
    frames->set_animation_loop("splash", false);
    frames->set_animation_speed("splash", 8.0);
    // Four frames from two pictures, growing and shrinking again; at 8 frames per second the
    // splash takes half a second.
    for (const char* path : {"resource/pictureRes/fishing/splash_1", "resource/pictureRes/fishing/splash_2",
                             "resource/pictureRes/fishing/splash_2", "resource/pictureRes/fishing/splash_1"})
        frames->add_frame("splash", TextureCache::load(path));
    auto* splash = named(root, new SplashSprite(), "SplashSprite");
    splash->set_sprite_frames(frames);
    splash->set_animation("splash");
    splash->set_position(FLOAT_AT + Vector2(0, -20));
    splash->set_z_index(3);
    splash->sound = sound("resource/sound/fishing/splash.wav");
    splash->hide();
    return splash;
}

// Builds the whole stage detached and returns its root. Nothing is connected here: the signals are
// wired in FishingUIRoot::_ready.
Node* make_fishing_ui() {
    auto* root = new FishingUIRoot();
    root->set_name("FishingUI");
    build_backdrop(root);
    Water* water = build_water(root);
    (void)water;
    auto* body = named(root, new FishingPlayer(), "Player");
    body->set_position(BODY_AT);
    body->set_scale({1.3, 1.3});
    body->set_z_index(2);
    auto* line = named(root, new Line2D(), "FishingLine");
    line->width = 1.5;
    line->default_color = Color(0.2, 0.2, 0.2, 0.7);
    line->set_z_index(2);
    named(root, new FishingController(), "FishingController");
    CatchPoint* point = build_float(root);
    SplashSprite* splash = build_splash(root);
    auto* final_point = named(root, new Node2D(), "FinalPoint");
    final_point->set_position({420, -230});  // clear of the catch panel in the middle

    // A canvas layer of its own, so the panels placed in it do not move with the fishing camera.
    auto* ui = new CanvasLayer();
    ui->set_name("UI");
    ui->set_layer(UI_LAYER);
    root->add_child(ui);

    auto* manager = new FishingManager();
    manager->set_name("FishingManager");
    manager->qte_scene = FishingQTE::SCENE;
    manager->result_ui_scene = FishingResultUI::SCENE;
    // Relative to the manager: up to the root, then to the "UI" layer beside it.
    manager->ui_parent_path = NodePath("../UI");
    // Weak references, since the tree owns these nodes and the manager must not keep them alive.
    manager->splash_animation = WeakRef<Node>(splash);
    manager->catch_point = WeakRef<Node>(point);
    manager->final_point = WeakRef<Node>(final_point);
    manager->player_character = WeakRef<Node>(body);
    manager->paogan_sfx = sound("resource/sound/fishing/cast.wav");
    manager->fish_bite_sfx = sound("resource/sound/fishing/bite.wav");
    manager->show_fishing_result = sound("resource/sound/fishing/result.wav");
    manager->fishing_BGM = sound("resource/sound/music/fishing.wav");
    // Added last, when its settings are complete and the "UI" layer it refers to already exists.
    root->add_child(manager);
    return root;
}

}  // namespace

// The scene goes under the manager's constant, so whoever instantiates it needs no knowledge of
// this builder.
REGISTER_SCENE(FishingManager::UI_SCENE, false, make_fishing_ui);
