/*
 * Saves a whole game world that holds two diary notes and the investment facts, opens the world
 * anew and checks what came back. The slot is chosen before the first world opens, and the save
 * has to finish before the second one does.
 */
#include <gtest/gtest.h>

#include "engine/core/paths.h"
#include "game/careers/investment_system.h"
#include "game/characters/diary_manager.h"
#include "game/simulation/game_system.h"
#include "game/simulation/menu/world_roots.h"

#include "tests/game/simulation/menu/menu_test_world.h"

// The diary and the investment facts live in the main world and come back with its slot.
TEST(DiaryInTheWorld, NotesAndTheInvestmentTipSurviveASaveAndLoad) {
    // Declared outside the inner block, so the content outlives the world that uses it.
    ShippedContent content;
    {
        MenuTestWorld w;
        w.saving()->set_slot("1");
        w.open_world(3);
        GameSystem* gs = GameSystem::get();
        DiaryManager* diary = gs->diary_manager.get();
        InvestmentSystem* invest = gs->investment_system.get();
        ASSERT_NE(diary, nullptr);
        ASSERT_NE(invest, nullptr);
        // One note goes through GameSystem and one straight to the diary; both must land in the
        // same list, in this order.
        gs->keep_text_note("resource/dialog_data/dialog1");
        diary->keep_note("", "", "hello", "Lin");
        invest->mentioned_invest_option = "resource/investment/investment2";
        invest->picked_invest_option = "resource/investment/investment2";
        invest->watched_finance_channel = true;
        w.save_and_wait();

        w.open_world(5);
        // Opening the world replaces its nodes, so both pointers are fetched again; gs itself is
        // kept.
        diary = gs->diary_manager.get();
        invest = gs->investment_system.get();
        ASSERT_NE(diary, nullptr);
        ASSERT_EQ(diary->note_list.size(), 2u);
        EXPECT_EQ(diary->note_list[0]->text_content_path, "resource/dialog_data/dialog1");
        EXPECT_EQ(diary->note_list[1]->content_author, "Lin");
        EXPECT_EQ(invest->mentioned_invest_option, Variant("resource/investment/investment2"));
        EXPECT_TRUE(invest->watched_finance_channel);
        // The pick is not saved: the interface's option panel picks its first option again.
        EXPECT_NE(invest->picked_invest_option, Variant("resource/investment/investment2"));
    }
}
