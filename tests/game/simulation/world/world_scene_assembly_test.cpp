/*
 * Starts shipped scenes from the SceneRegistry in a real tree and checks that their parts find one
 * another. The first test puts game logic and world under a common root, lets some frames run,
 * then follows GameSystem's registered fields to the weather, the cameras, the current room and
 * the rain layer. The second starts the complete main world and loads a saved clock into it. The
 * autoloads must be registered before a scene enters the tree, since the scenes register
 * themselves there.
 */
#include <gtest/gtest.h>

#include "engine/scene/animation_player.h"
#include "engine/scene/scene_registry.h"
#include "engine/scene/scene_tree.h"
#include "game/simulation/game_logic.h"
#include "game/simulation/game_logic_scene.h"
#include "game/simulation/game_system.h"
#include "game/simulation/services/zoom_manager.h"
#include "game/simulation/simulation_autoloads.h"
#include "game/simulation/weather/rain_layer.h"
#include "game/simulation/weather/weather_state_machine.h"
#include "game/simulation/weather/weather_system.h"
#include "game/simulation/world/room.h"
#include "game/simulation/world/touch_camera_controller.h"
#include "game/simulation/world/wander_region.h"
#include "game/simulation/world/world_scene.h"

// The shipped world scene under a world root with game logic, as the game starts it.
TEST(WorldSceneAssembly, StartsWithItsRegistrationsWeatherAndRooms) {
    SceneTree tree;
    register_simulation_autoloads(&tree);
    auto* root = new Node();
    root->set_name("World");
    Node* logic_node = SceneRegistry::instantiate(GAME_LOGIC_SCENE);
    ASSERT_NE(logic_node, nullptr);
    root->add_child(logic_node);
    Node* world = SceneRegistry::instantiate(WORLD_SCENE);
    ASSERT_NE(world, nullptr);
    root->add_child(world);
    // Both scenes are attached while the root is still outside the tree, so they enter it
    // together, with the game logic as the earlier child.
    tree.get_root()->add_child(root);
    tree.step_frames(12);

    GameSystem* gs = GameSystem::get();
    // The fields are read by name through Object, because GameSystem's own get(), which returns
    // the singleton, hides the inherited one that takes a field name. The loop reports each
    // missing field by name.
    for (const char* field : {"home_spawn_point", "room_spawn_point", "outside_spawn_point", "sleep_point",
                              "outside_scene_parent", "pet_spawn_point1", "pet_spawn_point2", "character_parent",
                              "effect_parent", "camera_group", "weather_system", "current_room"})
        EXPECT_NE(static_cast<Object*>(gs)->get(field).as_object(), nullptr) << field;
    // If no region had registered, the empty Array default would make this fail with a size of 0.
    EXPECT_EQ(gs->region_data.get(WanderRegion::REGION_KEY, Array()).as_array().size(), 3u);
    // The house's home spawn marker has moved the world's home spawn point into the living room.
    EXPECT_EQ(static_cast<Node2D*>(gs->home_spawn_point.get())->get_global_position(), Vector2(-150, 285));

    auto* weather = dynamic_cast<WeatherSystem*>(gs->weather_system.get());
    WeatherStateMachine* machine = weather->weather_state_machine.get();
    EXPECT_EQ(machine->get_current_weather_name(), "sunny");
    EXPECT_EQ(machine->available_weathers, (Array{"sunny", "cloudy", "rainy", "stormy", "foggy"}));
    EXPECT_GT(machine->total_chance(), 0.0);

    auto* cam = dynamic_cast<TouchCameraController*>(ZoomManager::get()->main_cam.get());
    ASSERT_NE(cam, nullptr);
    EXPECT_EQ(Camera2D::get_current(), cam);
    auto* room = dynamic_cast<Room*>(gs->current_room.get());
    // Rooms show only above a zoom of 0.7, so 0.6 hides the room and 1.5 shows it again, each
    // after one step.
    cam->set_zoom({0.6, 0.6});
    tree.step(1.0 / 60);
    EXPECT_FALSE(room->is_visible());
    cam->set_zoom({1.5, 1.5});
    tree.step(1.0 / 60);
    EXPECT_TRUE(room->is_visible());

    // The outside camera waits disabled until it is switched to.
    Node* group = gs->camera_group.get();
    // The group is held as a plain Node, so its methods are called by their bound names. Choosing
    // the camera doesn't show it; switch_cam2 does. Going home further down takes effect in the
    // same call.
    group->call("set_outside_cam", Array{"outside_scene_cam"});
    group->call("switch_cam2");
    ASSERT_NE(Camera2D::get_current(), nullptr);
    EXPECT_EQ(Camera2D::get_current()->get_name(), "outside_scene_cam");
    group->call("set_outside_cam", Array{""});
    EXPECT_EQ(Camera2D::get_current(), cam);

    auto* rain = world->get_node_as<RainLayer>(NodePath("RainLayer"));
    auto* logic = gs->game_logic.get();
    machine->change_state("stormy");
    // No frame is stepped between the change of weather and the check, so the rain layer has to
    // update within these calls. Moving the clock on by one gives it a time change to react to.
    logic->set_last_update_time(logic->get_last_update_time() + 1);
    EXPECT_TRUE(rain->is_visible());
    machine->change_state("foggy");
    logic->set_last_update_time(logic->get_last_update_time() + 1);
    EXPECT_FALSE(rain->is_visible());
}

// In the main world the sun and moon are put in step with the clock a save restores.
TEST(WorldSceneAssembly, MainWorldKeepsTheMoonInStepWithALoadedClock) {
    SceneTree tree;
    register_simulation_autoloads(&tree);
    Node* root = SceneRegistry::instantiate("World");
    ASSERT_NE(root, nullptr);
    tree.get_root()->add_child(root);
    tree.step_frames(3);
    GameSystem* gs = GameSystem::get();
    ASSERT_NE(gs->game_logic.get(), nullptr);
    // The load alone has to move the animation, as no frame follows it: a restored time of 1000
    // puts it at position 280.
    gs->game_logic.get()->load_save_data(Dictionary{{"last_update_time", 1000.0}});
    auto* moon = root->find_child("moon_sun_ani");
    // A dynamic_cast of null gives null, so the assertion below covers both a missing node and one
    // of another type.
    auto* player = dynamic_cast<AnimationPlayer*>(moon);
    ASSERT_NE(player, nullptr);
    EXPECT_NEAR(player->get_current_animation_position(), 280.0, 1e-9);
}
