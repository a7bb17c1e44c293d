// A headless world for inventory tests: a content root of test items, the global singletons with
// the real inventory, game logic with its clock stopped, a player, and probes for the wardrobe
// and the achievement system.
#pragma once

#include <gtest/gtest.h>
#include <utility>
#include <vector>

#include "engine/scene/scene_tree.h"
#include "engine/scene/timer.h"
#include "game/characters/player.h"
#include "game/interface/menu_manager.h"
#include "game/items/item_manager.h"
#include "game/simulation/game_logic.h"
#include "game/simulation/game_system.h"
#include "game/simulation/simulation_autoloads.h"

#include "tests/game/items/item_fixture.h"

// Records every call made to it by name and arguments.
class CallProbe : public Node {
    OBJ_CLASS(CallProbe, Node)

public:
    std::vector<std::pair<String, Array>> calls;
    void add_skin_to_lib(const String& part, const String& skin) { calls.push_back({"add_skin_to_lib", {part, skin}}); }
    void remove_skin_from_lib(const String& part, const String& skin) {
        calls.push_back({"remove_skin_from_lib", {part, skin}});
    }
    bool checkdo_achievement(const String& key) {
        calls.push_back({"checkdo_achievement", {key}});
        return true;
    }
    static void bind_members(ClassBinder& b);
};

class InventoryWorld : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // The inventory as (id, quantity) pairs in order; fails when an index is out of place.
    std::vector<std::pair<String, int64_t>> layout() const;
    int updates() const { return updates_; }

    ItemContentRoot root{"inventory"};
    SceneTree* tree = nullptr;
    ItemManager* items = nullptr;
    GameSystem* gs = nullptr;
    GameLogic* logic = nullptr;
    Player* player = nullptr;
    CallProbe* wardrobe = nullptr;
    CallProbe* achievements = nullptr;
    Node* world = nullptr;

private:
    int updates_ = 0;
};
