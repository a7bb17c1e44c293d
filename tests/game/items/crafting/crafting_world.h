// A headless world for the crafting tests: a content root with a few items and recipes, the
// global singletons (the real inventory, buff handler and crafting manager), a player with a
// job record that tests may give perks, and modules that change the crafting contexts.
#pragma once

#include <functional>
#include <gtest/gtest.h>
#include <vector>

#include "engine/scene/scene_tree.h"
#include "game/characters/current_job.h"
#include "game/characters/player.h"
#include "game/items/buff_handler.h"
#include "game/items/crafting/crafting_manager.h"
#include "game/items/item_manager.h"
#include "game/simulation/game_system.h"
#include "game/simulation/services/signal_manager.h"
#include "game/simulation/simulation_autoloads.h"

#include "tests/game/items/item_fixture.h"

// A module that runs a function on every context it is given.
class ContextEditModule : public BaseBuffModule {
    OBJ_CLASS(ContextEditModule, BaseBuffModule)

public:
    std::function<void(Dictionary&)> edit;
    std::vector<Dictionary> seen;
    void apply_event(BuffInfo*, Dictionary ctx) override {
        seen.push_back(ctx.duplicate(true));
        if (edit) edit(ctx);
    }
    static void bind_members(ClassBinder&) {}
};

class CraftingWorld : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // A recipe record under the recipe folder: ingredients as (item, quantity) pairs.
    void recipe(const String& rel, const String& id, const String& type, const String& ingredients,
                const String& output, double rate);
    // Starts a buff whose module sits in the slot.
    Ref<BuffInfo> with_module(BuffSlot slot, const Ref<BaseBuffModule>& module, int64_t max_stack = 0,
                              int64_t remove_rule = BuffDesign::Clear);
    void give_job_perk(const String& key, const Variant& value);
    int count_lines(const String& part) const;

    ItemContentRoot root{"crafting"};
    SceneTree* tree = nullptr;
    ItemManager* items = nullptr;
    BuffHandler* buffs = nullptr;
    CraftingManager* crafting = nullptr;
    Player* player = nullptr;
    std::vector<Dictionary> completed, failed;
    std::vector<String> unlocked;
    std::vector<String> log;
    int sink = 0;
};
