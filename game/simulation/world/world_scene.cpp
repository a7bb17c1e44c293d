#include "game/simulation/world/world_scene.h"

#include <cmath>

#include "engine/scene/animation_player.h"
#include "engine/scene/area_2d.h"
#include "engine/scene/canvas_layer.h"
#include "engine/scene/physics_body_2d.h"
#include "engine/scene/collision_shape_2d.h"
#include "engine/scene/navigation_region_2d.h"
#include "engine/scene/scene_registry.h"
#include "engine/scene/sprite_2d.h"
#include "game/activities/scratch_card/scratch_card_shop_parent.h"
#include "game/activities/trash_can/trash_bin.h"
#include "game/activities/trash_can/trash_can_service.h"
#include "game/characters/npc_waybill_seller.h"
#include "game/characters/player.h"
#include "game/houses/room_background_map.h"
#include "game/simulation/services/achievement_system.h"
#include "game/simulation/services/time_event_system.h"
#include "game/simulation/sound/timing_sound.h"
#include "game/simulation/sound/world_sound.h"
#include "game/simulation/weather/house_lamp.h"
#include "game/simulation/weather/moon_sun.h"
#include "game/simulation/weather/rain_layer.h"
#include "game/simulation/weather/weather_scene.h"
#include "game/simulation/weather/weather_system.h"
#include "game/simulation/world/camera_group.h"
#include "game/simulation/world/house_marker.h"
#include "game/simulation/world/house_root.h"
#include "game/simulation/world/in_room_area.h"
#include "game/simulation/world/npc_spawner.h"
#include "game/simulation/world/outside_view.h"
#include "game/simulation/world/room.h"
#include "game/simulation/world/scaled_ow_scene.h"
#include "game/simulation/world/scenery.h"
#include "game/simulation/world/sky_backdrop.h"
#include "game/simulation/world/stair_area.h"
#include "game/simulation/world/touch_camera_controller.h"
#include "game/simulation/world/wander_region.h"
#include "game/simulation/world/world_node.h"

namespace {

// The world's layout, in world units (y grows downwards). The street runs along y 300.
constexpr double GROUND = 300.0;
const Rect2 PAN_REGION(-1100, -700, 2200, 1320);
// Draw order inside the world.
constexpr int Z_HILLS = -20, Z_HOUSE = 0, Z_ROOMS = 5, Z_LAMPS = 8, Z_STREET = 10, Z_CHARACTERS = 20, Z_EFFECTS = 30,
              Z_RAIN = 50;
// Where the outside scenes are shown, far from the house.
const Vector2 OUTSIDE_PLACE(6000, 0);
// The screen layer of the yard stores' panels.
constexpr int STORE_PANEL_LAYER = 12;

template <typename T>
T* named(Node* parent, const String& name, Vector2 pos = {}) {
    T* n = new T();
    n->set_name(name);
    if constexpr (std::is_base_of_v<Node2D, T>) n->set_position(pos);
    parent->add_child(n);
    return n;
}

// A node the world's code finds by its unique name.
template <typename T>
T* unique(Node* parent, const String& name, Vector2 pos = {}) {
    T* n = named<T>(parent, name, pos);
    n->set_unique_name_in_owner(true);
    return n;
}

// A glyph picture (content/art/glyphs.csv) centred at pos.
Sprite2D* glyph(Node* parent, const String& name, Vector2 pos, double scale = 1.0) {
    auto* s = named<Sprite2D>(parent, name, pos);
    s->set_texture_path("resource/world/glyph/" + name);
    s->set_scale({scale, scale});
    return s;
}

template <typename A>
A* area(Node* parent, const String& name, const Rect2& r) {
    A* a = named<A>(parent, name, r.center());
    a->add_child(new CollisionShape2D(Ref<Shape2D>(new RectangleShape2D(r.size))));
    return a;
}

WanderRegion* wander(Node* parent, const String& name, const Rect2& r) {
    auto* w = named<WanderRegion>(parent, name);
    Vector2 a = r.position, b = r.end();
    w->set_outline({a, {b.x, a.y}, b, {a.x, b.y}});
    return w;
}

HouseLamp* lamp(Node* parent, const String& name, Vector2 pos, double radius,
                Color color = Color(1.0, 0.82, 0.5, 1.0)) {
    auto* l = named<HouseLamp>(parent, name, pos);
    l->radius = radius;
    l->color = color;
    l->set_z_index(Z_LAMPS);
    return l;
}

// A window with a frame, panes and a sill.
void window(Scenery& s, const Rect2& r, const Color& glass) {
    s.rect(r.grow(6), hex("#fff7ea")).rect(r, glass);
    s.line({r.center().x, r.position.y}, {r.center().x, r.end().y}, hex("#fff7ea"), 5);
    s.line({r.position.x, r.center().y}, {r.end().x, r.center().y}, hex("#fff7ea"), 5);
    s.rect(Rect2(r.position.x - 12, r.end().y + 4, r.size.x + 24, 9), hex("#e6cfae"));
}

void tree_at(Scenery& s, Vector2 base, double k, const Color& leaves) {
    s.rect(Rect2(base.x - 10 * k, base.y - 90 * k, 20 * k, 90 * k), hex("#8a5a3b"));
    s.circle(base + Vector2(0, -150) * k, 62 * k, leaves);
    s.circle(base + Vector2(-45, -110) * k, 48 * k, leaves);
    s.circle(base + Vector2(45, -112) * k, 50 * k, leaves);
    s.circle(base + Vector2(-15, -185) * k, 40 * k, leaves.lerp(Color(1, 1, 1, 1), 0.12));
}

// ---- room types -----------------------------------------------------------------------------

// How a room type's house and background look: its family's colours.
struct HouseStyle {
    const char* family;  // room type name prefix
    const char* roof;
    const char* walls;
    const char* hills;
};

const HouseStyle STYLES[] = {
    {"Rent_house", "#c8644a", "#f3d9b1", "#a9cf9a"},
    {"Commercial_housing", "#7d8fa3", "#e9e2d6", "#a3c9a0"},
    {"Large_flat", "#5f7f8f", "#e4ebef", "#9fc7a9"},
    {"Apartment", "#8c6f9c", "#efe3f0", "#aacb9b"},
    {"Fourth_generation", "#6b8f71", "#e8efdc", "#9cc68e"},
    {"Villa", "#b35f6b", "#f6e6df", "#b2d69a"},
    {"Western_style_building", "#8a5a44", "#f1e0c8", "#a7cc93"},
    {"Manor", "#6a4e3a", "#efe0bf", "#bcd58e"},
    {"Warehouse", "#7a6a5a", "#d9cbbb", "#b9c79e"},
    {"Lighthouse", "#c0392b", "#f4f1ea", "#a9d1c9"},
    {"Cottage_by_the_cliff", "#5c7a99", "#ece6da", "#a5c7b8"},
    {"Log_cabin", "#7b4f2c", "#c89b6d", "#8fbf7f"},
    {"Basement", "#5a5a5a", "#cfcac2", "#a3b89a"},
    {"Ecological_house", "#4f8f4f", "#e2efd5", "#8cc47f"},
    {"Castle", "#6d6a7c", "#d8d3c9", "#9fbf8f"},
    {"Sea_view_room", "#3f7fa6", "#eaf3f6", "#a8d3cf"},
    {"Stilt_house", "#7a5a35", "#e3cfa5", "#93c28a"},
};

const HouseStyle& style_of(const String& room) {
    for (const HouseStyle& st : STYLES)
        if (room.rfind(st.family, 0) == 0) return st;
    return STYLES[0];
}

// ---- background: sky, sun and moon, hills --------------------------------------------------

void add_moon_and_sun(Node* parent) {
    auto* moon_sun = named<MoonSun>(parent, "MoonSun");
    auto* sun = named<Scenery>(moon_sun, "Sun");
    sun->circle({}, 92, Color(1.0, 0.9, 0.55, 0.18))
        .circle({}, 70, Color(1.0, 0.86, 0.45, 0.3))
        .circle({}, 48, hex("#ffd76a"));
    auto* moon = named<Scenery>(moon_sun, "Moon");
    moon->circle({}, 70, Color(0.95, 0.95, 1.0, 0.12)).circle({}, 40, hex("#f4f1de"));
    moon->circle({-12, -8}, 8, hex("#e2ddc4")).circle({14, 10}, 6, hex("#e2ddc4")).circle({4, -18}, 4, hex("#e2ddc4"));

    // One day of 360 clock units: the sun rises on the left at 06:00, stands highest at noon and
    // sets on the right at 18:00; the moon keeps to the other side of the sky.
    Ref<Animation> day(new Animation());
    day->set_length(WeatherSystem::DAY);
    day->set_loop_mode(Animation::LOOP_LINEAR);
    int sun_track = day->add_track(Animation::TYPE_VALUE, NodePath("Sun:position"));
    int moon_track = day->add_track(Animation::TYPE_VALUE, NodePath("Moon:position"));
    // At noon the sun stands to the right of the roof's ridge.
    const Vector2 centre(380, GROUND - 60);
    const double rx = 1150, ry = 740;
    for (int i = 0; i <= 24; ++i) {
        double t = i * WeatherSystem::DAY / 24;
        double angle = (t - 90) / 180 * M_PI;  // 0 at sunrise, pi at sunset
        day->track_insert_key(sun_track, t, centre + Vector2(-std::cos(angle) * rx, -std::sin(angle) * ry));
        // The moon's arc is mirrored, so that it stands left of the ridge at midnight.
        day->track_insert_key(moon_track, t,
                              Vector2(-centre.x, centre.y) + Vector2(std::cos(angle) * rx, std::sin(angle) * ry));
    }
    auto* player = unique<AnimationPlayer>(moon_sun, "moon_sun_ani");
    player->add_animation(MoonSun::ANIMATION, day);
    player->set_autoplay(MoonSun::ANIMATION);
}

Node* build_background(const String& room) {
    const HouseStyle& st = style_of(room);
    auto* root = new Node2D();
    root->set_name("BK_" + room);
    // The sky is not tinted by the daylight: it carries its own colours of the day.
    auto* sky_layer = named<CanvasLayer>(root, "SkyLayer");
    sky_layer->set_layer(-1);
    sky_layer->set_follow_viewport(true);
    auto* sky = named<SkyBackdrop>(sky_layer, "Sky");
    sky->area = Rect2(PAN_REGION.position.x - 300, PAN_REGION.position.y - 300, PAN_REGION.size.x + 600,
                      PAN_REGION.size.y + 300);
    add_moon_and_sun(sky_layer);

    auto* hills = named<Scenery>(root, "Hills");
    hills->set_z_index(Z_HILLS);
    hills->poly({{-1500, GROUND}, {-1500, 40}, {-1100, -40}, {-700, 30}, {-300, -10}, {0, 60}, {-200, GROUND}},
                hex(st.hills));
    hills->poly({{-200, GROUND}, {100, 20}, {500, -60}, {900, 10}, {1500, -30}, {1500, GROUND}}, hex("#9cc68e"));
    hills->rect(Rect2(-1500, 150, 3000, GROUND - 150), hex("#b7d9a5"));
    for (double x : {-1000.0, -820.0, 760.0, 960.0, 1120.0}) tree_at(*hills, {x, 190}, 0.55, hex("#7fb27a"));
    return root;
}

// ---- the house ------------------------------------------------------------------------------

struct RoomSpec {
    const char* name;
    Rect2 box;
    const char* wall;
    const char* floor;
};

// Ground floor: living room and kitchen; upper floor: bedroom and bathroom.
const RoomSpec ROOMS[] = {
    {"LivingRoom", Rect2(-440, 20, 500, 280), "#f6e3c6", "#c99a6b"},
    {"Kitchen", Rect2(60, 20, 380, 280), "#e3efd6", "#d8c3a5"},
    {"Bedroom", Rect2(-440, -280, 540, 280), "#ead9ef", "#b98b63"},
    {"Bathroom", Rect2(100, -280, 340, 280), "#d7ecf3", "#e9eef0"},
};

void furnish(const String& room, Scenery& s, Node* parent, const Rect2& b) {
    const double floor = b.end().y - 24;
    if (room == "LivingRoom") {
        // The TV and the game console (on the low table) are starting furniture, right of the sofa.
        window(s, Rect2(b.position.x + 40, b.position.y + 50, 110, 90), hex("#cde8f5"));
        s.rect(Rect2(b.position.x + 30, floor - 2, 280, 10), hex("#e07a5f", 0.85));  // rug
        s.rect(Rect2(b.position.x + 60, floor - 96, 220, 40), hex("#8fbab4"));       // sofa
        s.rect(Rect2(b.position.x + 70, floor - 60, 200, 48), hex("#7aa6a1"));
        s.rect(Rect2(b.position.x + 52, floor - 74, 26, 62), hex("#6d9792"))
            .rect(Rect2(b.position.x + 262, floor - 74, 26, 62), hex("#6d9792"));
        s.rect(Rect2(b.position.x + 60, floor - 12, 10, 12), hex("#5b4636"))
            .rect(Rect2(b.position.x + 270, floor - 12, 10, 12), hex("#5b4636"));
        s.rect(Rect2(b.position.x + 102, floor - 86, 40, 30), hex("#f2cc8f"))
            .rect(Rect2(b.position.x + 198, floor - 86, 40, 30), hex("#f6bd60"));
        s.rect(Rect2(b.position.x + 292, floor - 30, 82, 8), hex("#a47551"));  // low table
        s.rect(Rect2(b.position.x + 298, floor - 22, 8, 22), hex("#8a5f3f"))
            .rect(Rect2(b.position.x + 360, floor - 22, 8, 22), hex("#8a5f3f"));
        glyph(parent, "plant", {b.position.x + 22, floor - 30}, 0.7);
        glyph(parent, "frame", {b.position.x + 230, b.position.y + 70}, 0.8);
    } else if (room == "Kitchen") {
        s.rect(Rect2(b.position.x + 150, b.position.y + 40, 200, 70), hex("#fffaf0"));  // upper cupboards
        s.frame(Rect2(b.position.x + 150, b.position.y + 40, 100, 70), hex("#c9b79c"), 2)
            .frame(Rect2(b.position.x + 250, b.position.y + 40, 100, 70), hex("#c9b79c"), 2);
        s.rect(Rect2(b.position.x + 150, floor - 90, 200, 90), hex("#f4efe6"));  // counter
        s.rect(Rect2(b.position.x + 144, floor - 100, 212, 12), hex("#b08968"));
        s.rect(Rect2(b.position.x + 290, floor - 86, 52, 52), hex("#3d405b"));  // oven
        s.rect(Rect2(b.position.x + 296, floor - 80, 40, 30), hex("#f2cc8f", 0.6));
        glyph(parent, "pan", {b.position.x + 316, floor - 122}, 0.6);
        glyph(parent, "fruit", {b.position.x + 190, floor - 122}, 0.6);
    } else if (room == "Bedroom") {
        // The bed, the bookshelf and the wardrobe are the house's starting furniture.
        window(s, Rect2(b.position.x + 260, b.position.y + 50, 120, 90), hex("#cde8f5"));
    } else if (room == "Bathroom") {
        for (double y = b.position.y + 120; y < floor; y += 30)
            s.line({b.position.x, y}, {b.end().x, y}, hex("#bcdbe6"), 2);
        // The bath is starting furniture.
        s.rect(Rect2(b.position.x + 240, floor - 70, 60, 70), hex("#ffffff"));         // sink
        s.rect(Rect2(b.position.x + 250, b.position.y + 60, 40, 60), hex("#a9d6e5"));  // mirror
        s.frame(Rect2(b.position.x + 250, b.position.y + 60, 40, 60), hex("#ffffff"), 4);
    }
}

Room* make_room(Node* house, const RoomSpec& spec) {
    auto* room = named<Room>(house, spec.name);
    room->set_z_index(Z_ROOMS);
    auto* art = named<Scenery>(room, "Interior");
    const Rect2& b = spec.box;
    art->rect(b, hex(spec.wall));
    // The wallpaper picture, when one is chosen, covers the painted wall.
    auto* wp = named<Sprite2D>(room, Room::WALLPAPER_NODE, b.position);
    wp->set_centered(false);
    auto* furniture = named<Scenery>(room, "Furniture");
    // Walls, wallpaper and the painted furniture lie under every room's placed pieces, which all
    // stand in the first room node whichever room they are in.
    for (CanvasItem* backdrop : std::initializer_list<CanvasItem*>{art, wp, furniture}) backdrop->set_z_index(-1);
    furniture->rect(Rect2(b.position.x, b.end().y - 24, b.size.x, 24), hex(spec.floor));
    furniture->rect(Rect2(b.position.x, b.end().y - 30, b.size.x, 6), hex("#ffffff", 0.5));  // skirting
    furnish(spec.name, *furniture, room, b);
    // A ceiling lamp that fills the room with warm light at night.
    Vector2 hook(b.center().x, b.position.y);
    furniture->line(hook, hook + Vector2(0, 34), hex("#6b5b4e"), 2);
    furniture->poly({hook + Vector2(-22, 52), hook + Vector2(-10, 34), hook + Vector2(10, 34), hook + Vector2(22, 52)},
                    hex("#f2cc8f"));
    lamp(room, "CeilingLamp", hook + Vector2(0, 90), b.size.x * 0.5, Color(1.0, 0.8, 0.5, 0.8));
    return room;
}

// The outside of the house, seen while the rooms are hidden.
Scenery* facade(Node* house, const HouseStyle& st) {
    auto* s = named<Scenery>(house, "Facade");
    s->set_z_index(Z_HOUSE);
    s->rect(Rect2(250, -470, 60, 120), hex("#b5654f"));               // chimney
    s->poly({{-520, -290}, {0, -520}, {520, -290}}, hex(st.roof));  // roof
    s->poly({{-490, -300}, {0, -500}, {490, -300}}, hex(st.roof).lerp(Color(1, 1, 1, 1), 0.12));
    s->rect(Rect2(-460, -300, 920, 600), hex(st.walls));  // walls
    s->rect(Rect2(-460, -10, 920, 28), hex("#e4c497"));    // floor band
    for (double x : {-340.0, -120.0, 150.0, 330.0}) window(*s, Rect2(x - 55, -220, 110, 100), hex("#bfe0f0"));
    for (double x : {-340.0, 330.0}) window(*s, Rect2(x - 55, 90, 110, 100), hex("#bfe0f0"));
    s->rect(Rect2(-60, 110, 120, 190), hex("#9c6644"));  // door
    s->rect(Rect2(-48, 122, 96, 70), hex("#b07d56"));
    s->circle({38, 210}, 6, hex("#f2cc8f"));
    s->rect(Rect2(-90, 290, 180, 14), hex("#d6c2a8"));  // step
    s->rect(Rect2(-470, 290, 940, 12), hex("#c9ad87"));
    return s;
}

// What placed furniture stands on and where it may go: floor slabs that floor and outdoor
// pieces fall onto (layer 16), and the base areas a placement ghost must touch, "furniture" over
// every room (floor and wall pieces, layers 16 and 32) and "outdoor" over the yard beside the
// house.
void furniture_ground(Node* house) {
    constexpr uint32_t FLOOR_LAYER = 16, WALL_LAYER = 32;
    auto slab = [&](const char* name, const Rect2& r) {
        auto* body = area<StaticBody2D>(house, name, r);
        body->collision_layer = FLOOR_LAYER;
        body->collision_mask = 0;
    };
    slab("GroundFloorSlab", Rect2(-440, 276, 880, 24));
    slab("UpperFloorSlab", Rect2(-440, -24, 880, 44));
    slab("YardGround", Rect2(-1500, GROUND, 3000, 40));
    auto base = [&](const String& name, const Rect2& r, const char* type, uint32_t layers) {
        auto* a = area<Area2D>(house, name, r);
        a->collision_layer = layers;
        a->collision_mask = 0;
        a->monitoring = false;
        a->set_meta("type", type);
    };
    for (const RoomSpec& spec : ROOMS)
        base(String(spec.name) + "FurnitureArea", spec.box, "furniture", FLOOR_LAYER | WALL_LAYER);
    base("YardWestArea", Rect2(-1000, 40, 540, 260), "outdoor", FLOOR_LAYER);
    base("YardEastArea", Rect2(460, 40, 540, 260), "outdoor", FLOOR_LAYER);
}

// The starting pieces a new game finds in the house it starts in.
Array starting_furniture() {
    // A piece stands on its position (the bottom edge of its picture): the upper floor at y -24,
    // the ground floor at 276, the yard at the street.
    auto piece = [](const char* item, Vector2 at) { return Dictionary{{"item_id", item}, {"position", at}}; };
    return Array{
        piece("JJ167", {-320, -24}),         // bed
        piece("JJ300", {-150, -24}),         // bookshelf
        piece("JJ520", {20, -24}),           // wardrobe
        piece("JJ530", {210, -24}),          // bath
        piece("JJ540", {-560, GROUND}),      // garden tree
        piece("JJ311", {-107, 276}),         // game console
        piece("JJ310", {2, 276}),            // TV
        // The kitchen's pieces and the feeder are shown smaller (their items' "scale").
        piece("JJ481", {178, 276}),  // pet feeder
        piece("JJ228", {250, 276}),  // stove
        piece("JJ462", {325, 276}),  // coffee machine
        piece("JJ463", {400, 276}),  // tea set
    };
}

// The house scene of a room type: facade, four rooms, yard, markers, regions and lamps.
Node* build_house(const String& room_type) {
    const HouseStyle& st = style_of(room_type);
    auto* house = new HouseRoot();
    house->set_name(room_type);
    house->available_npc = Array{"scene/NPC/npc_01", "scene/NPC/npc_02", "scene/NPC/npc_03",
                                 "scene/NPC/npc_04", "scene/NPC/npc_05", "scene/NPC/npc_06",
                                 "scene/NPC/npc_09"};
    house->available_weather = Array{"sunny", "cloudy", "rainy", "stormy", "foggy"};
    if (String(DEFAULT_HOUSE_SCENE) == RoomBackgroundMap::house_scene_path(room_type))
        house->starting_furniture = starting_furniture();
    facade(house, st);
    for (const RoomSpec& spec : ROOMS) {
        make_room(house, spec);
        area<InRoomArea>(house, String(spec.name) + "Area", spec.box);
    }
    // The stair from the kitchen up to the bedroom floor, drawn with the kitchen.
    auto* stair = named<Scenery>(house->get_node(NodePath("Kitchen")), "Stair");
    for (int i = 0; i < 9; ++i)
        stair->rect(Rect2(64 + i * 10, 276 - i * 30, 90 - i * 10, 24), hex("#b08968").lerp(hex("#8d6346"), i / 9.0));
    area<StairArea>(house, "StairArea", Rect2(60, 20, 100, 280));
    // The way between the storeys: up the steps' tops (x = 64 + (276 - y) / 3) and through the
    // ceiling above the top step, joining both floors' regions.
    named<NavigationRegion2D>(house, "StairRegion")->set_outline({{64, 290}, {158, 290}, {158, -40}, {140, -40}, {140, 48}});

    wander(house, "GroundFloorRegion", Rect2(-420, 250, 840, 36));
    wander(house, "UpperFloorRegion", Rect2(-420, -50, 840, 36));
    wander(house, "GardenRegion", Rect2(-980, 308, 1960, 26));

    // One lamp by each pair of windows: the rooms glow through them at night, seen from outside.
    auto* window_lights = named<OutsideView>(house, "WindowLights");
    for (auto [name, pos] : {std::pair{"LivingLamp", Vector2(-300, 140)},
                             {"KitchenLamp", Vector2(300, 140)},
                             {"BedroomLamp", Vector2(-230, -170)},
                             {"BathroomLamp", Vector2(240, -170)}})
        lamp(window_lights, name, pos, 150);

    auto marker = [&](const char* name, HouseMarker::Target t, Vector2 pos) {
        auto* m = named<HouseMarker>(house, name, pos);
        m->target = t;
    };
    marker("HomeSpawnMarker", HouseMarker::HOME_SPAWN, {-150, 285});
    marker("RoomSpawnMarker", HouseMarker::ROOM_SPAWN, {200, 285});
    marker("ScratchShopMarker", HouseMarker::SCRATCH_SHOP, {760, 320});
    marker("NpcSpawnMarker1", HouseMarker::NPC_SPAWN1, {-1050, 325});
    marker("NpcSpawnMarker2", HouseMarker::NPC_SPAWN2, {1050, 325});

    // The yard belongs to the house, so outdoor pieces and their store panels leave with it.
    named<Node2D>(house, "Yard")->add_to_group("outdoor");
    auto* stores = named<CanvasLayer>(house, "StorePanels");
    stores->set_layer(STORE_PANEL_LAYER);
    stores->add_to_group("store_group");
    furniture_ground(house);
    named<Node2D>(house, "outside_teleporter", {0, 285});
    return house;
}

// ---- the street -----------------------------------------------------------------------------

Node* build_street(Node* parent) {
    auto* street = named<Node2D>(parent, "Street");
    street->set_cached_layer(true);  // pavement, lamps and bins stand still
    auto* s = named<Scenery>(street, "Ground");
    s->set_z_index(Z_STREET);
    s->rect(Rect2(-1500, GROUND, 3000, 40), hex("#e8dccb"));  // pavement
    for (double x = -1500; x < 1500; x += 80) s->line({x, GROUND}, {x, GROUND + 40}, hex("#d8cab6"), 2);
    s->rect(Rect2(-1500, GROUND + 40, 3000, 10), hex("#cbbba5"));   // kerb
    s->rect(Rect2(-1500, GROUND + 50, 3000, 150), hex("#8d939e"));  // road
    for (double x = -1480; x < 1500; x += 140) s->rect(Rect2(x, GROUND + 120, 70, 8), hex("#f4f1de"));
    s->rect(Rect2(-1500, GROUND + 200, 3000, 12), hex("#cbbba5"));
    s->rect(Rect2(-1500, GROUND + 212, 3000, 40), hex("#e8dccb"));
    s->rect(Rect2(-1500, GROUND + 252, 3000, 200), hex("#a7d08c"));  // grass across the road
    // Front gardens: hedges and flowers beside the path.
    auto* garden = named<Scenery>(street, "Garden");
    garden->set_z_index(Z_HOUSE + 1);
    for (double x : {-700.0, 640.0}) tree_at(*garden, {x, GROUND}, 1.0, hex("#6fae6a"));
    for (double x = -450; x < -110; x += 60) garden->circle({x, GROUND - 14}, 26, hex("#86bf72"));
    for (double x = 130; x < 450; x += 60) garden->circle({x, GROUND - 14}, 26, hex("#86bf72"));
    glyph(street, "flowers", {-260, GROUND - 30}, 0.6)->set_z_index(Z_HOUSE + 2);
    glyph(street, "flowers", {300, GROUND - 30}, 0.6)->set_z_index(Z_HOUSE + 2);
    glyph(street, "mailbox", {-150, GROUND - 28}, 0.6)->set_z_index(Z_HOUSE + 2);
    glyph(street, "car", {-560, GROUND + 100}, 1.2)->set_z_index(Z_STREET + 1);
    glyph(street, "bicycle", {860, GROUND + 10}, 0.8)->set_z_index(Z_STREET + 1);
    // Trash cans on the pavement, one by each street lamp.
    for (double x : {-980.0, 980.0})
        if (auto* can = dynamic_cast<Node2D*>(SceneRegistry::instantiate(TrashBin::SCENE))) {
            street->add_child(can);
            can->set_position({x, GROUND - 40});
            can->set_z_index(Z_STREET + 1);
        }
    // Street lamps light the pavement at night.
    for (double x : {-900.0, 900.0}) {
        auto* post = named<Scenery>(street, "LampPost");
        post->set_z_index(Z_STREET + 1);
        post->rect(Rect2(x - 5, GROUND - 210, 10, 230), hex("#4a4e69"))
            .rect(Rect2(x - 20, GROUND - 232, 40, 26), hex("#f2e9c9"));
        lamp(street, "StreetLamp", {x, GROUND - 220}, 170, Color(1.0, 0.88, 0.6, 1.0))->set_z_index(Z_STREET + 2);
    }
    // Birds by day and crickets by night, heard from the front gardens.
    struct Ambience {
        const char* name;
        const char* sound;
        double from, to;  // fractions of a day
        bool reverse;
        Vector2 at;
    };
    for (const Ambience& a : {Ambience{"BirdsSound", "resource/sound/world/birds.wav", 0.25, 0.75, false, {-650, 200}},
                              Ambience{"CricketsSound", "resource/sound/world/crickets.wav", 0.2, 0.8, true, {600, 280}}}) {
        auto* sound = named<TimingSound>(street, a.name, a.at);
        sound->set_stream(ResourceLoader::load_as<AudioStream>(a.sound));
        sound->set_bus("SFX");
        sound->set_min_play_time(a.from);
        sound->set_max_play_time(a.to);
        sound->reverse_time = a.reverse;
    }
    return street;
}

// ---- the world ------------------------------------------------------------------------------

void add_cameras(Node* world) {
    auto* group = named<CameraGroup>(world, "CameraGroup");
    auto* home = unique<TouchCameraController>(group, "main_scene_cam");
    home->can_pan = home->can_zoom = true;
    home->zoom_speed = 0.05;
    home->min_zoom = {0.55, 0.55};
    home->max_zoom = {2.2, 2.2};
    home->set_zoom({0.9, 0.9});
    home->set_offset({0, 20});  // the ground floor clears the activity bar at the bottom
    named<Node2D>(home, "min_pan_point", PAN_REGION.position);
    named<Node2D>(home, "max_pan_point", PAN_REGION.end());
    unique<Camera2D>(group, "outside_scene_cam", OUTSIDE_PLACE)->set_enabled(false);
    unique<Camera2D>(group, "fish_scene_cam", OUTSIDE_PLACE + Vector2(0, 2000))->set_enabled(false);
}

}  // namespace

void register_house_scenes() {
    for (const RoomBackgroundMap::RoomType& r : RoomBackgroundMap::room_types()) {
        const String name = r.name;
        SceneRegistry::register_scene(RoomBackgroundMap::house_scene_path(name), [name] { return build_house(name); });
        SceneRegistry::register_scene(RoomBackgroundMap::background_scene_path(name),
                                      [name] { return build_background(name); });
    }
}

Node* build_world_scene() {
    auto* world = new WorldNode();
    world->set_name("WorldScene");

    auto* background_parent = named<Node2D>(world, "BackgroundParent");
    if (Node* background = SceneRegistry::instantiate(DEFAULT_BACKGROUND_SCENE)) background_parent->add_child(background);
    // Ahead of the street's cans: its record loads first, so a day read from an older can record
    // fills only what it lacks.
    if (Node* cans = SceneRegistry::instantiate(TrashCanService::SCENE)) world->add_child(cans);
    auto* house_parent = named<Node2D>(world, "HouseParent");
    if (Node* house = SceneRegistry::instantiate(DEFAULT_HOUSE_SCENE)) house_parent->add_child(house);
    build_street(world);

    unique<Node2D>(world, "home_spawn_point", {0, 285});
    unique<Node2D>(world, "room_spawn_point", {120, 285});
    unique<Node2D>(world, "sleep_point", {-330, -60});
    unique<Node2D>(world, "pet_spawn_point1", {-260, 290});
    unique<Node2D>(world, "pet_spawn_point2", {260, 290});
    unique<Node2D>(world, "npc_spawn_point1", {-1050, 325});
    unique<Node2D>(world, "npc_spawn_point2", {1050, 325});
    unique<Node2D>(world, "npc_visit_point", {0, 320});
    unique<Node2D>(world, "outside_scene_parent", OUTSIDE_PLACE);
    unique<Node2D>(world, "outside_spawn_point", OUTSIDE_PLACE);
    auto* characters = unique<Node2D>(world, "character_parent");
    characters->set_z_index(Z_CHARACTERS);
    // The player stands at the door when the world opens; a loaded slot puts it back in place.
    if (Node* player = SceneRegistry::instantiate(Player::SCENE)) {
        characters->add_child(player);
        if (auto* body = dynamic_cast<Node2D*>(player)) body->set_position({0, 285});
    }
    // The waybill seller keeps to the pavement by the left street lamp.
    if (Node* seller = SceneRegistry::instantiate(NPCWaybillSeller::SCENE)) {
        characters->add_child(seller);
        if (auto* body = dynamic_cast<Node2D*>(seller)) body->set_position({-840, 322});
    }
    unique<Node2D>(world, "effect_parent")->set_z_index(Z_EFFECTS);
    // Where the scratch-card booth stands; the house's booth point moves it.
    auto* stall = named<ScratchCardShopParent>(world, "ScratchCardShopParent", {760, GROUND + 20});
    stall->set_z_index(Z_STREET + 1);
    stall->set_cached_layer(true);

    auto* spawner = named<NPCSpawner>(world, "NPCSpawner");
    spawner->npc_list = Array{"scene/NPC/npc_01", "scene/NPC/npc_02", "scene/NPC/npc_03"};
    spawner->waypoints1 = Array{Vector2(-1050, 325), Vector2(-400, 320), Vector2(0, 320)};
    spawner->waypoints2 = Array{Vector2(1050, 325), Vector2(400, 320), Vector2(0, 320)};

    for (const char* system : {TimeEventSystem::SCENE, AchievementSystem::SCENE})
        if (Node* n = SceneRegistry::instantiate(system)) world->add_child(n);

    Rect2 weather_area = PAN_REGION.grow(300);
    world->add_child(build_weather_system(weather_area));
    auto* rain = named<RainLayer>(world, "RainLayer");
    rain->area = weather_area;
    rain->shelters = Array{Rect2(-470, -520, 940, 820)};  // the house, while its rooms show
    rain->set_z_index(Z_RAIN);
    rain->hide();
    auto* rain_sound = named<WorldSound>(rain, RainLayer::SOUND);
    rain_sound->set_stream(ResourceLoader::load_as<AudioStream>("resource/sound/world/rain.wav"));
    rain_sound->set_bus("SFX");
    add_cameras(world);
    return world;
}

namespace {

// The classroom shown while the player studies.
Node* build_study_scene() {
    auto* scene = new ScaledOWScene();
    scene->set_name("StudyScene");
    auto* s = named<Scenery>(scene, "Classroom");
    s->rect(Rect2(-640, -360, 1280, 720), hex("#f3e9d2"));
    s->rect(Rect2(-640, 200, 1280, 160), hex("#c99a6b"));
    s->framed(Rect2(-300, -260, 600, 260), hex("#3c6e58"), hex("#a47551"), 10);
    for (double x : {-420.0, -140.0, 140.0, 420.0})
        s->rect(Rect2(x - 90, 150, 180, 20), hex("#a47551"))
            .rect(Rect2(x - 80, 170, 12, 60), hex("#8d5b3a"))
            .rect(Rect2(x + 68, 170, 12, 60), hex("#8d5b3a"));
    auto* marker = unique<Node2D>(scene, "player_spawn_point", {0, 220});
    marker->set_scale({1.2, 1.2});
    return scene;
}

const bool registered [[maybe_unused]] = [] {
    SceneRegistry::register_scene(WORLD_SCENE, [] { return build_world_scene(); });
    register_house_scenes();
    SceneRegistry::register_scene(STUDY_SCENE, [] { return build_study_scene(); });
    SceneRegistry::register_scene(WEATHER_SCENE,
                                  [] { return static_cast<Node*>(build_weather_system(PAN_REGION.grow(300))); });
    return true;
}();

}  // namespace
