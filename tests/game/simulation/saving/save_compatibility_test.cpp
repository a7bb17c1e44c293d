// A slot file written by an earlier build of the game (tests/fixtures/saving/world_slot.bin): it
// must keep loading into the same state, and saving that state again must give the same records,
// key for key and in the same order.
#include <gtest/gtest.h>

#include "engine/core/file_access.h"
#include "engine/scene/scene_registry.h"
#include "engine/scene/scene_tree.h"
#include "game/items/buff_handler.h"
#include "game/items/crafting/crafting_manager.h"
#include "game/houses/house_manager.h"
#include "game/items/item_manager.h"
#include "game/simulation/event_data.h"
#include "game/simulation/game_logic.h"
#include "game/simulation/game_logic_scene.h"
#include "game/simulation/game_system.h"
#include "game/simulation/saving/save_file.h"
#include "game/simulation/saving/saving_manager.h"
#include "game/simulation/simulation_autoloads.h"
#include "game/simulation/timers/update_time_data.h"

#include "saving_test_world.h"

namespace {

const String FIXTURE = String(LIFESIM_FIXTURES_DIR) + "/saving/world_slot.bin";

// The game's own persisting nodes: the registry singleton and the world's game logic with its
// periodic timers.
struct GameSaveWorld {
    SavingWorld w;
    GameLogic* logic = nullptr;

    GameSaveWorld() {
        register_simulation_autoloads(w.tree);
        logic = static_cast<GameLogic*>(SceneRegistry::instantiate(GAME_LOGIC_SCENE));
        logic->auto_start = false;
        w.world->add_child(logic);
    }
};

std::vector<Dictionary> read_records(const Bytes& data) { return SaveFile::read_records(data, false).records; }

}  // namespace

TEST(SaveCompatibility, FixtureLoadsIntoTheSameStateAndSavesTheSameRecords) {
    Bytes fixture;
    ASSERT_TRUE(FileAccess::read_bytes(FIXTURE, fixture));
    const std::vector<Dictionary> saved = read_records(fixture);
    ASSERT_EQ(saved.size(), 19u);  // GameSystem, game logic, 17 timers

    GameSaveWorld g;
    g.w.write_slot(fixture);
    ASSERT_TRUE(g.w.load());

    GameSystem* gs = GameSystem::get();
    EXPECT_EQ(gs->current_companion, "npc_7");
    EXPECT_DOUBLE_EQ(g.logic->get_last_update_time(), 54321.5);
    ASSERT_EQ(g.logic->event_queue.size(), 2u);
    const EventData& work = *g.logic->event_queue[0];
    EXPECT_EQ(work.event_name, "work");
    EXPECT_EQ(work.eid, "w1");
    EXPECT_DOUBLE_EQ(work.execute_time, 55000.0);
    EXPECT_EQ(work.reward, (Dictionary{{"gold", 40}, {"emotion", -2.5}}));
    EXPECT_EQ(work.child_events, (Array{"resource/event/event1002"}));
    EXPECT_EQ(work.event_context, (Dictionary{{"job", "clerk"}, {"hours", 8}}));
    EXPECT_EQ(work.chance, (Dictionary{{"player.gold > 10", 2}, {"default", 1}}));
    EXPECT_EQ(g.logic->event_queue[1]->event_name, "rest");
    EXPECT_EQ(g.logic->event_queue[1]->tags, (Dictionary{{"home", true}}));

    auto timer = [&](const char* name) { return g.logic->get_timer(name); };
    ASSERT_NE(timer("npc_invite_time1"), nullptr);
    EXPECT_DOUBLE_EQ(timer("npc_invite_time1")->get_current_time(), 3.25);
    EXPECT_TRUE(timer("walkpet_cooldown_time1")->enabled);
    EXPECT_DOUBLE_EQ(timer("walkpet_cooldown_time1")->get_current_time(), 7.0);
    EXPECT_FALSE(timer("day_pass_reward_time")->enabled);
    EXPECT_DOUBLE_EQ(timer("inspire_update_time")->get("current_update_time").to_float(), 30.5);
    EXPECT_DOUBLE_EQ(timer("lucky_scratch_card_update_time")->get("current_update_time").to_float(), 60.0);

    // Persisting singletons newer than the fixture add their own (empty) records; the others
    // must come back unchanged.
    std::vector<Dictionary> again;
    for (const Dictionary& r : read_records(g.w.saving->serialise())) {
        if (r.get("self", "").to_string() == ItemManager::get()->get_path().str()) {
            EXPECT_EQ(r.get("items_data"), Variant(Array()));
            continue;
        }
        if (r.get("self", "").to_string() == BuffHandler::get()->get_path().str()) {
            EXPECT_EQ(r.get("buffs"), Variant(Array()));
            continue;
        }
        if (r.get("self", "").to_string() == CraftingManager::get()->get_path().str()) {
            EXPECT_EQ(r.get("crafting_history"), Variant(Dictionary()));
            continue;
        }
        if (r.get("self", "").to_string() == HouseManager::get()->get_path().str()) {
            EXPECT_EQ(r.get("current_house_id"), Variant(String()));
            continue;
        }
        again.push_back(r);
    }
    ASSERT_EQ(again.size(), saved.size());
    for (size_t i = 0; i < saved.size(); ++i) {
        EXPECT_EQ(again[i], saved[i]) << i;
        EXPECT_EQ(again[i].keys(), saved[i].keys()) << i;  // same order as well
    }
}
