/*
 * Builds the outdoor backdrops in code and registers a factory for each under its path constant. A
 * builder starts from outside_scene, which supplies the wall, the floor band and the spawn marker,
 * then layers furniture, buildings and glyph sprites over them. Child nodes join their parent as
 * they are made, and the finished root goes back to whoever instantiates the scene. Nothing is
 * kept between calls, so each instantiation gets its own tree.
 */
#include "game/characters/player_states/activity_scenes.h"

#include "engine/scene/scene_registry.h"
#include "engine/scene/sprite_2d.h"
#include "game/simulation/world/scaled_ow_scene.h"
#include "game/simulation/world/scenery.h"

namespace {

// The outside scenes are 1280 x 720 around their origin; the floor starts at y 200 and the
// player stands at y 220, drawn a little larger than at home.
constexpr double FLOOR = 200.0;

// The node is already attached to parent when this returns, so the caller uses the pointer just to
// go on configuring it.
template <typename T>
T* named(Node* parent, const String& name, Vector2 pos = {}) {
    T* n = new T();
    n->set_name(name);
    n->set_position(pos);
    parent->add_child(n);
    return n;
}

// The name serves twice, as node name and as texture file name: "plant" loads
// resource/world/glyph/plant. Renaming the node therefore changes the picture.
void glyph(Node* parent, const String& name, Vector2 pos, double scale = 1.0) {
    auto* s = named<Sprite2D>(parent, name, pos);
    s->set_texture_path("resource/world/glyph/" + name);
    s->set_scale({scale, scale});
}

template <typename S = ScaledOWScene>
S* outside_scene(const char* name, const char* wall, const char* floor) {
    auto* scene = new S();
    scene->set_name(name);
    auto* s = named<Scenery>(scene, "Backdrop");
    s->rect(Rect2(-640, -360, 1280, 720), hex(wall));
    // Drawn after the wall, which fills the whole frame, so it covers the wall's lower part: 200 +
    // 160 = 360, the bottom edge of the backdrop.
    s->rect(Rect2(-640, FLOOR, 1280, 160), hex(floor));
    auto* marker = named<Node2D>(scene, "player_spawn_point", {-120, 220});
    marker->set_unique_name_in_owner(true);
    // A player parented here without keeping its global transform takes on this 1.2 scale.
    marker->set_scale({1.2, 1.2});
    return scene;
}

Node* build_work_scene() {
    auto* scene = outside_scene("WorkScene", "#e9eef2", "#a7b4c2");
    auto* s = named<Scenery>(scene, "Office");
    s->framed(Rect2(-520, -280, 300, 200), hex("#cfe3f4"), hex("#ffffff"), 8);
    s->framed(Rect2(220, -280, 300, 200), hex("#cfe3f4"), hex("#ffffff"), 8);
    // The leg height is fitted to the floor: the top ends at 90 + 22 = 112, and 112 + 88 = 200. A
    // table moved up or down needs new legs.
    s->table(Rect2(-60, 90, 300, 22), {14, 88}, hex("#8d6e53"), hex("#6d5440"));
    s->rect(Rect2(40, 20, 110, 70), hex("#37474f"))
        .rect(Rect2(48, 28, 94, 54), hex("#80cbc4"))
        .rect(Rect2(86, 90, 18, 8), hex("#37474f"));
    glyph(scene, "plant", {-430, 150}, 1.0);
    glyph(scene, "books", {180, 60}, 0.8);
    return scene;
}

Node* build_gym_scene() {
    auto* scene = outside_scene("GymScene", "#f4e6d8", "#c98f63");
    auto* s = named<Scenery>(scene, "Gym");
    s->rect(Rect2(-600, -300, 1200, 60), hex("#e57373"));
    // The bar's ends, x 160 and 460, are also the centres of the two discs, so all three must move
    // together.
    s->rect(Rect2(180, 150, 260, 30), hex("#455a64"))
        .rect(Rect2(200, 60, 20, 90), hex("#455a64"))
        .rect(Rect2(400, 60, 20, 90), hex("#455a64"))
        .line({160, 60}, {460, 60}, hex("#263238"), 8)
        .circle({160, 60}, 26, hex("#263238"))
        .circle({460, 60}, 26, hex("#263238"));
    s->rect(Rect2(-520, 170, 220, 30), hex("#4db6ac"));
    return scene;
}

Node* build_park_scene() {
    auto* scene = outside_scene("ParkScene", "#cdeefd", "#8bc34a");
    auto* s = named<Scenery>(scene, "Park");
    // The trunk comes after the crown to stand in front of it. It is centred under it, -435 + 15 =
    // -420, and ends on the floor at 100 + 100 = 200.
    s->circle({-420, 40}, 120, hex("#66bb6a")).rect(Rect2(-435, 100, 30, 100), hex("#795548"));
    s->circle({430, 10}, 150, hex("#4caf50")).rect(Rect2(412, 100, 36, 100), hex("#795548"));
    s->table(Rect2(60, 140, 200, 16), {12, 44}, hex("#a1887f"), hex("#6d4c41"));
    glyph(scene, "flowers", {-200, 180}, 0.8);
    glyph(scene, "duck", {320, 200}, 0.6);
    return scene;
}

Node* build_bank_scene() {
    auto* scene = outside_scene("BankScene", "#efe7da", "#b8a58a");
    auto* s = named<Scenery>(scene, "Bank");
    // x is a pillar's centre: -480 gives a pillar from -504 to -456, reaching from -300 down to
    // the floor at 200.
    for (double x : {-480.0, -240.0, 240.0, 480.0}) s->rect(Rect2(x - 24, -300, 48, 500), hex("#ffffff"));
    s->poly({{-560, -300}, {0, -360}, {560, -300}}, hex("#d7ccc8"));
    s->rect(Rect2(-40, 40, 260, 110), hex("#5d4037")).rect(Rect2(-30, 50, 240, 12), hex("#8d6e63"));
    s->rect(Rect2(20, -60, 140, 80), hex("#263238"))
        .line({30, 0}, {70, -30}, hex("#ef5350"), 4)
        .line({70, -30}, {110, -10}, hex("#ef5350"), 4)
        .line({110, -10}, {150, -50}, hex("#66bb6a"), 4);
    return scene;
}

Node* build_street_scene() {
    auto* scene = outside_scene("StreetScene", "#dfe7ee", "#8e8e8e");
    auto* s = named<Scenery>(scene, "Street");
    // Top and height of each building add up to 200, as in -260 + 460, so the skyline varies while
    // the bases share the floor line.
    s->rect(Rect2(-600, -200, 280, 400), hex("#b0bec5"))
        .rect(Rect2(-260, -260, 300, 460), hex("#cfd8dc"))
        .rect(Rect2(120, -180, 240, 380), hex("#b0bec5"))
        .rect(Rect2(400, -240, 220, 440), hex("#90a4ae"));
    // Road dashes 80 wide with gaps of 80: the first starts at -600, the last at 520, since 680
    // fails the test.
    for (double x = -600; x < 640; x += 160) s->rect(Rect2(x, 270, 80, 10), hex("#f5f5f5"));
    s->rect(Rect2(260, 120, 60, 80), hex("#ffca28")).poly({{250, 120}, {290, 90}, {330, 120}}, hex("#ffa000"));
    return scene;
}

}  // namespace

REGISTER_SCENE(WORK_SCENE, false, [] { return build_work_scene(); });
REGISTER_SCENE(GYM_SCENE, false, [] { return build_gym_scene(); });
REGISTER_SCENE(PARK_SCENE, false, [] { return build_park_scene(); });
REGISTER_SCENE(BANK_SCENE, false, [] { return build_bank_scene(); });
REGISTER_SCENE(STREET_SCENE, false, [] { return build_street_scene(); });
