/*
 * Drives one FishingManager through manual and automatic sessions and checks the state, items and
 * signals that each path leaves behind. Time moves when a test calls step on the tree, so delays
 * pass without real waiting; the automatic tests also depend on the wall clock. The fixture
 * gathers finished rounds in completions, ended sessions in sessions and the controller's restart
 * flags in stops, and these lists grow until they are cleared. A manual round has to go through
 * hook, answer, bar and result in that order, because each step needs the state set by the one
 * before.
 */
#include <gtest/gtest.h>

#include "engine/core/clock.h"
#include "engine/core/random.h"
#include "engine/scene/timer.h"
#include "game/activities/fishing/qte_bar.h"
#include "game/items/buff_modules/fishing_module.h"

#include "tests/game/activities/fishing_world.h"

REGISTER_CLASS(StubFishingController);

namespace {

using M = FishingManager;

// Null when no bar is open or the bar is of another type. A bar exists only after respond_to_hook
// has been called on a hooked fish.
FishingQTE* bar_of(M* m) { return dynamic_cast<FishingQTE*>(m->qte_bar.get()); }

TEST_F(FishingWorld, AWonBarLandsTheFishAndShowsItsPanelAWhileLater) {
    hook_a_fish();
    ASSERT_EQ(manager->current_state, M::FISH_HOOKED);
    manager->respond_to_hook();
    ASSERT_EQ(manager->current_state, M::QTE_ACTIVE);
    FishingQTE* bar = bar_of(manager);
    ASSERT_TRUE(bar);
    EXPECT_EQ(bar->get_parent(), ui);
    EXPECT_EQ(bar->get_z_index(), 12);
    // Reporting the outcome by hand skips playing the bar, so the test depends on neither input
    // nor bar timing.
    bar->_on_game_over(true);
    EXPECT_EQ(manager->current_state, M::SHOWING_RESULT);
    EXPECT_EQ(items->get_item_count("TOOL"), 1);
    EXPECT_EQ(completions, std::vector<bool>{true});
    EXPECT_EQ(manager->get_last_catch_data()->item_id, "TOOL");
    // The item and the completion arrive at once, but the panel opens only when RESULT_DELAY has
    // run out. The extra 0.05 s in the step below carries the time past that limit.
    EXPECT_FALSE(manager->result_ui.get());
    tree->step(M::RESULT_DELAY + 0.05);
    auto* panel = dynamic_cast<FishingResultUI*>(manager->result_ui.get());
    ASSERT_TRUE(panel);
    EXPECT_TRUE(panel->is_visible());
    EXPECT_EQ(panel->fish->fish_id, "TOOL");
    // Confirm ends the round; the controller is told not to start again.
    panel->emit_signal("confirmed");
    EXPECT_EQ(manager->current_state, M::IDLE);
    EXPECT_EQ(controller->stops, std::vector<bool>{false});
    // A manual catch never enters the session's list.
    tree->step(manager->mode_timer()->get_time_left() + 0.1);
    ASSERT_EQ(sessions.size(), 1u);
    EXPECT_TRUE(sessions[0].empty());
}

// Every way a round fails ends with a failed completion, back in IDLE, the controller re-armed.
TEST_F(FishingWorld, EveryFailedRoundRestartsThroughTheController) {
    // One way to fail: act plays a round up to its failure, and name labels the trace when an
    // expectation breaks.
    struct Case {
        const char* name;
        std::function<void(FishingWorld&)> act;
    } cases[] = {
        {"lost bar", [](FishingWorld& w) {
             w.hook_a_fish();
             w.manager->respond_to_hook();
             bar_of(w.manager)->_on_game_over(false);
         }},
        {"no answer", [](FishingWorld& w) {
             w.hook_a_fish();
             w.world_tree()->step(w.manager->hook_response_timeout + 0.05);
         }},
        {"view away", [](FishingWorld& w) {
             // The camera is switched before the hook, so the round fails without any answer or
             // bar.
             w.group->set_current_camera(w.away_cam);
             w.hook_a_fish();
         }},
        {"no fish", [](FishingWorld& w) {
             w.manager->fish_database.clear();
             // A fatal assertion inside a lambda leaves just the lambda, so the expectations in
             // the loop still run. This case starts the session itself and therefore has to set
             // the controller by hand.
             ASSERT_TRUE(w.manager->start_fishing_session(300, M::MANUAL));
             w.manager->fishing_controller = WeakRef<Node>(w.controller);
             w.world_tree()->step(M::CAST_DELAY + 0.05);
         }},
        {"no bar scene", [](FishingWorld& w) {
             w.manager->qte_scene = "";
             w.hook_a_fish();
             w.manager->respond_to_hook();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh water for every case.
        TearDown();
        // Cleared after TearDown, so that anything recorded while the old world is taken down is
        // dropped too. gtest runs SetUp before the body and TearDown after it, which keeps the
        // manual calls paired.
        completions.clear();
        sessions.clear();
        SetUp();
        c.act(*this);
        EXPECT_EQ(completions, std::vector<bool>{false});
        EXPECT_EQ(manager->current_state, M::IDLE);
        EXPECT_EQ(controller->stops, std::vector<bool>{true});
        EXPECT_FALSE(manager->qte_bar.get());
        EXPECT_EQ(items->get_item_count("TOOL"), 0);
        // A failed round still uses up its attempt, even when no fish was ever drawn.
        EXPECT_EQ(manager->current_attempt_index, 1);
    }
}

TEST_F(FishingWorld, FishAgainCastsWhileTheSessionLastsAndNeverAfterItEnded) {
    // Stops with the result panel open, which is where the fish_again signal can be sent.
    auto catch_one = [this] {
        hook_a_fish();
        manager->respond_to_hook();
        bar_of(manager)->_on_game_over(true);
        tree->step(M::RESULT_DELAY + 0.05);
    };
    catch_one();
    manager->bite_schedule.assign(3, 1.0);  // bites left whatever the roll
    manager->result_ui.get()->emit_signal("fish_again");
    // The round closes first and the new cast waits for FISH_AGAIN_DELAY, so the state passes
    // through IDLE on its way to CASTING.
    EXPECT_EQ(manager->current_state, M::IDLE);
    tree->step(M::FISH_AGAIN_DELAY + 0.05);
    EXPECT_EQ(manager->current_state, M::CASTING);

    // Leaving the water within the half second drops the cast.
    tree->step(M::CAST_DELAY + 0.05);
    bite_now();
    manager->respond_to_hook();
    bar_of(manager)->_on_game_over(true);
    tree->step(M::RESULT_DELAY + 0.05);
    manager->result_ui.get()->emit_signal("fish_again");
    manager->reset_session();
    GameSystem::get()->fishing_tscn_is_active = false;
    // Steps well past the delay, so a cast that was still pending would show up in the state or
    // the bite timer.
    tree->step(M::FISH_AGAIN_DELAY + 0.5);
    EXPECT_EQ(manager->current_state, M::IDLE);
    EXPECT_TRUE(manager->bite_timer()->is_stopped());

    // With the session's time over, fish again ends fishing.
    GameSystem::get()->fishing_tscn_is_active = true;
    // reset_session leaves the manager uninitialized, so it has to be initialized again before the
    // next catch.
    manager->initialize();
    catch_one();
    // Stopping the mode timer stands for a session whose time has run out while the panel was
    // open.
    manager->mode_timer()->stop();
    // Drops the flags of the earlier parts, so the comparison below sees just what this last click
    // causes.
    controller->stops.clear();
    manager->result_ui.get()->emit_signal("fish_again");
    tree->step(M::FISH_AGAIN_DELAY + 0.05);
    EXPECT_EQ(manager->current_state, M::IDLE);
    EXPECT_EQ(controller->stops, std::vector<bool>{false});
}

TEST_F(FishingWorld, ASessionStartsOnlyAtTheWaterAndOneAtATime) {
    GameSystem::get()->fishing_tscn_is_active = false;
    EXPECT_FALSE(manager->start_fishing_session(300, M::MANUAL));
    GameSystem::get()->fishing_tscn_is_active = true;
    EXPECT_TRUE(manager->start_fishing_session(300, M::MANUAL));
    // The refused start must also leave the running session's mode alone, hence the check for
    // MANUAL after asking for AUTO.
    EXPECT_FALSE(manager->start_fishing_session(300, M::AUTO));
    EXPECT_EQ(manager->current_mode, M::MANUAL);
    // A second initialize keeps the companions.
    FishingRewardCalculator* rewards = manager->reward_calculator();
    // Comparing the pointer shows that the calculator was kept rather than built anew.
    manager->initialize();
    EXPECT_EQ(manager->reward_calculator(), rewards);
    // No future event: the manual session ends after the shortest wait with nothing caught.
    manager->reset_session();
    manager->initialize();
    // A duration of -1 means that no event lies ahead. The start still succeeds, and the session
    // closes within the 0.15 s step.
    EXPECT_TRUE(manager->start_fishing_session(-1, M::MANUAL));
    tree->step(0.15);
    ASSERT_EQ(sessions.size(), 1u);
    EXPECT_TRUE(sessions[0].empty());
}

TEST_F(FishingWorld, AnAutomaticSessionKeepsExactlyTheFishAddedAndEndsOnWallClockTime) {
    // Holds the millisecond clock at 1000, so stepping the tree alone cannot bring the session to
    // its end.
    Clock::set_override(std::nullopt, 1000);
    queue_event_in(60);
    // Puts a fish without an item into the draw. Such a catch must not reach the session's list,
    // or the list would outgrow the item count.
    manager->fish_database.push_back(fish("NOT_AN_ITEM", FishData::COMMON));
    Random::seed(4);
    ASSERT_TRUE(manager->start_fishing_session(60, M::AUTO));
    EXPECT_EQ(manager->current_state, M::IDLE);
    // The session is one second shorter than the 60 s to the event: 60 - 1 = 59.
    EXPECT_DOUBLE_EQ(manager->session_record()->session_duration, 59.0);
    tree->step(0.1);
    EXPECT_TRUE(sessions.empty());
    // 60000 - 1000 = 59000 ms, exactly the recorded 59 s, so the next frame settles the session.
    Clock::set_override(std::nullopt, 1000 + 59000);
    tree->step(0.02);
    // Cleared before the first ASSERT, since an early return would otherwise leave the override in
    // place for later tests.
    Clock::clear_override();
    ASSERT_EQ(sessions.size(), 1u);
    EXPECT_EQ(int64_t(sessions[0].size()), items->get_item_count("TOOL"));
    for (const Variant& v : sessions[0]) EXPECT_EQ(v.as_dict().get("fish_id").to_string(), "TOOL");
    EXPECT_FALSE(manager->session_record()->is_active);
}

TEST_F(FishingWorld, NoFutureEventSettlesAnAutomaticSessionOnTheNextFrame) {
    Random::seed(6);
    ASSERT_TRUE(manager->start_fishing_session(-1, M::AUTO));
    tree->step(0.02);
    ASSERT_EQ(sessions.size(), 1u);
    // Compares the list with the items instead of a fixed number, so the check holds for any
    // number of catches, including none.
    EXPECT_EQ(int64_t(sessions[0].size()), items->get_item_count("TOOL"));
}

TEST_F(FishingWorld, LeavingEarlyKeepsTheAutomaticHaulAndRemovesEachFishingBuffOnce) {
    // A buff with fishing modules in two slots, two stacks taken off one by one.
    Ref<FishingModule> module = Ref<FishingModule>::make();
    Ref<BuffInfo> both = with_module(BuffSlot::on_fishing_attempts, module, 3, BuffDesign::Reduce);
    // The same module now sits in two slots of one buff. Removal must go by buff, not by slot, or
    // two stacks would be lost.
    both->buff_data->on_fishing_qte_setup = module;
    // Adding the same data again raises the stack to 2, which leaves one to see after the removal.
    buffs->add_buff(BuffInfo::make(both->buff_data));
    ASSERT_EQ(both->cur_stack, 2);
    // This buff sits in a fishing slot but carries no FishingModule, and it must survive the
    // session.
    Ref<BuffInfo> other = with_module(BuffSlot::on_fishing_bite_check, Ref<ContextEditModule>::make());

    queue_event_in(600);
    Random::seed(8);
    ASSERT_TRUE(manager->start_fishing_session(600, M::AUTO));
    tree->step(0.1);
    // Leaving after 0.1 s of a 600 s session settles it at once, with no need to wait for the
    // timer.
    manager->reset_session();
    ASSERT_EQ(sessions.size(), 1u);
    EXPECT_EQ(int64_t(sessions[0].size()), items->get_item_count("TOOL"));
    // One stack taken: 2 - 1 = 1, although the module was found in two slots.
    EXPECT_EQ(both->cur_stack, 1);
    EXPECT_TRUE(buffs->is_active(other.ptr()));
    EXPECT_FALSE(manager->is_initialized);
    EXPECT_EQ(manager->current_mode, M::MANUAL);

    // A manual visit left early emits nothing and keeps the buffs.
    manager->initialize();
    ASSERT_TRUE(manager->start_fishing_session(600, M::MANUAL));
    manager->reset_session();
    // Still the one entry from the automatic session; the manual visit added none.
    EXPECT_EQ(sessions.size(), 1u);
    EXPECT_EQ(both->cur_stack, 1);
}

TEST_F(FishingWorld, GameSpeedEndingTheModeTimerFirstStillSettlesTheAutomaticSession) {
    queue_event_in(30);
    Random::seed(12);
    ASSERT_TRUE(manager->start_fishing_session(30, M::AUTO));
    // The mode timer follows game time while the session's end is also judged by the wall clock.
    // At four times the speed, 8 s of stepping gives 8 * 4 = 32 s, so the 30 s timer runs out
    // first.
    tree->set_time_scale(4.0);
    tree->step(8.0);  // 32 s of game time, 8 s of wall-clock time at most
    // Exactly one entry, so the session is not settled a second time by the other clock.
    ASSERT_EQ(sessions.size(), 1u);
    EXPECT_EQ(int64_t(sessions[0].size()), items->get_item_count("TOOL"));
    EXPECT_FALSE(manager->session_record()->is_active);
}

}  // namespace
