/*
 * Checks what GameSystem does with a reward dictionary and the context that goes with it, on the
 * world SimWorld builds for each test. A test hands both to grant_reward, then reads the effect
 * from the player, the fake inventory, the reward panels and the prompts PromptProbe recorded.
 * Later tests drive the event context, which is first registered and then executed, and cover
 * saving and the death boxes. The parameterised suites take their expected numbers from the tables
 * below each test.
 */
#include "game/careers/investment_system.h"
#include "game/characters/course_progress.h"
#include "game/characters/current_job.h"
#include "game/characters/job_progress.h"
#include "game/interface/reward_confirm_panel.h"
#include "game/simulation/rewards/reward_granter.h"

#include "game_logic_world.h"

namespace {

class GameSystemTest : public SimWorld {
protected:
    // Full needs and no inspiration unless extra says otherwise: the merge overwrites, so a health
    // of 40 passed in replaces the 100.
    Dictionary ctx(const Dictionary& extra = {}) {
        Dictionary c{{"health", 100.0}, {"emotion", 100.0}, {"sleep", 100.0}, {"is_inspired", false}};
        c.merge(extra, true);
        return c;
    }
    // boxes() returns plain confirm panels too, so the cast keeps just the reward ones, still
    // newest last.
    std::vector<RewardConfirmPanel*> reward_panels() {
        std::vector<RewardConfirmPanel*> out;
        for (auto* b : boxes())
            if (auto* r = dynamic_cast<RewardConfirmPanel*>(b)) out.push_back(r);
        return out;
    }
};

struct CoursePointsCase {
    bool inspired;
    int64_t points;
};
// Uses WithParamInterface rather than TestWithParam, which would bring in a second Test base
// beside the one from SimWorld.
class CoursePointsTest : public GameSystemTest, public ::testing::WithParamInterface<CoursePointsCase> {};

TEST_P(CoursePointsTest, InspirationAddsFourPoints) {
    // The reward is 2 points in both cases; inspiration adds a flat 4, giving 6, and does not
    // multiply.
    gs->grant_reward(Dictionary{{"course_progress", 2}},
                     ctx({{"course", "resource/course/c1"}, {"is_inspired", GetParam().inspired}}));
    EXPECT_EQ(player->course_progress()->course_progress().get("resource/course/c1"), Variant(GetParam().points));
}

INSTANTIATE_TEST_SUITE_P(Inspiration, CoursePointsTest,
                         ::testing::Values(CoursePointsCase{true, 6}, CoursePointsCase{false, 2}));

TEST_F(GameSystemTest, GoldAndItemsGiveOnePanelAndOnePrompt) {
    int64_t gold = player->current_gold();
    // FakeItemManager returns false for REFUSED, so this one call covers an accepted item, a
    // refused one and gold together. The gold shows up as a prompt and the item in the panel.
    gs->grant_reward(Dictionary{{"gold", 50}, {"WP1", 2}, {"REFUSED", 1}}, ctx());
    EXPECT_EQ(player->current_gold(), gold + 50);
    EXPECT_EQ(items->added.get("WP1"), Variant(2));
    auto panels = reward_panels();
    ASSERT_EQ(panels.size(), 1u);
    EXPECT_EQ(panels[0]->custom_data.get("title"), Variant("NEW_ITEM_TITLE"));
    Array shown = panels[0]->custom_data.get("show_item").as_array();
    ASSERT_EQ(shown.size(), 1u) << "a refused item is not shown";
    EXPECT_EQ(shown[0].as_dict().get("amount"), Variant(2));
    ASSERT_EQ(PromptProbe::shown.size(), 1u);
    EXPECT_EQ(PromptProbe::shown[0], "+50 [img=20x20]resource/menu/gold_icon[/img]");
}

TEST_F(GameSystemTest, KeyNamingNeitherARewardNorAnItemIsAWarning) {
    std::vector<String> warnings;
    // The lambda holds a reference to the local list, so this sink has to be removed before the
    // test returns. It is a second sink beside the one of the fixture.
    const int sink = add_print_sink([&](PrintChannel c, const String& t) {
        if (c == PrintChannel::WARNING) warnings.push_back(t);
    });
    // The fake inventory has no record for UNKNOWN. The bad key must not stop the good one, so WP1
    // is still granted.
    gs->grant_reward(Dictionary{{"UNKNOWN", 2}, {"WP1", 1}}, ctx());
    remove_print_sink(sink);
    EXPECT_FALSE(items->added.has("UNKNOWN"));
    EXPECT_EQ(items->added.get("WP1"), Variant(1));
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("UNKNOWN"), String::npos);
    EXPECT_TRUE(RewardGranter::is_known_key("context_job_result"));
    EXPECT_TRUE(RewardGranter::is_known_key("group7"));
    // Item ids are not reward keys, even though grant_reward accepts them; they are resolved
    // through the item manager instead.
    EXPECT_FALSE(RewardGranter::is_known_key("WP1"));
}

TEST_F(GameSystemTest, LossPromptWithoutPanelAndCostsWithoutPrompt) {
    gs->grant_reward(Dictionary{{"gold", -30}}, ctx());
    EXPECT_TRUE(reward_panels().empty());
    ASSERT_EQ(PromptProbe::shown.size(), 1u);
    // The trailing space is part of the check: it makes sure the number ends there, so -300 would
    // not pass.
    EXPECT_EQ(PromptProbe::shown[0].substr(0, 4), "-30 ");

    PromptProbe::shown.clear();
    player->set_current_gold(1000);
    // The 1 just switches the cost on. The amount comes from final_cost in the context: 1000 - 120
    // = 880, and no prompt is shown for it.
    gs->grant_reward(Dictionary{{"context_cost", 1}}, ctx({{"travel", "resource/travel/none"}, {"final_cost", 120}}));
    EXPECT_EQ(player->current_gold(), 880);
    EXPECT_TRUE(PromptProbe::shown.empty());
}

TEST_F(GameSystemTest, InterestAndPrincipalRoundUp) {
    player->set_current_gold(1000);
    player->set_current_investment(1001);
    // 5% of 1001 is 50.05, which rounds up to 51, so gold goes from 1000 to 1051. The principal
    // below works the same way: 10% is 100.1, which adds 101. An investment of 1000 would give
    // whole numbers and not show the rounding.
    gs->grant_reward(Dictionary{{"interest", 0.05}}, ctx());
    EXPECT_EQ(player->current_gold(), 1051);
    gs->grant_reward(Dictionary{{"principal", 0.1}}, ctx());
    EXPECT_EQ(player->current_investment(), 1001 + 101);
}

TEST_F(GameSystemTest, NeedsKeysChangeTheNeeds) {
    player->character_status()->set_current_hunger(50);
    // Sleep is not set first, so the expected 69.5 also relies on a new player starting at 100.
    // The fraction must survive, as needs are not whole numbers.
    gs->grant_reward(Dictionary{{"hunger", 20}, {"sleep", -30.5}}, ctx());
    EXPECT_DOUBLE_EQ(player->character_status()->current_hunger(), 70);
    EXPECT_DOUBLE_EQ(player->character_status()->current_sleep(), 69.5);
}

TEST_F(GameSystemTest, GroupsDrawOnlyAmongEntriesWhoseConditionHolds) {
    // With health at 40 the condition of A fails, which leaves just the entry called nothing, and
    // that grants no item.
    Dictionary group{{"A", Dictionary{{"amount", 2}, {"chance", 1.0}, {"condition", "health > 50"}}},
                     {"nothing", Dictionary{{"amount", 1}, {"chance", 1.0}}}};
    // One draw could land on the other entry by luck even if the condition were ignored, so the
    // draw is repeated.
    for (int i = 0; i < 20; ++i) gs->grant_reward(Dictionary{{"group1", group}}, ctx({{"health", 40.0}}));
    EXPECT_TRUE(items->added.empty());
    Dictionary sure{{"WP9", Dictionary{{"amount", 3}, {"chance", 1.0}}}};
    gs->grant_reward(Dictionary{{"group2", sure}}, ctx());
    EXPECT_EQ(items->added.get("WP9"), Variant(3));
}

TEST_F(GameSystemTest, MissingContextEntriesGrantNothing) {
    int64_t gold = player->current_gold();
    // Each of these keys needs an entry that ctx() does not supply, such as a course, a job or a
    // final cost. The call has to skip them without changing gold or progress and without opening
    // a box.
    gs->grant_reward(Dictionary{{"course_progress", 5},
                                {"relationship", 5},
                                {"context_job_result", 1},
                                {"context_salary", 1},
                                {"context_cost", 1},
                                {"context_extra_reward", 1},
                                {"context_incident", 1},
                                {"context_chat", 1}},
                     ctx());
    EXPECT_EQ(player->current_gold(), gold);
    EXPECT_TRUE(player->course_progress()->course_progress().empty());
    EXPECT_TRUE(boxes().empty());
}

TEST_F(GameSystemTest, ExtraRewardAndFinanceChannel) {
    auto* inv = new InvestmentSystem();
    world->add_child(inv);
    // The extra reward is itself a reward dictionary inside the context, so its WP5 goes through
    // the same granting as a key at the top level.
    gs->grant_reward(Dictionary{{"context_extra_reward", 1}, {"watched_finance_channel", 1}},
                     ctx({{"extra_reward", Dictionary{{"WP5", 1}}}}));
    EXPECT_EQ(items->added.get("WP5"), Variant(1));
    EXPECT_TRUE(inv->watched_finance_channel);
}

struct EfficiencyCase {
    double health, emotion, sleep;
    const char* rating;
};
class EfficiencyTest : public ::testing::TestWithParam<EfficiencyCase> {};

// The lowest need decides, not the average: 100, 90 and 89.9 average about 93 yet rate as normal,
// and 60, 59.9 and 100 average about 73 yet rate as inefficient. Both thresholds are inclusive.
TEST_P(EfficiencyTest, ThresholdsAt90And60) {
    const auto& c = GetParam();
    Dictionary context{{"health", c.health}, {"emotion", c.emotion}, {"sleep", c.sleep}};
    EXPECT_EQ(GameSystem::get_current_job_efficiency(context), c.rating);
}

INSTANTIATE_TEST_SUITE_P(Ratings, EfficiencyTest,
                         ::testing::Values(EfficiencyCase{90, 90, 90, "effective"},
                                           EfficiencyCase{100, 90, 89.9, "normal"},
                                           EfficiencyCase{60, 60, 60, "normal"},
                                           EfficiencyCase{60, 59.9, 100, "inefficient"},
                                           EfficiencyCase{0, 0, 0, "inefficient"}));

struct JobResultCase {
    const char* rating_needs;  // "effective", "normal" or "inefficient"
    bool inspired;
    int64_t consecutive;
    int64_t gold;
};
class JobResultTest : public GameSystemTest, public ::testing::WithParamInterface<JobResultCase> {};

TEST_P(JobResultTest, SalaryByLevelRatingInspirationAndCycle) {
    const auto& c = GetParam();
    // The new job has no progress, so level1 and its salary of 100 apply in all cases; level2
    // needs 10.
    String job = write_record("JobData", {{"level_salary", Dictionary{{"level1", 100}, {"level2", 200}}},
                                          {"levelup_req", Dictionary{{"level2", 10}}},
                                          {"efficient_gold_reward", 20},
                                          {"inspired_gold_reward", 7},
                                          {"min_consecutive", 3}});
    CurrentJob* current = player->current_job();
    current->start_job(job);
    current->current_consecutive = c.consecutive;
    player->set_current_gold(0);
    // Puts all three needs well inside one band: 95 is above 90, 70 lies between 60 and 90, and 10
    // is below 60.
    double need = String(c.rating_needs) == "effective" ? 95 : String(c.rating_needs) == "normal" ? 70 : 10;
    gs->grant_reward(Dictionary{{"context_job_result", 1}}, Dictionary{{"job", job},
                                                                       {"health", need},
                                                                       {"emotion", need},
                                                                       {"sleep", need},
                                                                       {"is_inspired", c.inspired},
                                                                       {"salary_circle_modifier", 2.0}});
    EXPECT_EQ(player->current_gold(), c.gold);
    // One granted result counts as one unit of progress for the job and one more consecutive
    // shift.
    EXPECT_EQ(player->job_progress()->job_progress().get(job), Variant(1));
    EXPECT_EQ(current->current_consecutive, c.consecutive + 1);
}

// Inefficient work pays 80 of the 100. Effective and inspired work pays 100 + 20 + 7 = 127. The
// cycle looks at the count after this shift: 2 becomes 3 and 5 becomes 6, both multiples of
// min_consecutive, so the modifier doubles the pay to 200, while 3 becomes 4 and pays 100.
INSTANTIATE_TEST_SUITE_P(
    Salaries, JobResultTest,
    ::testing::Values(JobResultCase{"inefficient", false, 0, 80}, JobResultCase{"normal", false, 0, 100},
                      JobResultCase{"effective", true, 1, 127}, JobResultCase{"normal", false, 2, 200},
                      JobResultCase{"normal", false, 5, 200}, JobResultCase{"normal", false, 3, 100}));

TEST_F(GameSystemTest, CurrentEventContextChargesTheCourseOnlyWhenQueued) {
    logic->set_last_update_time(100);
    player->set_current_gold(1000);
    // Registering charges nothing yet; the 200 is taken when execution queues the event, which
    // leaves 800.
    gs->register_current_event_context(event("study", "2"),
                                       Dictionary{{"course", "resource/course/c1"}, {"course_cost", 200}});
    EXPECT_EQ(gs->execute_current_event_context(), GameLogic::EVENT_QUEUED);
    EXPECT_EQ(player->current_gold(), 800);

    // The prerequisite cannot hold for this player, so execution returns before the charge and
    // opens a single box that gives the reason.
    gs->register_current_event_context(event("gated", "2", {{"prerequisite", "health < 0"}}),
                                       Dictionary{{"course_cost", 200}});
    EXPECT_EQ(gs->execute_current_event_context(), GameLogic::EVENT_PREREQUISITE_FAILED);
    EXPECT_EQ(player->current_gold(), 800);
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_EQ(boxes()[0]->confirm_text, "INFO_GENERAL_REQ_NOT_STATISFIED");

    // A sleeping player is busy, so the same event that was queued above is now turned away, and
    // gold stays at 800.
    set_state("sleep");
    gs->register_current_event_context(event("study", "2"), Dictionary{{"course_cost", 200}});
    EXPECT_EQ(gs->execute_current_event_context(), GameLogic::EVENT_PLAYER_BUSY);
    EXPECT_EQ(player->current_gold(), 800);
}

TEST_F(GameSystemTest, QueuedJobEventStartsTheJob) {
    logic->set_last_update_time(100);
    String job = write_record("JobData", {{"working_time", Dictionary{{"effective", 8}}}});
    // The event names context_job_time instead of a number of hours, so its length has to come
    // from the job in the context.
    gs->register_current_event_context(event("work", "context_job_time"), Dictionary{{"job", job}});
    EXPECT_EQ(gs->execute_current_event_context(), GameLogic::EVENT_QUEUED);
    EXPECT_EQ(player->current_job()->current_job_res(), job);
}

TEST_F(GameSystemTest, SavesOnlyInsideTheMainWorld) {
    EXPECT_EQ(gs->get_save_data().get("current_companion"), Variant(""));
    // SetUp named the scene World. Under another name the save data is an empty dictionary, not
    // one with empty fields.
    world->set_name("Elsewhere");
    EXPECT_TRUE(gs->get_save_data().empty());
}

TEST_F(GameSystemTest, DeathBoxCanOnlyBeConfirmed) {
    // All needs start at zero, so passing time wears the player down. The loop stops at death and
    // is capped at 30 passes, so a player who never dies fails the assertion instead of hanging
    // the test.
    player->character_status()->restore(0, 0, 0, 0, 0);
    for (int i = 0; i < 30 && !player->is_player_dead; ++i) player->character_consume_time(3, false);
    ASSERT_TRUE(player->is_player_dead);
    EXPECT_EQ(player->character_sm()->get_current_state()->get_name(), "die");
    auto shown = boxes();
    // boxes() lists the newest last: the warning came first, then the death box, which offers no
    // way to deny.
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0]->confirm_text, "INFO_PLAYER_IS_DYING");
    EXPECT_EQ(shown[1]->confirm_text, "INFO_PLAYER_IS_DEAD");
    EXPECT_FALSE(shown[1]->is_deny_visible());
}

}  // namespace
