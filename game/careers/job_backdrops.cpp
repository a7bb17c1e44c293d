// The work backdrops: the outside scenes shown while the player works a job, one per workplace
// under scene/job/background_scene/, each a drawn room with its workplace's picture.
#include "engine/scene/scene_registry.h"
#include "engine/scene/sprite_2d.h"
#include "game/simulation/world/scaled_ow_scene.h"
#include "game/simulation/world/scenery.h"

namespace {

// One row describes one backdrop. The name ends both the scene path and the picture path, so it
// has to match the picture's file; the other three are hex colours.
struct Workplace {
    const char* name;
    const char* wall;
    const char* floor;
    const char* trim;
};

constexpr Workplace WORKPLACES[] = {
    {"shop", "#f4ead5", "#c9a27a", "#e07a5f"},       {"street", "#cfe3ef", "#9a9a9a", "#f2c14e"},
    {"restaurant", "#f6e0cf", "#b5835a", "#c0504d"}, {"office", "#e6e9ef", "#8d99ae", "#4d6a8f"},
    {"hospital", "#eef5f3", "#b8c9c4", "#6fb3a8"},   {"harbor", "#cde6f2", "#4f87a6", "#f4f1de"},
    {"gym", "#ece3f2", "#a48b78", "#8d5a97"},
};

Node* build_backdrop(const Workplace& w) {
    auto* scene = new ScaledOWScene();
    scene->set_name(String("JobBackdrop_") + w.name);
    auto* room = new Scenery();
    room->set_name("Room");
    scene->add_child(room);
    // Coordinates are centred on the origin, x from -640 to 640 and y from -360 to 360. The wall
    // fills everything, the floor covers y 200 to 360 and the trim strip sits right above it, from
    // 188 to 200. The two frames mirror each other around x = 0.
    room->rect(Rect2(-640, -360, 1280, 720), hex(w.wall))
        .rect(Rect2(-640, 200, 1280, 160), hex(w.floor))
        .rect(Rect2(-640, 188, 1280, 12), hex(w.trim))
        .framed(Rect2(-520, -250, 300, 200), hex(w.trim, 0.25), hex(w.trim), 6)
        .framed(Rect2(220, -250, 300, 200), hex(w.trim, 0.25), hex(w.trim), 6);
    auto* sign = new Sprite2D();
    sign->set_name("Workplace");
    sign->set_texture_path(String("resource/job/backdrop/") + w.name);
    sign->set_position({0, -120});
    sign->set_scale({1.5, 1.5});
    scene->add_child(sign);
    auto* marker = new Node2D();
    marker->set_name("player_spawn_point");
    marker->set_unique_name_in_owner(true);
    // This is 20 units below the floor's top edge at y = 200, so the player stands on the floor.
    marker->set_position({0, 220});
    marker->set_scale({1.2, 1.2});
    scene->add_child(marker);
    return scene;
}

// Initialising this constant runs the registration before any scene is asked for by path. The
// lambdas may hold w by reference because the table has static storage and outlives the loop.
const bool registered [[maybe_unused]] = [] {
    for (const Workplace& w : WORKPLACES)
        SceneRegistry::register_scene(String("scene/job/background_scene/") + w.name,
                                      [&w] { return build_backdrop(w); });
    return true;
}();

}  // namespace
