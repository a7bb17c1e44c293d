// The headless world the inventory and interface tests share: a content root of the test's
// records, then (start_world) the global singletons with the real inventory and a "World" scene
// with game logic (its clock stopped) and a player.
#pragma once

#include <gtest/gtest.h>

#include "engine/scene/scene_tree.h"
#include "game/characters/player.h"
#include "game/items/item_manager.h"
#include "game/simulation/game_logic.h"
#include "game/simulation/game_system.h"

#include "tests/game/items/item_fixture.h"

class ItemWorld : public ::testing::Test {
protected:
    explicit ItemWorld(const char* content_name) : root(content_name) {}

    // Builds the tree and the world; call once the records are written.
    void start_world();
    void TearDown() override { delete tree; }

    ItemContentRoot root;
    SceneTree* tree = nullptr;
    ItemManager* items = nullptr;
    GameSystem* gs = nullptr;
    GameLogic* logic = nullptr;
    Player* player = nullptr;
    Node* world = nullptr;
};
