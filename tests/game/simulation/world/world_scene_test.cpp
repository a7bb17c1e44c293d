/*
 * Tests how the pieces of the world register with GameSystem and affect characters: spawn markers,
 * houses, rooms, wander regions, room and stair areas, the way between storeys, and outside
 * scenes. The fixture registers the autoloads, then puts fake NPC and weather systems into
 * GameSystem, where world code finds them by weak reference. Tests build nodes outside the tree
 * and add them to it, since entering the tree triggers the registration; some effects appear at
 * once, others only after one or two frames.
 */
#include <algorithm>
#include <gtest/gtest.h>

#include "engine/core/random.h"
#include "engine/scene/collision_shape_2d.h"
#include "engine/scene/navigation_agent_2d.h"
#include "engine/scene/navigation_region_2d.h"
#include "engine/scene/physics_body_2d.h"
#include "engine/scene/scene_registry.h"
#include "engine/scene/scene_tree.h"
#include "game/characters/hurt_box.h"
#include "game/characters/player.h"
#include "game/simulation/game_system.h"
#include "game/simulation/simulation_autoloads.h"
#include "game/simulation/world/house_marker.h"
#include "game/simulation/world/house_root.h"
#include "game/simulation/world/in_room_area.h"
#include "game/simulation/world/room.h"
#include "game/simulation/world/scaled_ow_scene.h"
#include "game/simulation/world/stair_area.h"
#include "game/simulation/world/wander_region.h"
#include "game/simulation/world/world_node.h"
#include "game/simulation/world/world_scene.h"

namespace {

// The NPC system as the world sees it: event points and the allowed visitors.
class FakeNpcSystem : public Node {
    OBJ_CLASS(FakeNpcSystem, Node)

public:
    Dictionary npc_event_points;
    Dictionary allowed;
    // Counts the calls, so a test can tell a list handed over once from one handed over
    // repeatedly.
    int handed = 0;
    void safe_set_avanpc(const Dictionary& d) {
        allowed = d;
        ++handed;
    }
    // The fake is stored in GameSystem as a Node, so the world reaches it by these names. They
    // must match the ones the world code uses.
    static void bind_members(ClassBinder& b) {
        b.property("npc_event_points", &FakeNpcSystem::npc_event_points);
        b.method("safe_set_avanpc", &FakeNpcSystem::safe_set_avanpc);
    }
};
REGISTER_CLASS(FakeNpcSystem);

class FakeWeatherSystem : public Node {
    OBJ_CLASS(FakeWeatherSystem, Node)

public:
    // Holds the list from the latest call; an earlier one is overwritten.
    Array weathers;
    void set_available_weathers(const Array& a) { weathers = a; }
    static void bind_members(ClassBinder& b) {
        b.method("set_available_weathers", &FakeWeatherSystem::set_available_weathers);
    }
};
REGISTER_CLASS(FakeWeatherSystem);

// A character body whose hurt box logs the hit boxes that touch it.
class Walker : public YPC1 {
    OBJ_CLASS(Walker, YPC1)

public:
    std::vector<String> log;
    std::vector<double> speeds;
    // The hurt box has to exist by now, so build_parts() must run before a walker is added to the
    // tree.
    void _ready() override {
        hurt_box()->connect("hurt", Callable(this, "on_hurt"));
        hurt_box()->connect("hurt_exit", Callable(this, "on_hurt_exit"));
    }
    void on_hurt(Object* area) {
        // The base handler runs first, so the speed recorded below already includes the area's
        // effect. Each event adds one entry to log and one to speeds, which keeps their indexes in
        // step.
        _on_hit_entered(area);
        log.push_back(String("+") + area->get_class());
        speeds.push_back(speed_modifier);
    }
    void on_hurt_exit(Object* area) {
        _on_hit_exited(area);
        log.push_back(String("-") + area->get_class());
        speeds.push_back(speed_modifier);
    }
    static void bind_members(ClassBinder& b) {
        b.method("on_hurt", &Walker::on_hurt);
        b.method("on_hurt_exit", &Walker::on_hurt_exit);
    }
};
REGISTER_CLASS(Walker);

// Creates a node that can be found by its unique name within owner. Name and position are set
// before the node is attached, and the owner only afterwards, when the node already hangs below
// it. The parent then owns the node; the returned pointer is for further setup.
template <typename T>
T* add(Node* parent, Node* owner, const String& name, Vector2 pos = {}) {
    T* n = new T();
    n->set_name(name);
    n->set_position(pos);
    parent->add_child(n);
    n->set_owner(owner);
    n->set_unique_name_in_owner(true);
    return n;
}

class WorldScene : public ::testing::Test {
protected:
    void SetUp() override {
        tree = new SceneTree();
        register_simulation_autoloads(tree);
        gs = GameSystem::get();
        npc = new FakeNpcSystem();
        weather = new FakeWeatherSystem();
        tree->get_root()->add_child(npc);
        tree->get_root()->add_child(weather);
        // These are weak references: the tree owns both fakes and frees them when TearDown deletes
        // it.
        gs->npc_system = WeakRef<Node>(npc);
        gs->weather_system = WeakRef<Node>(weather);
    }
    void TearDown() override { delete tree; }

    // A world node with every marker at (index x 10, 0).
    WorldNode* make_world() {
        // The world is returned outside the tree, so a test can still add houses before
        // registration starts.
        auto* world = new WorldNode();
        const char* names[] = {"home_spawn_point",     "room_spawn_point", "outside_spawn_point", "sleep_point",
                               "outside_scene_parent", "pet_spawn_point1", "pet_spawn_point2",    "character_parent",
                               "effect_parent",        "npc_spawn_point1", "npc_spawn_point2",    "npc_visit_point"};
        double x = 0;
        // x grows before it is used, so the first marker stands at 10, not 0: home_spawn_point at
        // 10, room_spawn_point at 20, outside_scene_parent at 50, npc_spawn_point1 at 100. The
        // tests below rely on this order of names.
        for (const char* n : names) add<Node2D>(world, world, n, {x += 10, 0});
        return world;
    }

    SceneTree* tree = nullptr;
    GameSystem* gs = nullptr;
    FakeNpcSystem* npc = nullptr;
    FakeWeatherSystem* weather = nullptr;
};

}  // namespace

TEST_F(WorldScene, WorldRegistersMarkersAndHousesMoveThem) {
    WorldNode* world = make_world();
    // A house with a home spawn marker, an NPC marker and a root with its lists.
    auto* house = new HouseRoot();
    house->available_npc = Array{"scene/NPC/npc_01", "scene/NPC/npc_02"};
    house->available_weather = Array{"sunny", "rainy"};
    auto* home = new HouseMarker(HouseMarker::HOME_SPAWN);
    home->set_position({500, 60});
    auto* npc1 = new HouseMarker(HouseMarker::NPC_SPAWN1);
    npc1->set_position({-700, 90});
    house->add_child(home);
    house->add_child(npc1);
    house->set_position({100, 0});
    world->add_child(house);
    tree->get_root()->add_child(world);

    // These fields are filled as soon as the world enters the tree, while the NPC event points
    // still wait for a frame.
    EXPECT_EQ(gs->home_spawn_point.get()->get_name(), "home_spawn_point");
    EXPECT_EQ(gs->effect_parent.get()->get_name(), "effect_parent");
    EXPECT_EQ(gs->outside_scene_parent.get()->get_name(), "outside_scene_parent");
    EXPECT_TRUE(npc->npc_event_points.empty());

    tree->step(1.0 / 60);  // one frame: event points, home marker, house lists
    EXPECT_EQ(npc->npc_event_points.size(), 3u);
    // The key is spelled npc_spawn_ponit1 and the node npc_spawn_point1. The lookup needs the key
    // exactly as it is stored.
    auto* point1 = variant_as<Node2D>(npc->npc_event_points.get("npc_spawn_ponit1", Variant()));
    ASSERT_NE(point1, nullptr);
    EXPECT_EQ(point1->get_name(), "npc_spawn_point1");
    // Markers count in world space: the house at (100, 0) plus its marker at (500, 60) gives (600,
    // 60). In the same way the NPC marker gives 100 - 700 = -600 one frame later.
    EXPECT_EQ(static_cast<Node2D*>(gs->home_spawn_point.get())->get_global_position(), Vector2(600, 60));
    EXPECT_EQ(point1->get_global_position(), Vector2(100, 0));  // NPC markers wait a frame longer
    EXPECT_EQ(npc->handed, 1);
    // The house's list of paths arrives as a Dictionary with each path as a key and 1 as its
    // value.
    EXPECT_EQ(npc->allowed, (Dictionary{{"scene/NPC/npc_01", 1}, {"scene/NPC/npc_02", 1}}));
    EXPECT_EQ(weather->weathers, (Array{"sunny", "rainy"}));

    tree->step(1.0 / 60);
    EXPECT_EQ(point1->get_global_position(), Vector2(-600, 90));
    // Markers the house lacks leave the world's nodes where the world put them.
    EXPECT_EQ(static_cast<Node2D*>(gs->room_spawn_point.get())->get_global_position(), Vector2(20, 0));
}

TEST_F(WorldScene, RoomsWallpaperAndCurrentRoom) {
    auto* bare = new Room();
    tree->get_root()->add_child(bare);
    // A room without a WP child doesn't become the current room.
    EXPECT_EQ(gs->current_room.get(), nullptr);
    EXPECT_FALSE(bare->set_background(Ref<Texture>()));

    auto* room = new Room();
    auto* wp = new Sprite2D();
    // The sprite gets its name and its place before the room enters the tree, because the room
    // becomes current on entry.
    wp->set_name("WP");
    room->add_child(wp);
    tree->get_root()->add_child(room);
    EXPECT_EQ(gs->current_room.get(), room);
    Ref<Texture> tex(new Texture());
    EXPECT_TRUE(room->set_background(tex));
    EXPECT_EQ(room->get_background(), tex);
    EXPECT_EQ(room->get_background_sprite(), wp);
}

TEST_F(WorldScene, WanderRegionsGiveReachablePointsWhileInTheTree) {
    // With no region registered the result is the zero vector.
    EXPECT_EQ(Player::get_random_target_pos(), Vector2());
    auto* a = new WanderRegion();
    // Outlines are local to the region. With its position added, this one covers (1000, 0) to
    // (1100, 50), far from the other, so a point can't lie in both.
    a->set_outline({{0, 0}, {100, 0}, {100, 50}, {0, 50}});
    a->set_position({1000, 0});
    auto* b = new WanderRegion();
    b->set_outline({{0, 0}, {40, 0}, {40, 40}, {0, 40}});
    b->set_position({-500, -500});
    tree->get_root()->add_child(a);
    tree->get_root()->add_child(b);
    EXPECT_EQ(gs->region_data.get(WanderRegion::REGION_KEY, Array()).as_array().size(), 2u);
    // A fixed seed makes the 200 draws the same in each run.
    Random::seed(3);
    int in_a = 0;
    for (int i = 0; i < 200; ++i) {
        Vector2 p = Player::get_random_target_pos();
        ASSERT_TRUE(a->has_point(p) || b->has_point(p));
        in_a += a->has_point(p);
    }
    // Both regions should come up about equally often, near 100 times each. If the choice went by
    // area, 5000 against 1600, the first would get about 152 of the 200 draws and break the upper
    // bound.
    EXPECT_GT(in_a, 60);
    EXPECT_LT(in_a, 140);
    // Leaving the tree takes the region out of the list, and the test must then delete it, as no
    // parent owns it any more.
    tree->get_root()->remove_child(a);
    delete a;
    for (int i = 0; i < 20; ++i) EXPECT_TRUE(b->has_point(Player::get_random_target_pos()));
}

TEST_F(WorldScene, CharactersAreToldOfRoomAndStairAreas) {
    auto make_area = [&](HitBox* area, Vector2 pos) {
        area->add_child(new CollisionShape2D(Ref<Shape2D>(new RectangleShape2D({100, 100}))));
        area->set_position(pos);
        tree->get_root()->add_child(area);
    };
    make_area(new InRoomArea(), {0, 0});
    make_area(new StairArea(), {200, 0});
    auto* walker = new Walker();
    walker->build_parts();
    walker->hurt_box()->add_child(new CollisionShape2D(Ref<Shape2D>(new CircleShape2D(5))));
    walker->set_position({-300, 0});
    tree->get_root()->add_child(walker);
    std::vector<bool> in_room;
    // The areas span x from -50 to 50 and from 150 to 250. The stops are therefore inside the
    // first, between the two, inside the second and beyond both, which gives one entry and one
    // exit for each area.
    for (double x : {0.0, 100.0, 200.0, 400.0}) {
        walker->set_position({x, 0});
        tree->step_frames(2);
        in_room.push_back(walker->is_in_room);
    }
    EXPECT_EQ(walker->log, std::vector<String>({"+InRoomArea", "-InRoomArea", "+StairArea", "-StairArea"}));
    EXPECT_EQ(in_room, std::vector<bool>({true, false, false, false}));
    // The stair raises the speed modifier to 4 while the walker is on it, and leaving restores 1.
    // The room area doesn't change it.
    EXPECT_EQ(walker->speeds, std::vector<double>({1.0, 1.0, 4.0, 1.0}));
}

TEST_F(WorldScene, TheWayToTheOtherStoreyGoesUpTheStairs) {
    Node* house = SceneRegistry::instantiate(DEFAULT_HOUSE_SCENE);
    ASSERT_NE(house, nullptr);
    tree->get_root()->add_child(house);
    auto* ground = house->get_node_as<NavigationRegion2D>("GroundFloorRegion");
    auto* upper = house->get_node_as<NavigationRegion2D>("UpperFloorRegion");
    auto* stair = house->get_node_as<Node2D>("StairArea");
    ASSERT_TRUE(ground && upper && stair);
    auto* body = new Node2D();
    tree->get_root()->add_child(body);
    auto* agent = new NavigationAgent2D();
    body->add_child(agent);
    const Vector2 living = house->get_node_as<Node2D>("LivingRoomArea")->get_global_position();
    const Vector2 bedroom = house->get_node_as<Node2D>("BedroomArea")->get_global_position();
    // Both ways, from one floor's region to the other's.
    for (auto [from, to] : {std::pair{ground->get_closest_point(living), upper->get_closest_point(bedroom)},
                            std::pair{upper->get_closest_point(bedroom), ground->get_closest_point(living)}}) {
        body->set_global_position(from);
        agent->set_target_position(to);
        // Asking for the next position makes the agent work out its path, so this call has to come
        // before the path is read.
        agent->get_next_path_position();
        std::vector<Vector2> path = agent->get_current_path();
        // Two points would be a straight line from floor to floor; a third means there is a stop
        // on the way.
        ASSERT_GE(path.size(), 3u);
        // Between the floors the way stays over the drawn stairs (the stair area's width).
        Vector2 prev = from;
        for (const Vector2& p : path) {
            // Each stretch is sampled at eleven points, because its ends could both be fine while
            // the line between them cuts across a wall.
            for (double t = 0.0; t <= 1.0; t += 0.1) {
                const Vector2 q = prev.lerp(p, t);
                if (ground->has_point(q) || upper->has_point(q)) continue;
                EXPECT_NEAR(q.x, stair->get_global_position().x, 50.0) << q.x << "," << q.y;
            }
            prev = p;
        }
        // The target came from get_closest_point, so it lies on the region and the path can end on
        // it exactly.
        EXPECT_EQ(path.back(), to);
    }

    // A character gets there from anywhere on the ground floor, speeding up on the stair as it
    // does (its steps then outgrow the path's spacing), and stops at the target.
    for (double x = -400; x <= 40; x += 40) {
        SCOPED_TRACE(x);
        auto* walker = new Walker();
        walker->build_parts();
        walker->hurt_box()->add_child(new CollisionShape2D(Ref<Shape2D>(new CircleShape2D(5))));
        walker->set_global_position(ground->get_closest_point({x, 285}));
        tree->get_root()->add_child(walker);
        walker->navigation_agent()->set_target_position(upper->get_closest_point(bedroom));
        // The cap of 3000 frames, 50 seconds of game time, ends the loop for a walker that never
        // arrives, and the check below then fails with its position.
        for (int frame = 0; frame < 3000 && !walker->check_target_reached(); ++frame) {
            walker->walk_to_target(1.0 / 60.0);
            tree->step(1.0 / 60.0);
        }
        EXPECT_TRUE(walker->check_target_reached())
            << walker->get_global_position().x << "," << walker->get_global_position().y;
        // A recorded modifier of 4.0 shows that the walker really crossed the stair area.
        EXPECT_NE(std::find(walker->speeds.begin(), walker->speeds.end(), 4.0), walker->speeds.end());
        walker->queue_free();
        // queue_free only marks the walker; this step removes it before the next one starts.
        tree->step(1.0 / 60.0);
    }
}

TEST_F(WorldScene, OutsideScenesPlaceTheOutsideSpawnPoint) {
    WorldNode* world = make_world();
    // The world goes in first, because the outside scene is added under the parent that the world
    // registers.
    tree->get_root()->add_child(world);
    auto* scene = new ScaledOWScene();
    auto* marker = add<Node2D>(scene, scene, "player_spawn_point", {30, 40});
    marker->set_scale({0.5, 0.5});
    scene->set_position({1000, 0});
    static_cast<Node*>(gs->outside_scene_parent.get())->add_child(scene);
    auto* spawn = static_cast<Node2D*>(gs->outside_spawn_point.get());
    // The positions add up: 50 for the parent, 1000 for the scene and 30 for the marker make 1080.
    // The marker's scale of 0.5 is carried over as well, and no frame has to pass for either.
    EXPECT_EQ(spawn->get_global_position(), Vector2(1080, 40));  // the parent stands at (50, 0)
    EXPECT_NEAR(spawn->get_global_scale().x, 0.5, 1e-9);
}
