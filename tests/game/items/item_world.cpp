/*
 * Builds the scene tree for the fixture's tests: the autoloads are registered before their
 * singletons are fetched, and game logic joins the World node before the player.
 */
#include "tests/game/items/item_world.h"

#include "game/simulation/simulation_autoloads.h"

#include "tests/game/stopped_clock.h"

void ItemWorld::start_world() {
    tree = new SceneTree();
    register_simulation_autoloads(tree);
    items = ItemManager::get();
    gs = GameSystem::get();

    world = new Node();
    world->set_name("World");
    tree->get_root()->add_child(world);
    tree->set_current_scene(world);
    logic = stopped_game_logic();
    world->add_child(logic);
    player = Player::create();
    world->add_child(player);
}
