/*
 * Runs the buff modules tied to activities such as crafting, fishing, eating, quizzes and travel,
 * and checks what each leaves in the context, the player or the world. The crafting and fishing
 * tables hand a Dictionary straight to apply_event, which reads the step from its timeline key and
 * changes the other keys in place. Most of the remaining tests hang a module on a slot of a
 * BuffData, add it through the BuffHandler and then fire that slot, so stacking and removal are
 * covered too. They share the player, the game system, the logic world and the toasts of the
 * SimWorld fixture, so tests that loop over cases reset that state or count from a value taken
 * beforehand.
 */
#include <gtest/gtest.h>

#include "engine/core/random.h"
#include "game/careers/travel/waybill_panel.h"
#include "game/characters/character_status.h"
#include "game/characters/course_progress.h"
#include "game/characters/current_job.h"
#include "game/characters/job_progress.h"
#include "game/items/buff_hook_table.h"
#include "game/items/buff_modules/add_knowledge_point_on_answer_wrong_module.h"
#include "game/items/buff_modules/carry_waybill_module.h"
#include "game/items/buff_modules/crafting_module.h"
#include "game/items/buff_modules/extra_question_on_wrong_module.h"
#include "game/items/buff_modules/fishing_module.h"
#include "game/items/buff_modules/food_use_module.h"
#include "game/items/buff_modules/inspire_chance_modifier_module.h"
#include "game/items/buff_modules/inspire_remove_module.h"
#include "game/items/buff_modules/trigger_answer_question_module.h"
#include "game/items/buff_modules/unified_effect_module.h"
#include "game/simulation/game_logic_world.h"
#include "game/simulation/services/toast_manager.h"
#include "game/simulation/timers/update_time_data.h"

#include "buff_test_support.h"

namespace {

// Fixture for modules that need a live world. The usual path is buff_with to place a module in a
// slot, start to add the buff, then an event on that slot.
class ActivityModuleTest : public SimWorld {
protected:
    BuffHandler* buffs() const { return BuffHandler::get(); }
    // Returns what the handler holds under the id, not the BuffInfo just made. Adding the same id
    // again raises the stack of the buff already there, so the two can differ.
    Ref<BuffInfo> start(const Ref<BuffData>& data) {
        buffs()->add_buff(BuffInfo::make(data));
        return buffs()->find_buff(data->id);
    }
    // The slot's table row holds a pointer to the BuffData member for that slot, so one helper
    // fills whichever slot is asked for. The ->* operator needs the raw pointer, hence ptr().
    Ref<BuffData> buff_with(const char* id, BuffSlot slot, const Ref<BaseBuffModule>& m) {
        Ref<BuffData> d = make_buff(id);
        d.ptr()->*BuffHookTable::row(slot).member = m;
        return d;
    }
    // Installs a fresh job whose context holds just these perks, so nothing from an earlier job
    // can leak into the case.
    void give_job(const Dictionary& perks) {
        Ref<JobData> job = Ref<JobData>::make();
        job->job_context = perks;
        player->current_job()->current_job_data = job;
    }
};

// The three numbers configure the module, in is the context before the step and out is the entire
// context expected after it.
struct CraftCase {
    const char* name;
    double speed, success, consume;
    Dictionary in, out;
};

class CraftingModuleContexts : public ::testing::TestWithParam<CraftCase> {};

// The context is deep-copied because apply_event writes into it and the parameter is const and
// shared. The comparison covers the whole dictionary, so a key added or changed by mistake fails
// as well. No step in the table needs the owning buff, so null is passed; the step that takes a
// stack is tested with real buffs further down.
TEST_P(CraftingModuleContexts, ChangesTheKeysOfItsStep) {
    const CraftCase& c = GetParam();
    Ref<CraftingModule> m = Ref<CraftingModule>::make();
    m->speed_improvement_rate = c.speed;
    m->success_rate_modifier = c.success;
    m->material_consume_on_fail_rate = c.consume;
    Dictionary ctx = c.in.duplicate(true);
    m->apply_event(nullptr, ctx);
    EXPECT_EQ(ctx, c.out);
}

using T = CraftingModule;
// Speed cuts the duration by its share: 60 at 0.5 gives 30, and at 1.0 gives 0. On the success
// check the modifier is added, 0.3 + 0.2 = 0.5, while the consume rate acts as a cap: 0.8 stays
// under a cap of 1.0 but drops to 0.5 under a cap of 0.5. Without a timeline key, or at the
// validate step, the duration stays at 60 even with every rate set. The case names become test
// name suffixes, so they must be unique and made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Steps, CraftingModuleContexts,
    ::testing::Values(CraftCase{"no_timeline", 0.5, 0.5, 0.5, {{"duration", 60.0}}, {{"duration", 60.0}}},
                      CraftCase{"before",
                                0.5,
                                0,
                                1,
                                {{"crafting_timeline", T::BeforeCrafting}, {"duration", 60.0}},
                                {{"crafting_timeline", T::BeforeCrafting}, {"duration", 30.0}}},
                      CraftCase{"before_at_once",
                                1.0,
                                0,
                                1,
                                {{"crafting_timeline", T::BeforeCrafting}, {"duration", 60.0}},
                                {{"crafting_timeline", T::BeforeCrafting}, {"duration", 0.0}}},
                      CraftCase{"success_default_cap",
                                0,
                                0.2,
                                1.0,
                                {{"crafting_timeline", T::OnCraftingSuccessCheck},
                                 {"success_rate_modifier", 0.3},
                                 {"material_consume_on_fail_rate", 0.8}},
                                {{"crafting_timeline", T::OnCraftingSuccessCheck},
                                 {"success_rate_modifier", 0.5},
                                 {"material_consume_on_fail_rate", 0.8}}},
                      CraftCase{"success_lower_cap",
                                0,
                                0,
                                0.5,
                                {{"crafting_timeline", T::OnCraftingSuccessCheck},
                                 {"success_rate_modifier", 0.0},
                                 {"material_consume_on_fail_rate", 0.8}},
                                {{"crafting_timeline", T::OnCraftingSuccessCheck},
                                 {"success_rate_modifier", 0.0},
                                 {"material_consume_on_fail_rate", 0.5}}},
                      CraftCase{"validate",
                                0.5,
                                0.5,
                                0.5,
                                {{"crafting_timeline", T::OnCraftingValidate}, {"duration", 60.0}},
                                {{"crafting_timeline", T::OnCraftingValidate}, {"duration", 60.0}}}),
    [](const auto& info) { return String(info.param.name); });

// Both buffs share one module object, so the module itself cannot tell them apart; the stack taken
// at the end has to come from the buff it was fired for.
TEST_F(ActivityModuleTest, CraftingBuffsCompoundAndEndAfterACraft) {
    Ref<CraftingModule> half = Ref<CraftingModule>::make();
    half->speed_improvement_rate = 0.5;
    Ref<BuffData> a = buff_with("A", BuffSlot::before_crafting, half);
    a->max_stack = 2;
    // With Reduce a removal takes one stack and leaves the rest, so A goes from 2 to 1 while the
    // single-stack B disappears.
    a->buff_remove_stack_update = BuffDesign::Reduce;
    start(a);
    start(a);
    start(buff_with("B", BuffSlot::before_crafting, half));
    Dictionary ctx{{"crafting_timeline", T::BeforeCrafting}, {"duration", 60.0}};
    buffs()->fire_event(BuffSlot::before_crafting, ctx);
    // Each buff halves the time once, 60 to 30 to 15. The two stacks of A do not count twice,
    // which would give 7.5.
    EXPECT_DOUBLE_EQ(ctx.get("duration").to_float(), 15.0);
    // After the craft, each module takes one stack of its own buff.
    Dictionary done{{"crafting_timeline", T::CraftingComplete}};
    // Completion arrives through the same before_crafting slot; the timeline value alone tells the
    // module that the craft is over.
    buffs()->fire_event(BuffSlot::before_crafting, done);
    ASSERT_TRUE(buffs()->find_buff("A").is_valid());
    EXPECT_EQ(buffs()->find_buff("A")->cur_stack, 1);
    EXPECT_TRUE(buffs()->find_buff("B").is_null());
}

// Module properties are given by name, so a case lists only what it sets and the others keep their
// defaults.
struct FishCase {
    const char* name;
    Dictionary module;  // configured properties
    Dictionary in, out;
};

class FishingModuleContexts : public ::testing::TestWithParam<FishCase> {};

TEST_P(FishingModuleContexts, ChangesTheKeysOfItsStep) {
    const FishCase& c = GetParam();
    Ref<FishingModule> m = Ref<FishingModule>::make();
    for (const auto& [key, value] : c.module) m->set(key.to_string(), value);
    Dictionary ctx = c.in.duplicate(true);
    m->apply_event(nullptr, ctx);
    // The loop below reads just the expected keys, so the key lists are compared first to catch
    // one that was added or lost. The values are then compared with a small tolerance, because
    // results such as 2.0 / 3.0 are not exact in floating point.
    ASSERT_EQ(ctx.keys(), c.out.keys());
    for (const auto& [key, value] : c.out)
        EXPECT_NEAR(ctx.get(key).to_float(), value.to_float(), 1e-12) << key.to_string();
}

using F = FishingModule;
// In qte the success step grows by half, 2.2 to 3.3, and the end step falls from 1.0 to two
// thirds. In attempts the higher bait tier stays, 3 over 1, and the bonus adds up, 1 + 2 = 3.
// Weight shift and bite chance both reach 1.3 and are held to 1.0. Missing keys count as zero and
// are written back: a shift of -3.0 is held to -1.0, and bonus_attempts appears as 0.
INSTANTIATE_TEST_SUITE_P(
    Steps, FishingModuleContexts,
    ::testing::Values(
        FishCase{"no_timeline", {{"attempts_bonus", 2}}, {{"bonus_attempts", 0}}, {{"bonus_attempts", 0}}},
        FishCase{"qte",
                 {{"closing_time_reduction", 0.5}, {"increased_hook_time", 5.0}},
                 {{"fishing_timeline", F::BeforeStartQte},
                  {"success_progress_increase_value", 2.2},
                  {"end_progress_increase_value", 1.0}},
                 {{"fishing_timeline", F::BeforeStartQte},
                  {"success_progress_increase_value", 3.3},
                  {"end_progress_increase_value", 2.0 / 3.0}}},
        FishCase{"bite_does_nothing",
                 {{"attempts_bonus", 2}},
                 {{"fishing_timeline", F::OnFishBite}, {"bonus_attempts", 0}},
                 {{"fishing_timeline", F::OnFishBite}, {"bonus_attempts", 0}}},
        FishCase{"attempts",
                 {{"bait_tier", 1}, {"attempts_bonus", 2}, {"weight_shift", 0.5}, {"bite_chance_increase", 0.6}},
                 {{"fishing_timeline", F::OnCalculateAttempts},
                  {"bait_tier", 3},
                  {"bonus_attempts", 1},
                  {"weight_shift", 0.8},
                  {"bite_chance_increase", 0.7}},
                 {{"fishing_timeline", F::OnCalculateAttempts},
                  {"bait_tier", 3},
                  {"bonus_attempts", 3},
                  {"weight_shift", 1.0},
                  {"bite_chance_increase", 1.0}}},
        FishCase{"attempts_missing_keys",
                 {{"bait_tier", 2}, {"weight_shift", -3.0}, {"bite_chance_increase", 0.4}},
                 {{"fishing_timeline", F::OnCalculateAttempts}},
                 {{"fishing_timeline", F::OnCalculateAttempts},
                  {"bait_tier", 2},
                  {"bonus_attempts", 0},
                  {"weight_shift", -1.0},
                  {"bite_chance_increase", 0.4}}}),
    [](const auto& info) { return String(info.param.name); });

// The on_create slot runs on each add, also when the add only raises the stack. Two meals take
// hunger from 40 to 80 and emotion from 50 to 30, each add applying the plain amount and not the
// amount times the stack.
TEST_F(ActivityModuleTest, FoodRaisesNeedsOnEveryAdd) {
    CharacterStatus* status = player->character_status();
    status->restore(50, 50, 50, 40, 50);
    Ref<FoodUseModule> food = Ref<FoodUseModule>::make();
    food->hunger_raise = 20;
    food->emotion_raise = -10;
    Ref<BuffData> meal = buff_with("MEAL", BuffSlot::on_create, food);
    meal->max_stack = 3;
    start(meal);
    start(meal);
    EXPECT_DOUBLE_EQ(status->current_hunger(), 80.0);
    EXPECT_DOUBLE_EQ(status->current_emotion(), 30.0);
    start(meal);
    EXPECT_DOUBLE_EQ(status->current_hunger(), 100.0);  // held to the maximum
}

// The first part applies the module directly for each kind of job context; the second sends it
// through a real buff to see what removal does.
TEST_F(ActivityModuleTest, DrinkInspirationFollowsTheJobAndEndsAtTheDefault) {
    Ref<InspireChanceModifierModule> set = Ref<InspireChanceModifierModule>::make();
    struct Case {
        const char* name;
        bool has_job;
        Dictionary perks;
        double chance;
        int errors;
    } cases[] = {
        {"no_job", false, {}, 20.0, 0},
        {"other_perks", true, {{"health_buff", 0.1}}, 20.0, 0},
        {"whole", true, {{"drink_inspire_buff", 60}}, 60.0, 0},
        {"real", true, {{"drink_inspire_buff", 45.5}}, 45.5, 0},
        {"text", true, {{"drink_inspire_buff", "lots"}}, 20.0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Chance and job are both reset, since the previous case changed them on the same player.
        player->inspire_chance = 20.0;
        player->current_job()->current_job_data = Ref<JobData>();
        if (c.has_job) give_job(c.perks);
        // The log keeps the lines of earlier cases, so only growth since this point counts. One
        // error can add more than one line, which is why the check asks whether the count rose and
        // not by how much.
        const int before = count_lines("InspireChanceModifierModule: drink_inspire_buff");
        set->apply(nullptr);
        EXPECT_DOUBLE_EQ(player->inspire_chance, c.chance);
        // An error line reaches the console and the error channel.
        EXPECT_EQ(count_lines("InspireChanceModifierModule: drink_inspire_buff") > before, c.errors > 0);
    }
    // The drink ends: 25, not what the chance was before the drink.
    Ref<InspireRemoveModule> reset = Ref<InspireRemoveModule>::make();
    Ref<BuffData> drink = buff_with("InspireChanceModifier", BuffSlot::on_create, set);
    drink->on_remove = reset;
    give_job(Dictionary{{"drink_inspire_buff", 70}});
    // Starting from 10 keeps the three values apart: 70 while the drink lasts and 25 afterwards,
    // so a return to the old chance would be noticed.
    player->inspire_chance = 10.0;
    Ref<BuffInfo> active = start(drink);
    EXPECT_DOUBLE_EQ(player->inspire_chance, 70.0);
    buffs()->remove_buff(active);
    EXPECT_DOUBLE_EQ(player->inspire_chance, 25.0);
}

// Two modules sit on the same slot and react differently to a missing course, so their buffs are
// followed separately through three wrong answers.
TEST_F(ActivityModuleTest, WrongAnswersGiveAPointAndAnotherQuestionOnce) {
    const String course = write_record("CourseData", {{"course_name", "COURSE_MATH"}});
    const String question = write_record("DialogData", {{"type", "question"}});
    // The pool holds a single question, which makes the extra question predictable without seeding
    // the random numbers.
    player->course_progress()->course_question_pool()[course] = Array{question};
    start(buff_with("POINT", BuffSlot::on_answer_incorrect, Ref<AddKnowledgePointOnAnswerWrongModule>::make()));
    start(buff_with("AGAIN", BuffSlot::on_answer_incorrect, Ref<ExtraQuestionOnWrongModule>::make()));

    // Without a course being asked: no point, a warning, and the extra question waits.
    gs->wrong_answer_reward();
    // The point buff is used up although no point was given, while the extra question keeps its
    // buff. That is why POINT has to be added again below and AGAIN does not.
    EXPECT_TRUE(buffs()->find_buff("POINT").is_null());
    ASSERT_TRUE(buffs()->find_buff("AGAIN").is_valid());
    EXPECT_GE(count_lines("ExtraQuestionOnWrongModule: 没有当前答题课程上下文"), 1);
    EXPECT_EQ(player->course_progress()->course_progress().get(course, 0), Variant(0));

    start(buff_with("POINT", BuffSlot::on_answer_incorrect, Ref<AddKnowledgePointOnAnswerWrongModule>::make()));
    gs->current_question_course = course;
    // Emptied so that the question found afterwards must have been put there by the module.
    gs->current_question_res = "";
    gs->wrong_answer_reward();
    EXPECT_EQ(player->course_progress()->course_progress().get(course, 0), Variant(1));
    EXPECT_EQ(gs->current_question_res, question);  // asked again
    EXPECT_TRUE(buffs()->buff_list.empty());
    // Both buffs are spent by now, so another wrong answer leaves the count at 1.
    gs->wrong_answer_reward();
    EXPECT_EQ(player->course_progress()->course_progress().get(course, 0), Variant(1));
}

// The current event is the same before both calls; only the context changes. A job context leaves
// the event and the buff alone, while a course context swaps in the quiz and spends the buff.
TEST_F(ActivityModuleTest, AnswerQuestionsReplacesOnlyACourseStudy) {
    // The module finds its event by a content path, so the test writes a small record there,
    // creating the folders first.
    const String quiz_file = Paths::content_path(String(TriggerAnswerQuestionModule::ANSWER_QUESTION_EVENT) + ".json");
    FileAccess::make_dirs(quiz_file.substr(0, quiz_file.find_last_of('/')));
    ASSERT_TRUE(FileAccess::write_text(quiz_file, R"({"record_type": "EventData", "event_name": "answer_questions"})"));
    start(buff_with("QUIZ", BuffSlot::on_study, Ref<TriggerAnswerQuestionModule>::make()));
    Ref<EventData> work = event("work", "2");
    gs->current_event = work;
    gs->current_context = Dictionary{{"job", "resource/job/job1"}};
    buffs()->on_study();
    EXPECT_EQ(gs->current_event, work);
    ASSERT_TRUE(buffs()->find_buff("QUIZ").is_valid());

    gs->current_context = Dictionary{{"course", "resource/course/c1"}};
    buffs()->on_study();
    ASSERT_TRUE(gs->current_event.is_valid());
    EXPECT_EQ(gs->current_event->event_name, "answer_questions");
    EXPECT_TRUE(buffs()->find_buff("QUIZ").is_null());
}

// A pick is either empty, when the trip has no reward group, or two places long. If only one item
// qualifies, the second place is an empty string.
TEST_F(ActivityModuleTest, WaybillsOfferTwoDifferentGoodsOfTheTrip) {
    auto travel = [&](const Dictionary& group) {
        return write_record("TravelData", {{"reward", Dictionary{{"group1", group}}}});
    };
    auto entry = [](double chance) { return Dictionary{{"amount", 1}, {"chance", chance}}; };
    // The offered field counts the real goods. The "nothing" entry is not one of them, so even
    // with a chance of 90 against 10 it never takes WP1's place. In the last case the condition on
    // gold is not met by an empty context, which leaves WP1 alone.
    struct Case {
        const char* name;
        String path;
        size_t offered;
    } cases[] = {
        {"no_group", write_record("TravelData", {{"reward", Dictionary{{"gold", 5}}}}), 0},
        {"nothing_and_one", travel(Dictionary{{"nothing", entry(90)}, {"WP1", entry(10)}}), 1},
        {"three", travel(Dictionary{{"nothing", entry(50)}, {"WP1", entry(1)}, {"WP2", entry(1)}, {"WP3", entry(1)}}),
         2},
        {"conditions_on_empty_context",
         travel(Dictionary{{"WP1", entry(1)}, {"WP2", Dictionary{{"chance", 1}, {"condition", "gold > 5"}}}}), 1},
    };
    // A fixed seed makes the draws repeatable, and ten picks per case give a duplicate pair
    // several chances to appear.
    Random::seed(5);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (int i = 0; i < 10; ++i) {
            const Array picked = CarryWaybillModule::pick_waybill_items(c.path);
            ASSERT_EQ(picked.size(), c.offered == 0 ? 0u : 2u);
            if (c.offered == 2) EXPECT_NE(picked[0], picked[1]);
            if (c.offered == 1) {
                EXPECT_EQ(picked[0], Variant("WP1"));
                EXPECT_EQ(picked[1], Variant(String()));
            }
        }
    }
}

// A trip is known by the travel key. The call with a job context opens nothing and leaves the
// ticket in place, so the next call can still open the panel.
TEST_F(ActivityModuleTest, AWaybillTicketOpensThePanelAtTheEndOfATrip) {
    auto entry = [](double chance) { return Dictionary{{"amount", 1}, {"chance", chance}}; };
    const String trip = write_record(
        "TravelData", {{"reward", Dictionary{{"group1", Dictionary{{"WP1", entry(1)}, {"WP2", entry(1)}}}}}});
    start(buff_with("TICKET", BuffSlot::end_travel, Ref<CarryWaybillModule>::make()));
    buffs()->on_end_travel(Dictionary{{"job", "resource/job/job1"}});
    EXPECT_TRUE(box_parent->get_children().empty());
    buffs()->on_end_travel(Dictionary{{"travel", trip}});
    ASSERT_EQ(box_parent->get_children().size(), 1u);
    auto* panel = dynamic_cast<WaybillPanel*>(box_parent->get_children()[0]);
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->is_visible());
}

// The first four uses are of unique effects, which are remembered on the player by name, in order
// of first use. The module object is new on each call, so the memory cannot lie in the module.
TEST_F(ActivityModuleTest, UniqueEffectsAreSpentOncePerPlayer) {
    auto use = [&](int64_t type) {
        Ref<UnifiedEffectModule> m = Ref<UnifiedEffectModule>::make();
        m->effect_type = type;
        m->apply(nullptr);
    };
    using U = UnifiedEffectModule;
    use(U::GIFT_SET);
    use(U::GIFT_SET);
    use(U::GIFT_SET_PRO);
    use(U::BASKETBALL_GOLD);
    Dictionary& points = player->job_progress()->job_progress();
    // Both gift sets pay into the same entry, so the sum is 999 + 9999 = 10998. The repeated
    // GIFT_SET adds nothing.
    EXPECT_EQ(points.get(U::SELF_MEDIA_PATH), Variant(999 + 9999));
    EXPECT_EQ(points.get(U::BASKETBALL_PATH), Variant(9999));
    EXPECT_EQ(player->used_unique_effects, (Array{"UnifiedEffect_2", "UnifiedEffect_3", "UnifiedEffect_5"}));
    // Toasts can be showing or waiting their turn, so both counts are added to get the number
    // raised so far.
    EXPECT_EQ(ToastManager::get()->get_active_count() + ToastManager::get()->get_pending_count(), 1);

    // Starting at 98 brings the reputation up against its limit of 100. Both bells are accepted,
    // yet neither joins the list of used effects, which stays at three.
    player->set_current_reputation(98);
    use(U::LARGE_BELL);
    use(U::LARGE_BELL);  // not unique
    EXPECT_DOUBLE_EQ(player->current_reputation(), 100.0);
    EXPECT_EQ(player->used_unique_effects.size(), 3u);
}

TEST_F(ActivityModuleTest, RefreshEffectsFireTheirTimersAtTheNextStep) {
    for (const char* name : {"course_update_time1", "course_update_time2", "course_update_time3", "job_update_time1"}) {
        // Each timer is both added to the logic world, which then owns it as a child, and entered
        // in the dictionary under its name, where get_timer is expected to find it.
        auto* timer = new UpdateTimeData();
        timer->set_name(name);
        timer->update_time = 24.0;
        logic->add_child(timer);
        logic->update_time_dict[name] = Variant(timer);  // as the world scene's timers are found
        // The timers start at the full 24, so a forced one stands out by reading 0.
        timer->set_current_time(24.0);
    }
    Ref<UnifiedEffectModule> m = Ref<UnifiedEffectModule>::make();
    m->effect_type = UnifiedEffectModule::REFRESH_JOB_BOARD;
    m->apply(nullptr);
    EXPECT_DOUBLE_EQ(logic->get_timer("job_update_time1")->get_current_time(), 0.0);
    // The job board refresh must leave the course timers alone; the school refresh after it clears
    // all three of them.
    EXPECT_DOUBLE_EQ(logic->get_timer("course_update_time1")->get_current_time(), 24.0);
    m->effect_type = UnifiedEffectModule::REFRESH_SCHOOL_SCHEDULE;
    m->apply(nullptr);
    for (const char* name : {"course_update_time1", "course_update_time2", "course_update_time3"})
        EXPECT_DOUBLE_EQ(logic->get_timer(name)->get_current_time(), 0.0) << name;
}

// With an empty queue only a warning; with a queued event the forced pass runs it and every
// timed buff loses one removal, forever buffs stay.
TEST_F(ActivityModuleTest, SpeedPowerRunsTheQueueAndEndsTimedBuffs) {
    struct Case {
        const char* name;
        bool queued;
    } cases[] = {{"empty_queue", false}, {"full_queue", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both cases run in the same world, so buffs and queued events of the first are cleared
        // before the second.
        buffs()->clear_all_buffs();
        logic->event_queue.clear();
        Ref<BuffData> timed = make_buff("TIMED", 60.0), stacked = make_buff("STACKED", 60.0),
                      forever = make_buff("FOREVER", 60.0);
        // Three stacks with Reduce show that the pass takes a single removal from each timed buff:
        // STACKED drops from 3 to 2 where TIMED, with one stack, is gone.
        stacked->max_stack = 3;
        stacked->buff_remove_stack_update = BuffDesign::Reduce;
        forever->is_forever = true;
        start(timed);
        for (int i = 0; i < 3; ++i) start(stacked);
        start(forever);
        // Set to 5 so that the restart at 60 after losing a stack can be seen.
        buffs()->find_buff("STACKED")->duration_timer = 5.0;
        if (c.queued) {
            Ref<EventData> far = event("far", "100");
            // The event has to wait in the queue and not start at once, or the case would be no
            // different from the empty one.
            ASSERT_EQ(logic->add_event_to_list(far), GameLogic::EVENT_QUEUED);
        }
        // Toasts from the first case may still be there, so the check at the end is relative to
        // this count.
        const int toasts = ToastManager::get()->get_active_count() + ToastManager::get()->get_pending_count();
        Ref<UnifiedEffectModule> m = Ref<UnifiedEffectModule>::make();
        m->effect_type = UnifiedEffectModule::SPEED_POWER;
        // The effect runs inside this call, from on_create, while its own buff is still being
        // added.
        start(buff_with("SPEED", BuffSlot::on_create, m));
        if (c.queued) {
            EXPECT_TRUE(logic->event_queue.empty());
            EXPECT_TRUE(buffs()->find_buff("TIMED").is_null());
            ASSERT_TRUE(buffs()->find_buff("STACKED").is_valid());
            EXPECT_EQ(buffs()->find_buff("STACKED")->cur_stack, 2);
            EXPECT_DOUBLE_EQ(buffs()->find_buff("STACKED")->duration_timer, 60.0);
            // Its own buff was not yet active: it stays.
            EXPECT_TRUE(buffs()->find_buff("SPEED").is_valid());
        } else {
            // With nothing queued the pass does not happen, so the timed buffs keep their stacks.
            EXPECT_TRUE(buffs()->find_buff("TIMED").is_valid());
            EXPECT_EQ(buffs()->find_buff("STACKED")->cur_stack, 3);
        }
        EXPECT_TRUE(buffs()->find_buff("FOREVER").is_valid());
        // One toast either way: the warning, or the success after the removal.
        EXPECT_EQ(ToastManager::get()->get_active_count() + ToastManager::get()->get_pending_count(), toasts + 1);
    }
}

}  // namespace
