// The destinations' travel scenes, one per landscape under scene/travel/background_scene/: a drawn
// view 1280 x 720 around the origin, the destination's picture ("background") in the sky, the
// player's spawn point, the companion's spawn point and the scene's sound node.
#include "engine/scene/scene_registry.h"
#include "engine/scene/sprite_2d.h"
#include "game/careers/travel_scene.h"
#include "game/interface/widget_layout.h"
#include "game/simulation/sound/world_sound.h"
#include "game/simulation/world/scenery.h"

namespace {

using widget_layout::add;

// The ground starts here; the player and the companion stand a little below.
constexpr double FLOOR = 200.0;

// Returns the node with its own type, so a call can be wrapped around add and followed by further
// setters.
template <typename T>
T* placed(T* node, Vector2 pos) {
    node->set_position(pos);
    return node;
}

// One row of the scene table. The name ends both the node's name and the scene path; sky and
// ground are hex colours, and draw paints what is particular to the landscape.
struct Landscape {
    const char* name;
    const char* sky;
    const char* ground;
    void (*draw)(Scenery&);
};

void seaside(Scenery& s) {
    // The sea spans y 60 to 200, ending exactly at FLOOR where the ground begins; the paler strip
    // on top is the horizon.
    s.rect(Rect2(-640, 60, 1280, 140), hex("#4fc3f7")).rect(Rect2(-640, 60, 1280, 10), hex("#b3e5fc"));
    s.circle({-420, -200}, 60, hex("#fff59d"));
    s.poly({{300, 200}, {340, 40}, {380, 200}}, hex("#8d6e63")).circle({340, 40}, 60, hex("#66bb6a"));
}

void mountain(Scenery& s) {
    // Each white cap follows its mountain's slope. The second peak falls 460 to the floor, so 115
    // down, at y -145, its left side has moved a quarter of 400, from x 300 to 200.
    s.poly({{-640, FLOOR}, {-300, -180}, {40, FLOOR}}, hex("#90a4ae"))
        .poly({{-380, -90}, {-300, -180}, {-220, -90}}, hex("#ffffff"))
        .poly({{-100, FLOOR}, {300, -260}, {640, FLOOR}}, hex("#78909c"))
        .poly({{200, -145}, {300, -260}, {400, -145}}, hex("#ffffff"));
}

void town(Scenery& s) {
    // Each x is the left edge of a house 160 wide that reaches from y -20 to the floor at 200. The
    // roof overhangs by 20 on both sides, and the door is centred: 55 + 50 + 55 = 160.
    for (double x : {-560.0, -330.0, 300.0, 500.0}) {
        s.rect(Rect2(x, -20, 160, 220), hex("#efebe9"))
            .poly({{x - 20, -20}, {x + 80, -110}, {x + 180, -20}}, hex("#5d4037"))
            .rect(Rect2(x + 55, 110, 50, 90), hex("#8d6e63"));
    }
    s.rect(Rect2(-640, 190, 1280, 10), hex("#bcaaa4"));
}

void countryside(Scenery& s) {
    // Large circles centred below the floor show as hills: 260 - 420 and 300 - 460 both put the
    // top at y -160. The house is drawn after them so that it stands in front.
    s.circle({-360, 260}, 420, hex("#aed581")).circle({420, 300}, 460, hex("#9ccc65"));
    s.rect(Rect2(260, 20, 180, 140), hex("#e57373")).poly({{240, 20}, {350, -70}, {460, 20}}, hex("#8d6e63"));
    s.circle({-460, -220}, 55, hex("#fff176"));
}

void desert(Scenery& s) {
    s.circle({-300, 420}, 400, hex("#ffcc80")).circle({380, 460}, 460, hex("#ffb74d"));
    s.circle({420, -220}, 70, hex("#ffee58"));
    // The trunk is 24 wide from x -120, so the crown is centred on its middle, x -108.
    s.rect(Rect2(-120, 60, 24, 140), hex("#6d4c41")).circle({-108, 50}, 70, hex("#43a047"));
}

constexpr Landscape LANDSCAPES[] = {
    {"seaside", "#bfe6ff", "#e8d6a8", seaside},   {"mountain", "#d6ecf7", "#cfd8dc", mountain},
    {"town", "#f3e5d0", "#c8b6a6", town},         {"countryside", "#d9f2ff", "#8bc34a", countryside},
    {"desert", "#fde9c6", "#f3c77e", desert},
};

Node* build(const Landscape& l) {
    auto* scene = new TravelScene();
    scene->set_name(String("TravelScene_") + l.name);
    auto* view = add(scene, new Scenery(), "Backdrop");
    // Sky and ground go first because later shapes cover earlier ones. The sky fills the whole
    // view, and the ground runs from 200 down to the lower edge at 360.
    view->rect(Rect2(-640, -360, 1280, 720), hex(l.sky)).rect(Rect2(-640, FLOOR, 1280, 160), hex(l.ground));
    l.draw(*view);
    auto* picture = placed(add(scene, new Sprite2D(), "background"), {0, -170});
    picture->set_scale({0.9, 0.9});
    // Player and companion stand on either side of the centre, 20 below the floor line. The
    // player's point also gets a unique name, so it can be found from the scene's root without its
    // path.
    auto* spawn = placed(add(scene, new Node2D(), "player_spawn_point"), {-120, FLOOR + 20});
    spawn->set_unique_name_in_owner(true);
    spawn->set_scale({1.2, 1.2});
    placed(add(scene, new Node2D(), "npc_spawn_point3"), {120, FLOOR + 20})->set_scale({1.2, 1.2});
    add(scene, new WorldSound(), "house_sound")->set_bus("Music");
    return scene;
}

// The variable exists for its initialiser, which registers the scenes while the program starts.
const bool registered [[maybe_unused]] = [] {
    // The factory keeps a reference to its row and runs later; this holds because LANDSCAPES lives
    // as long as the program.
    for (const Landscape& l : LANDSCAPES)
        SceneRegistry::register_scene(String(TravelScene::SCENE_DIR) + l.name, [&l] { return build(l); });
    return true;
}();

}  // namespace
