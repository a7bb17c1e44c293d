// The battle minigame's scenes: the game with its field and controls, the two fighters and what
// they throw. The world is laid out for 1280 x 720 pixels with the ground's top at y = 600.
#include "engine/render/texture.h"
#include "engine/runtime/skeleton_sprite.h"
#include "engine/scene/area_2d.h"
#include "engine/scene/collision_shape_2d.h"
#include "engine/scene/line_2d.h"
#include "engine/scene/polygon_2d.h"
#include "engine/scene/resource_loader.h"
#include "engine/scene/scene_registry.h"
#include "engine/scene/sub_viewport.h"
#include "engine/ui/box_container.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "engine/ui/panel_container.h"
#include "engine/ui/progress_bar.h"
#include "engine/ui/sub_viewport_container.h"
#include "engine/ui/texture_rect.h"
#include "game/activities/battle/battle_ai.h"
#include "game/activities/battle/battle_ai_state_machine.h"
#include "game/activities/battle/battle_ai_state_node.h"
#include "game/activities/battle/battle_arrow.h"
#include "game/activities/battle/battle_controller.h"
#include "game/activities/battle/battle_dart.h"
#include "game/activities/battle/battle_fighter_skeleton.h"
#include "game/activities/battle/battle_field.h"
#include "game/activities/battle/battle_game.h"
#include "game/activities/battle/battle_player.h"
#include "game/activities/battle/battle_spear.h"
#include "game/interface/game_theme.h"
#include "game/interface/widget_layout.h"

using widget_layout::add;
using widget_layout::part;
using L = BattleCharacter;

namespace {

// Globals of one file are initialised from top to bottom, so DIR has to stay above the paths that
// are built from it.
const String DIR = "scene/minigame/battle_game/";
const String PLAYER_SCENE = DIR + "BattlePlayer";
const String ENEMY_SCENE = DIR + "BattleAI";
const String SPEAR_SCENE = DIR + "BattleSpear";
const String ARROW_SCENE = DIR + "BattleArrow";
const String DART_SCENE = DIR + "BattleDart";
const String SOUNDS = "resource/sound/minigame/battle/";
const String PICTURES = "resource/minigame/battle_game/";
// Only the Ground wall reads this. The foot of the hills is written as a plain 600 in build_field,
// so both have to change together.
constexpr double GROUND_TOP = 600;

// Takes the bare file name: sound("hit") loads resource/sound/minigame/battle/hit.wav.
Ref<AudioStream> sound(const String& name) { return ResourceLoader::load_as<AudioStream>(SOUNDS + name + ".wav"); }

// The shape is centred on its position, so a parent whose origin is not its middle has to pass an
// offset. A fighter's {40, 104} box at {0, -52} covers y from -104 to 0, which puts the fighter's
// origin at its feet.
CollisionShape2D* box(Node* parent, Vector2 size, Vector2 at = {}) {
    auto* shape = add(parent, new CollisionShape2D(Ref<Shape2D>(Ref<RectangleShape2D>::make(size))), "CollisionShape2D");
    shape->set_position(at);
    return shape;
}

Polygon2D* picture(Node* parent, const String& name, std::vector<Vector2> corners, Color color) {
    auto* p = add(parent, new Polygon2D(), name);
    p->polygon = std::move(corners);
    p->color = color;
    return p;
}

// The corners run round the edge from the top left, so the outline never crosses itself. rect(-32,
// -2, 22, 2) is a bar 54 wide and 4 high.
std::vector<Vector2> rect(double x0, double y0, double x1, double y1) { return {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}}; }

// An empty node that draws nothing and only holds a place relative to its parent, so it moves
// along with a fighter.
Node2D* marker(Node* parent, const String& name, Vector2 at) {
    auto* n = add(parent, new Node2D(), name);
    n->set_position(at);
    return n;
}

// A fighter's mask holds ground, walls and the divider but neither fighter layer; hits are found
// from the projectile's side, whose mask names the fighters. Both fighters use the same skeleton
// data, drawn facing right. Facing left mirrors the sprite alone, so markers and shields of a
// left-facing fighter need negative x values of their own.
void dress_fighter(BattleCharacter* f, uint32_t layer, bool facing_left) {
    f->collision_layer = layer;
    f->collision_mask = L::LAYER_WORLD | L::LAYER_FIGHTER_WALL;
    box(f, {40, 104}, {0, -52});
    auto* sprite = add(f, new SkeletonSprite(), "Sprite");
    sprite->set_skeleton_data(BattleFighterSkeleton::shared());
    if (facing_left) sprite->set_scale({-1, 1});
}

Node* build_player() {
    auto* p = new BattlePlayer();
    p->set_name("BattlePlayer");
    dress_fighter(p, L::LAYER_PLAYER, false);
    // Offsets are from the feet: spears start 28 pixels in front and 96 up, darts a little further
    // out and lower.
    marker(p, "SpawnPoint", {28, -96});
    marker(p, "SpawnDartPoint", {36, -66});
    auto* line = part(p, new Line2D(), "TrajectoryPreview", p);
    line->width = 3;
    line->default_color = Color(1, 1, 1, 0.85);
    auto* head = part(line, new Polygon2D(), "ArrowHead", p);
    // The tip lies on the positive x axis, so at rotation 0 the head points right.
    head->polygon = {{10, 0}, {-6, -7}, {-6, 7}};
    head->color = Color(1, 1, 1, 0.95);
    auto* bar = part(p, new ProgressBar(), "ChargeBar", p, true);
    bar->show_percentage = false;
    // Half the bar's width of 64 to the left centres it over the fighter, and its lower edge at
    // -130 clears the top of the body box at -104.
    bar->set_position({-32, -140});
    bar->set_size({64, 10});
    bar->set_visible(false);
    p->arrow_scene = ARROW_SCENE;
    p->dart_scene = DART_SCENE;
    p->dart_shoot_sample = sound("dart_shoot");
    p->arrow_gather_sample = sound("arrow_gather");
    p->arrow_shoot_sample = sound("arrow_shoot");
    return p;
}

// The group is what BattleProjectile::blocks tests, and the layer is what lets a spear's detector
// or a dart find the shield. The mask is 0 because the shield looks for nothing itself. Without
// either the group or the layer, projectiles would not be blocked.
Area2D* shield(BattleAI* e, const String& name, Vector2 at, Vector2 size) {
    auto* s = add(e, new Area2D(), name);
    s->add_to_group(BattleAI::SHIELD_GROUP);
    s->collision_layer = L::LAYER_SHIELD;
    s->collision_mask = 0;
    s->set_position(at);
    box(s, size);
    picture(s, "Picture", rect(-size.x / 2, -size.y / 2, size.x / 2, size.y / 2), Color(0.62, 0.42, 0.22, 1));
    // Dividing by 6 on both sides of the centre gives a third of the shield: for {18, 84} the boss
    // is 6 by 28.
    picture(s, "Boss", rect(-size.x / 6, -size.y / 6, size.x / 6, size.y / 6), Color(0.85, 0.75, 0.35, 1));
    return s;
}

Node* build_enemy() {
    auto* e = new BattleAI();
    e->set_name("BattleAI");
    dress_fighter(e, L::LAYER_ENEMY, true);
    marker(e, "SpawnPoint", {-28, -96});
    // Covers x from -49 to -31 and y from -102 to -18, just in front of the body box, whose left
    // edge is at -20. The strip from -18 down to the feet stays open.
    shield(e, "ShieldFront", {-40, -60}, {18, 84});
    // Overhead it reaches out to the front only: the enemy backs up to the right wall.
    shield(e, "ShieldUp", {-14, -132}, {68, 18});
    auto* sm = add(e, new BattleAIStateMachine(), "StateMachine");
    add(sm, new BattleAIMoveState(), "MoveState");
    add(sm, new BattleAIAttackState(), "AttackState");
    e->spear_scene = SPEAR_SCENE;
    e->hit_sample = sound("hit");
    return e;
}

// Both spear scenes share this body and differ only in the class T, which needs the members of
// BattleThrownSpear used here. The shape points along positive x, since BattleThrownSpear turns
// that axis into the flight direction.
template <typename T>
Node* build_spear(const String& name) {
    auto* s = new T();
    s->set_name(name);
    s->collision_layer = L::LAYER_PROJECTILE;
    // Both fighters are in the mask because the builder does not know who will throw;
    // BattleThrownSpear::setup takes the thrower's own layer out. Shields are missing here since
    // they are areas, which the detector below watches for.
    s->collision_mask = L::LAYER_WORLD | L::LAYER_PLAYER | L::LAYER_ENEMY;
    // Equal to BattlePlayer's default trajectory_gravity_scale, which bends the previewed arc.
    s->gravity_scale = 0.8;
    box(s, {64, 6});
    picture(s, "Shaft", rect(-32, -2, 22, 2), Color(0.55, 0.36, 0.2, 1));
    picture(s, "Tip", {{22, -5}, {34, 0}, {22, 5}}, Color(0.78, 0.8, 0.84, 1));
    // BattleThrownSpear::_ready looks this node up by name and skips the connection if it finds
    // none, so a renamed detector would let spears pass through shields without any error.
    auto* detector = add(s, new Area2D(), "ShieldDetector");
    detector->collision_layer = 0;
    detector->collision_mask = L::LAYER_SHIELD;
    // With radius 8 the circle covers x from 18 to 34, ending exactly at the tip, so the point of
    // the spear has to meet the shield and not its shaft.
    detector->set_position({26, 0});
    add(detector, new CollisionShape2D(Ref<Shape2D>(Ref<CircleShape2D>::make(8.0))), "CollisionShape2D");
    return s;
}

Node* build_dart() {
    auto* d = new BattleDart();
    d->set_name("BattleDart");
    d->collision_layer = L::LAYER_PROJECTILE;
    // The player's layer is left out, so a dart does not detect the player's fighter. Shields are
    // in the dart's own mask, so it needs no separate detector as the spears do.
    d->collision_mask = L::LAYER_WORLD | L::LAYER_ENEMY | L::LAYER_SHIELD;
    add(d, new CollisionShape2D(Ref<Shape2D>(Ref<CircleShape2D>::make(9.0))), "CollisionShape2D");
    auto* star = add(d, new Node2D(), "Sprite");
    // Points 11 from the centre alternate with notches at 3, 3, which makes a star with four
    // blades. The collision circle of 9 lies slightly inside the points.
    picture(star, "Blades", {{0, -11}, {3, -3}, {11, 0}, {3, 3}, {0, 11}, {-3, 3}, {-11, 0}, {-3, -3}},
            Color(0.45, 0.48, 0.55, 1));
    return d;
}

// r is given by its top left corner in the field's coordinates, while the body sits at its centre
// so that box and picture can be laid around the origin. The ground's {-100, 600, 1480, 160} puts
// the body at (640, 680). A colour with alpha 0 gives a wall that collides but has no picture.
StaticBody2D* wall(Node* field, const String& name, uint32_t layer, Rect2 r, Color color) {
    auto* body = add(field, new StaticBody2D(), name);
    body->collision_layer = layer;
    body->collision_mask = 0;
    body->set_position(r.position + r.size / 2.0);
    box(body, r.size);
    if (color.a > 0) picture(body, "Picture", rect(-r.size.x / 2, -r.size.y / 2, r.size.x / 2, r.size.y / 2), color);
    return body;
}

// Sky and hills are pictures without collision; what stops things are the walls below the field
// node. The ground runs 100 pixels past both screen edges, under the side walls, which reach 600
// pixels above the screen to catch high throws. The divider spans x 630 to 650, so with bodies 40
// wide the player's origin stops at 610 and the enemy's at 670.
void build_field(Node* viewport, Node* owner) {
    picture(viewport, "Sky", rect(0, 0, 1280, 720), Color(0.72, 0.86, 0.95, 1));
    picture(viewport, "Hills", {{0, 600}, {0, 470}, {260, 400}, {520, 480}, {800, 380}, {1080, 460}, {1280, 420}, {1280, 600}},
            Color(0.66, 0.8, 0.58, 1));
    auto* field = part(viewport, new BattleField(), "BattleField", owner, true);
    // The field receives scene paths, not fighters; no fighter is built here.
    field->player_scene = PLAYER_SCENE;
    field->enemy_scene = ENEMY_SCENE;
    wall(field, "Ground", L::LAYER_WORLD, {-100, GROUND_TOP, 1480, 160}, Color(0.55, 0.7, 0.4, 1));
    // Coordinates are relative to the ground's centre at y = 680, so the soil starts at 704 and
    // leaves a strip of 104 pixels in the ground's own colour above it.
    picture(field->get_node(NodePath("Ground")), "Soil", rect(-740, 24, 740, 80), Color(0.6, 0.47, 0.33, 1));
    wall(field, "WallLeft", L::LAYER_WORLD, {-60, -600, 60, 1300}, Color(0, 0, 0, 0));
    wall(field, "WallRight", L::LAYER_WORLD, {1280, -600, 60, 1300}, Color(0, 0, 0, 0));
    // Only the fighters meet it: each keeps to its half.
    wall(field, "Divider", L::LAYER_FIGHTER_WALL, {630, -600, 20, 1300}, Color(0, 0, 0, 0));
    add(field, new Node2D(), "Characters");
    add(field, new Node2D(), "Projectiles");
}

Control* card(Node* parent, const String& name, Node* owner) {
    auto* c = part(parent, new PanelContainer(), name, owner);
    c->set_theme_type_variation(GameTheme::CARD);
    return c;
}

// The name serves twice, as node name and as picture file name, so renaming the node also changes
// which picture is loaded.
TextureRect* weapon_icon(Node* parent, const String& name, Node* owner) {
    auto* icon = part(parent, new TextureRect(), name, owner);
    icon->set_texture(TextureCache::load(PICTURES + name));
    // The texture's own size is ignored, so the minimum size alone decides how large the icon is.
    icon->set_expand_mode(TextureRect::EXPAND_IGNORE_SIZE);
    icon->set_custom_minimum_size({48, 48});
    auto* bar = part(icon, new ProgressBar(), "CoolDownBar", owner);
    bar->show_percentage = false;
    // Lies over the lowest 8 pixels of the 48 pixel icon.
    bar->set_position({0, 40});
    bar->set_size({48, 8});
    bar->set_visible(false);
    return icon;
}

// The boxes line their children up in the order they are added: time, hits, then the weapon icons.
// The label texts are only starting values.
void build_top_display(BattleGame* game) {
    auto* top = part(game, new HBoxContainer(), "TopDisplay", game);
    top->add_theme_constant_override("separation", 16);
    top->set_position({24, 16});
    auto* time = part(card(top, "TimeUI", game), new Label("00:00"), "TimeLabel", game);
    time->set_theme_type_variation(GameTheme::TITLE);
    auto* enemy = part(top, new HBoxContainer(), "EnemyUI", game);
    enemy->add_theme_constant_override("separation", 6);
    auto* target = part(enemy, new TextureRect(), "Icon", game);
    target->set_texture(TextureCache::load(PICTURES + "hits"));
    target->set_expand_mode(TextureRect::EXPAND_IGNORE_SIZE);
    target->set_custom_minimum_size({40, 40});
    auto* hits = part(enemy, new Label("0"), "EnemyLabel", game);
    hits->set_theme_type_variation(GameTheme::TITLE);
    auto* player_ui = part(top, new HBoxContainer(), "PlayerUI", game);
    auto* icons = part(player_ui, new HBoxContainer(), "AttackIcon", game);
    icons->add_theme_constant_override("separation", 10);
    weapon_icon(icons, "Arrow", game);
    weapon_icon(icons, "Dart", game);
}

Button* touch_button(Node* parent, const String& name, const String& picture_name, Vector2 at, Node* owner) {
    auto* b = part(parent, new Button(), name, owner, true);
    b->set_theme_type_variation(GameTheme::ROUND_BUTTON);
    b->set_icon(TextureCache::load(PICTURES + picture_name));
    b->set_position(at);
    b->set_size({96, 96});
    // A focused button would also react to the keyboard, so a tap must not leave the focus here.
    b->set_focus_mode(Control::FOCUS_NONE);
    return b;
}

Node* build_game() {
    auto* game = new BattleGame();
    game->set_name("BattleGame");
    game->set_anchors_and_offsets_preset(Control::PRESET_FULL_RECT);
    game->background_music = ResourceLoader::load_as<AudioStream>("resource/sound/music/battle.wav");
    game->failure_sample = sound("failure");
    game->add_emotion_sample = sound("add_emotion");
    auto* container = part(game, new SubViewportContainer(), "SubViewportContainer", game);
    container->set_anchors_and_offsets_preset(Control::PRESET_FULL_RECT);
    // This container and the controls below both fill the screen; ignoring the mouse keeps them
    // from swallowing clicks, while the buttons inside still receive theirs.
    container->set_mouse_filter(Control::MOUSE_FILTER_IGNORE);
    auto* viewport = part(container, new SubViewport(), "SubViewport", game);
    build_field(viewport, game);
    build_top_display(game);
    auto* controls = part(game, new BattleController(), "BattleController", game, true);
    controls->set_anchors_and_offsets_preset(Control::PRESET_FULL_RECT);
    controls->set_mouse_filter(Control::MOUSE_FILTER_IGNORE);
    // Positions are fixed for 1280 x 720: the outer buttons keep 40 pixels to the sides, since
    // 1144 + 96 = 1240, and all four end at 696, 24 above the lower edge.
    touch_button(controls, "LeftButton", "left", {40, 600}, game);
    touch_button(controls, "RightButton", "right", {156, 600}, game);
    touch_button(controls, "DartButton", "dart", {1028, 600}, game);
    touch_button(controls, "SpearButton", "spear", {1144, 600}, game);
    return game;
}

}  // namespace

// Each builder creates a new tree per call. The paths are the same constants handed to the field
// and the fighters, so a scene cannot be registered under one path and requested under another.
REGISTER_SCENE(BattleGame::SCENE, false, [] { return build_game(); });
REGISTER_SCENE(PLAYER_SCENE, false, [] { return build_player(); });
REGISTER_SCENE(ENEMY_SCENE, false, [] { return build_enemy(); });
REGISTER_SCENE(SPEAR_SCENE, false, [] { return build_spear<BattleSpear>("BattleSpear"); });
REGISTER_SCENE(ARROW_SCENE, false, [] { return build_spear<BattleArrow>("BattleArrow"); });
REGISTER_SCENE(DART_SCENE, false, [] { return build_dart(); });
