// The company scenes, one per company kind: a room with a wall, a floor and desks, a seat marker
// in front of each desk (seat indexes in child order, front row first), the kind's own
// furnishings and two waypoints at either end of the aisle in front.
#include <cmath>

#include "engine/scene/polygon_2d.h"
#include "engine/scene/scene_registry.h"
#include "engine/scene/sprite_2d.h"
#include "game/careers/company/company_scene.h"
#include "game/careers/company/company_seat_layout.h"
#include "game/careers/company_data.h"
#include "game/interface/widget_layout.h"

namespace {

using widget_layout::add;

constexpr const char* DECO = "scene/start_company/inner_scene/deco/";

// The look of one company kind. Its kind must equal a name in company_seat_layout::kinds(), or no
// scene is registered for it.
struct SceneKind {
    // Also the ending of the scene's name, as in "company_scene_internet".
    const char* kind;  // of company_seat_layout
    const char* wall;
    const char* floor;
    const char* desk_item;  // glyph on each desk
    const char* corner_items[3];
};

const SceneKind KINDS[] = {
    {"internet", "#dfe9f3", "#c9b79c", "computer", {"plant", "router", "coffee"}},
    {"media", "#f3e1ea", "#c4ad93", "camera", {"light", "plant", "clapper"}},
    {"clothing", "#f6ecd9", "#bfa88c", "sewing", {"dress", "thread", "plant"}},
    {"restaurant", "#f7e6cf", "#b8a48e", "dish", {"stove", "chef", "plant"}},
    {"architecture", "#e6eef0", "#c2b6a4", "ruler", {"blueprint", "building", "plant"}},
    {"technology", "#e3e8f6", "#b9b4aa", "computer", {"chip", "robot", "plant"}},
    {"hospital", "#eaf5f1", "#cfd6d2", "stethoscope", {"bed", "microscope", "plant"}},
    {"manufacturing", "#ece7df", "#a9a196", "gear", {"factory", "box", "wrench"}},
};

// Corners run around the edge in order; swapping two would make the outline cross itself.
std::vector<Vector2> rect(double x0, double y0, double x1, double y1) { return {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}}; }

// Points are relative to the parent. A light grey is passed as the fallback colour.
Polygon2D* shape(Node* parent, const String& name, std::vector<Vector2> points, const char* colour) {
    auto* p = add(parent, new Polygon2D(), name);
    p->polygon = std::move(points);
    p->color = Color::from_html(colour, Color(0.8, 0.8, 0.8, 1));
    return p;
}

Sprite2D* item(Node* parent, const String& name, const char* glyph, Vector2 at, double scale) {
    auto* s = add(parent, new Sprite2D(), name);
    s->set_texture_path(String(DECO) + glyph);
    s->set_position(at);
    s->set_scale({scale, scale});
    return s;
}

// Builds the node tree CompanyScene works on. It looks up employee_pos_parent, ysort_parent,
// walker_parent, waypoint1 and waypoint2 by name, so those names must match on both sides.
Node* make_company_scene(const SceneKind& kind, int seat_count) {
    auto* scene = new CompanyScene();
    scene->set_name(String("company_scene_") + kind.kind);
    const double w = CompanyScene::WIDTH, h = CompanyScene::HEIGHT, wall_h = 190;
    // The room is added first, so that the desks and figures added after it draw over it.
    auto* room = add(scene, new Node2D(), "room");
    shape(room, "wall", rect(0, 0, w, wall_h), kind.wall);
    // Covers the lowest 8 pixels of the wall, from y 182 to 190.
    shape(room, "skirting", rect(0, wall_h - 8, w, wall_h), "#8c7a66");
    shape(room, "floor", rect(0, wall_h, w, h), kind.floor);
    shape(room, "window", rect(w / 2 - 110, 40, w / 2 + 110, 130), "#bfe3f5");
    // The three items stand at x 90, 480 and 870, all at y 150.
    for (int i = 0; i < 3; ++i)
        item(room, "corner" + std::to_string(i + 1), kind.corner_items[i], {90.0 + 390.0 * i, wall_h - 40}, 0.8);
    // Desks in up to two rows; a seat marker stands in front of each (to the desk's left, the
    // figure facing right towards it).
    auto* desks = add(scene, new Node2D(), "desks");
    // Sorting by y draws the front row, at 400, over the back row, at 290. Each desk's shapes
    // reach upward from y 0, so its origin is where its legs meet the floor.
    desks->y_sort_enabled = true;
    auto* seats = add(scene, new Node2D(), "employee_pos_parent");
    // Up to four seats share one row. Six seats give 3 and 3; an odd count puts the extra seat in
    // front, so seven would give 4 and 3.
    const int per_row = seat_count <= 4 ? seat_count : (seat_count + 1) / 2;
    const int rows = seat_count <= 4 ? 1 : 2;
    const double avatar_scale = 0.7;
    for (int k = 0; k < seat_count; ++k) {
        // Row 1 is the front row and takes the lower seat indexes, row 0 the back. With six seats,
        // seat 4 is in row 0, column 1.
        const int row = rows == 1 ? 0 : (k < per_row ? 1 : 0);
        const int col = rows == 1 ? k : (k < per_row ? k : k - per_row);
        // Four seats in a row give a gap of 800 / 4 = 200 and x values of 220, 420, 620 and 820.
        // Three give a gap of about 267 and x values near 253, 520 and 787.
        const double gap = (w - 160) / per_row;
        const double x = 120 + gap * col + gap / 2;
        const double y = row == 1 || rows == 1 ? 400 : 290;
        auto* desk = add(desks, new Node2D(), "desk" + std::to_string(k + 1));
        desk->set_position({x + 28, y});
        shape(desk, "top", rect(-34, -44, 34, -34), "#a0724e");
        shape(desk, "leg_left", rect(-30, -34, -24, 0), "#7a5538");
        shape(desk, "leg_right", rect(24, -34, 30, 0), "#7a5538");
        item(desk, "item", kind.desk_item, {0, -62}, 0.5);
        // Seat names count from 0 and desk names from 1, but the seat index comes from child
        // order, so markers must be added in seat order.
        auto* marker = add(seats, new Node2D(), "seat" + std::to_string(k));
        // The marker stands 40 pixels left of its desk's centre, on the same floor line.
        marker->set_position({x - 12, y});
        marker->set_scale({avatar_scale, avatar_scale});
    }
    // Added after the desks, so seated figures draw over them.
    auto* sitters = add(scene, new Node2D(), "ysort_parent");
    sitters->y_sort_enabled = true;
    auto* walkers = add(scene, new Node2D(), "walker_parent");
    walkers->y_sort_enabled = true;
    // Walkers are placed by position alone, so they get their size from this parent, whereas
    // seated avatars take theirs from the marker.
    walkers->set_scale({avatar_scale, avatar_scale});
    // The waypoints, (60, 500) and (900, 500), are 840 apart, far beyond the walker's default
    // near_dist of 100, so a walker at one can always pick the other. They hang directly under the
    // scene, outside the walkers' scale.
    add(scene, new Node2D(), "waypoint1")->set_position({60, h - 40});
    add(scene, new Node2D(), "waypoint2")->set_position({w - 60, h - 40});
    return scene;
}

// The initialiser runs once at program start, and its work is the registration; the value itself
// is not used.
const bool registered [[maybe_unused]] = [] {
    for (const SceneKind& kind : KINDS)
        for (const company_seat_layout::Kind& seats : company_seat_layout::kinds())
            if (String(seats.name) == kind.kind) {
                // The seat count comes from the length of the roles string: "MWWW" gives 4.
                const int count = int(seats.roles.size());
                // The factory runs long after this loop. Holding kind by reference works because
                // KINDS lives as long as the program; count is a local and has to be copied.
                SceneRegistry::register_scene(String(CompanyData::SCENE_FOLDER) + "company_scene_" + kind.kind,
                                              [&kind, count] { return make_company_scene(kind, count); });
            }
    return true;
}();

}  // namespace
