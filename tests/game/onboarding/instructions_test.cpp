// The new-player task strip in the main world with the shipped content: tasks count only in
// order and the position is stored per slot at once; the last task pays its reward, opens the
// reward panel, hides the strip and saves the slot, so that a quit right after keeps the reward;
// a stored position out of range is held to it; the slide button goes and comes back.
#include "game/onboarding/instructions.h"

#include <gtest/gtest.h>

#include "engine/ui/base_button.h"
#include "engine/ui/label.h"
#include "game/characters/player.h"
#include "game/interface/menu_manager.h"
#include "game/interface/reward_confirm_panel.h"
#include "game/items/item_manager.h"
#include "game/items/purchase_result.h"
#include "game/simulation/game_system.h"
#include "game/simulation/services/signal_manager.h"

#include "tests/game/simulation/menu/menu_test_world.h"

namespace {

// content is declared before w, so the shipped content is in place before the world is built and
// goes away only after it.
class TaskStrip : public ::testing::Test {
protected:
    // A started game on slot 1 whose strip stood at index.
    Instructions* open(const Variant& index) {
        // The position has to be stored before the world opens, because the strip takes its
        // starting index from the settings then.
        ConfigUtils::set_setting("Task_1", Instructions::CONFIG_KEY, index);
        w.saving()->set_slot("1");
        w.open_world(6);
        return strip();
    }
    // Looked up anew on each call: open_world brings a new scene, so a strip pointer from before
    // it must not be used again.
    Instructions* strip() {
        return dynamic_cast<Instructions*>(w.tree.get_current_scene()->find_child("instructions", true));
    }
    static void announce(const String& key) {
        SignalManager::get()->emit_signal(SignalManager::TASK_TEXT_UPDATED, Array{key});
    }
    // The default of -1 is no valid position, so a setting that was never written cannot pass for
    // index 0.
    static int64_t stored() { return ConfigUtils::get_setting("Task_1", Instructions::CONFIG_KEY, -1).to_int(); }
    // The reward panels open anywhere in the world.
    int reward_panels() {
        // Walks the whole scene with a stack of its own, since a panel may hang below any node.
        int n = 0;
        std::vector<Node*> todo{w.tree.get_current_scene()};
        while (!todo.empty()) {
            Node* node = todo.back();
            todo.pop_back();
            n += dynamic_cast<RewardConfirmPanel*>(node) != nullptr;
            for (Node* child : node->get_children()) todo.push_back(child);
        }
        return n;
    }

    ShippedContent content;
    MenuTestWorld w;
};

TEST_F(TaskStrip, TasksCountOnlyInOrderAndAreStoredAtOnce) {
    struct Row {
        const char* name;
        int64_t from;
        std::vector<const char*> said;
        int64_t to;
    };
    // At index i the strip waits for TASK_TEXT_DESC_ followed by i + 2. From 1, DESC_3 moves on to
    // 2 while DESC_4 is ignored; from 0, a second DESC_2 finds the strip already waiting for
    // DESC_3.
    const Row rows[] = {
        {"a later task is ignored", 1, {"TASK_TEXT_DESC_4"}, 1},
        {"the next one moves on", 1, {"TASK_TEXT_DESC_3"}, 2},
        {"sleeping twice moves once", 0, {"TASK_TEXT_DESC_2", "TASK_TEXT_DESC_2"}, 1},
        {"the current and earlier ones are ignored", 3, {"TASK_TEXT_DESC_4", "TASK_TEXT_DESC_2", "OTHER"}, 3},
        {"the whole list in order", 0,
         {"TASK_TEXT_DESC_2", "TASK_TEXT_DESC_3", "TASK_TEXT_DESC_4", "TASK_TEXT_DESC_5"}, 4},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Instructions* s = open(row.from);
        ASSERT_NE(s, nullptr);
        EXPECT_TRUE(s->is_visible());
        for (const char* key : row.said) announce(key);
        EXPECT_EQ(s->current_index(), row.to);
        // Read without a single frame stepped since the announcement, which is what "at once"
        // means here.
        EXPECT_EQ(stored(), row.to);
        EXPECT_EQ(s->get_node_as<Label>("%Text")->get_text(), Instructions::task_keys()[size_t(row.to)]);
    }
}

TEST_F(TaskStrip, TheLastTaskPaysOnceHidesTheStripAndSavesTheReward) {
    // Index 4 is the last of five tasks. Finishing it moves the strip to 5, the position that
    // means done.
    open(int64_t(4));
    Player* player = GameSystem::get()->player.get();
    ASSERT_NE(player, nullptr);
    player->set_current_gold(100000);
    ItemManager* items = ItemManager::get();
    const int64_t boxes = items->get_item_count("WP259");
    // No task is announced by hand here: the purchase itself has to complete the last task. The
    // gold check therefore takes off the price and adds the reward in one sum.
    Ref<PurchaseResult> bought = items->purchase_item("WP591");
    ASSERT_TRUE(bought->success);
    EXPECT_EQ(player->current_gold(), 100000 - bought->total_cost + Instructions::REWARD_GOLD);
    EXPECT_EQ(strip()->current_index(), 5);
    EXPECT_EQ(stored(), 5);
    EXPECT_FALSE(strip()->is_visible());
    EXPECT_EQ(items->get_item_count("WP259"), boxes + 1);
    EXPECT_EQ(reward_panels(), 1);

    // Quit at once, before any autosave: the slot holds the reward that goes with index 5.
    const int64_t gold = player->current_gold();
    w.step();
    // Finishes the queued save before the world is opened again, so the second start reads the
    // slot as a quit would have left it.
    w.saving()->flush_pending_writes();
    w.saving()->set_slot("1");
    w.open_world(10);
    // The player and the item manager are fetched again because the pointers from before belong to
    // the earlier world.
    player = GameSystem::get()->player.get();
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(player->current_gold(), gold);
    items = ItemManager::get();
    EXPECT_EQ(items->get_item_count("WP259"), boxes + 1);
    ASSERT_NE(strip(), nullptr);
    EXPECT_FALSE(strip()->is_visible()) << "a slot at 5 starts with the strip hidden";

    player->set_current_gold(100000);
    ASSERT_TRUE(items->purchase_item("WP364")->success);
    EXPECT_EQ(items->get_item_count("WP259"), boxes + 1) << "a later purchase pays nothing";
    EXPECT_EQ(reward_panels(), 0);
}

TEST_F(TaskStrip, AStoredPositionOutOfRangeIsHeldToIt) {
    struct Row {
        const char* name;
        Variant stored;
        int64_t index;
        bool shown;
    };
    // The range runs from 0 to 5: -3 is raised to 0, 9 is lowered to 5 and so hides the strip, and
    // text that is no number counts as 0.
    for (const Row& row : {Row{"below", int64_t(-3), 0, true}, Row{"above", int64_t(9), 5, false},
                           Row{"not a number", "three", 0, true}}) {
        SCOPED_TRACE(row.name);
        Instructions* s = open(row.stored);
        EXPECT_EQ(s->current_index(), row.index);
        EXPECT_EQ(s->is_visible(), row.shown);
        EXPECT_EQ(reward_panels(), 0) << "holding the position pays nothing";
    }
}

TEST_F(TaskStrip, TheSlideButtonGoesAsideAndComesBack) {
    Instructions* s = open(int64_t(0));
    auto* row = s->get_node_as<Control>("InstructionsH");
    const double home = row->get_position().x;
    EXPECT_EQ(s->home_x(), home);
    const double width = s->get_node_as<Control>("%TextMargin")->get_size().x;
    // Without a laid-out width the distance checked below would shrink to the bare margin of 10.
    ASSERT_GT(width, 0.0);
    auto* button = s->get_node_as<BaseButton>("%TaskButton");
    button->press();
    w.step(30);
    // The row travels by the text's width plus 10: from 0 with a width of 200 it would stop at
    // 210. The half-pixel tolerance covers the end of the slide.
    EXPECT_NEAR(row->get_position().x, home + width + 10, 0.5);
    EXPECT_FALSE(s->is_expanded());
    button->press();
    w.step(30);
    EXPECT_NEAR(row->get_position().x, home, 0.5);
    EXPECT_TRUE(s->is_expanded());
}

}  // namespace
