// The date scenes under scene/NPC/date_scene/: a drawn place each, with the player's spawn point
// and the companion's beside it.
#include "engine/scene/scene_registry.h"
#include "game/characters/relationship/date_scene.h"
#include "game/simulation/world/scenery.h"

namespace {

// The position is relative to the scene root, and the marker carries a scale of 1.2 along with it.
// It becomes a child of the scene, found later by name.
Node2D* marker(Node* scene, const char* name, Vector2 at) {
    auto* m = new Node2D();
    m->set_name(name);
    m->set_unique_name_in_owner(true);
    m->set_position(at);
    m->set_scale({1.2, 1.2});
    scene->add_child(m);
    return m;
}

DateScene* date_scene(const char* name) {
    auto* scene = new DateScene();
    scene->set_name(name);
    return scene;
}

// Both points share y 220, 60 to either side of the centre and so 120 apart. That height lies on
// the ground of each place: the sand runs from y 160 to 360, the cafe and cinema floors from 200
// to 360. A new place needs ground there too.
void place_people(DateScene* scene) {
    marker(scene, "player_spawn_point", {-60, 220});
    marker(scene, DateScene::COMPANION_POINT, {60, 220});
}

Node* build_seaside() {
    DateScene* scene = date_scene("DateSeaside");
    auto* s = new Scenery();
    s->set_name("Seaside");
    scene->add_child(s);
    // The bands are cut to leave no gap: the sky runs from y -360 to 60, the sea from 40 to 160
    // and the sand from 160 to 360. The sea overlaps the sky by 20, so it has to come later in the
    // chain.
    s->rect(Rect2(-640, -360, 1280, 420), hex("#bfe3f2"))
        .circle({380, -220}, 60, hex("#fff1b8"))
        .rect(Rect2(-640, 40, 1280, 120), hex("#4f9cc7"))
        .rect(Rect2(-640, 40, 1280, 10), hex("#e8f6fb"))
        .rect(Rect2(-640, 160, 1280, 200), hex("#f1dcae"))
        .poly({{-520, 160}, {-470, 60}, {-420, 160}}, hex("#8fbf7a"))
        .rect(Rect2(-478, 160, 16, 60), hex("#8d6b4a"));
    // Three wave strokes, each 80 wide, at half the height of the sea band; the first runs from x
    // -340 to -260.
    for (double x : {-300.0, 0.0, 300.0}) s->line({x - 40, 100}, {x + 40, 100}, hex("#e8f6fb"), 3);
    place_people(scene);
    return scene;
}

Node* build_cafe() {
    DateScene* scene = date_scene("DateCafe");
    auto* s = new Scenery();
    s->set_name("Cafe");
    scene->add_child(s);
    // The cups have their centres at y 140 and a radius of 10, so they touch the table top at y
    // 150. Moving the table means moving them as well.
    s->rect(Rect2(-640, -360, 1280, 720), hex("#f4e6d3"))
        .rect(Rect2(-640, 200, 1280, 160), hex("#b98a63"))
        .rect(Rect2(-640, 188, 1280, 12), hex("#7a4e34"))
        .framed(Rect2(-480, -260, 320, 220), hex("#cfe6ef"), hex("#7a4e34"), 8)
        .framed(Rect2(160, -260, 320, 220), hex("#cfe6ef"), hex("#7a4e34"), 8)
        .table(Rect2(-80, 150, 160, 14), {10, 50}, hex("#7a4e34"), hex("#5b3a26"))
        .circle({-30, 140}, 10, hex("#ffffff"))
        .circle({30, 140}, 10, hex("#ffffff"));
    place_people(scene);
    return scene;
}

Node* build_cinema() {
    DateScene* scene = date_scene("DateCinema");
    auto* s = new Scenery();
    s->set_name("Cinema");
    scene->add_child(s);
    s->rect(Rect2(-640, -360, 1280, 720), hex("#3b2f4a"))
        .framed(Rect2(-420, -300, 840, 300), hex("#e9e3f5"), hex("#b23a48"), 12)
        .rect(Rect2(-640, 200, 1280, 160), hex("#5a2a3a"));
    // Fifteen seats, 60 wide with gaps of 20. The steps are whole numbers, which a double holds
    // exactly, so the last seat at x 560 is included.
    for (double x = -560; x <= 560; x += 80) s->rect(Rect2(x - 30, 250, 60, 40), hex("#b23a48"));
    place_people(scene);
    return scene;
}

// The initialiser runs during static initialisation, so no start-up code has to call it. It stores
// the builder functions; a scene is built when one of them is called.
const bool registered [[maybe_unused]] = [] {
    SceneRegistry::register_scene("scene/NPC/date_scene/seaside", build_seaside);
    SceneRegistry::register_scene("scene/NPC/date_scene/cafe", build_cafe);
    SceneRegistry::register_scene("scene/NPC/date_scene/cinema", build_cinema);
    return true;
}();

}  // namespace
