/*
 * Checks how buff modules change an event's duration, rewards, child weight, status rates and
 * incident chance, and when a buff ends. The fixture writes job, course and travel records to
 * disk, and tests pass their paths to the modules, which decide from kind, name or type whether
 * they act. Durations, rewards and weights are tested by calling a module directly with a null
 * first argument. Event counts, status rates and expiry go through the BuffHandler singleton,
 * where the effects of several buffs meet. The table rows pin the formulas together with their
 * bounds.
 */
#include <gtest/gtest.h>

#include "engine/core/file_access.h"
#include "engine/core/json.h"
#include "engine/core/random.h"
#include "engine/core/translation.h"
#include "game/items/buff_modules/attribute_impact_module.h"
#include "game/items/buff_modules/event_chance_boost_module.h"
#include "game/items/buff_modules/event_effect_module.h"
#include "game/items/buff_modules/event_expire_on_tick_module.h"
#include "game/items/buff_modules/incident_chance_module.h"
#include "game/items/buff_modules/multi_event_trigger_module.h"
#include "game/items/buff_modules/salary_bonus_module.h"
#include "game/items/buff_modules/state_gain_module.h"
#include "game/items/buff_modules/study_boost_module.h"
#include "game/items/buff_modules/travel_event_filter_module.h"
#include "game/items/buff_modules/travel_time_boost_module.h"
#include "game/items/buff_modules/work_speed_boost_module.h"
#include "game/simulation/game_logic_world.h"

#include "buff_test_support.h"
#include "tests/game/content_files.h"

namespace {

// The world of game logic with a job, a course and a travel record of each kind on disk.
class BuffModuleTest : public SimWorld {
protected:
    // The base class sets up its world first, then the records are written anew for each test. The
    // common job pays 75 at level1, the figure the salary test works from, while the professional
    // job has no salary table.
    void SetUp() override {
        SimWorld::SetUp();
        job = record("JobData",
                     {{"job_name", "JOB_BARISTA"}, {"type", "普通工作"}, {"level_salary", Dictionary{{"level1", 75}}}});
        pro_job = record("JobData", {{"job_name", "JOB_LAWYER"}, {"type", "专业工作"}});
        course = record("CourseData", {{"course_name", "大学数学"}, {"type", "基础课程"}});
        pro_course = record("CourseData", {{"course_name", "COURSE_PAINTING_OIL"}, {"type", "专业课程"}});
        travel = record("TravelData", {{"travel_name", "TRAVEL_SEA"}, {"type", "海岛"}});
    }

    // A record whose class is named under record_type, so its own "type" field loads.
    String record(const String& cls, const Dictionary& fields) {
        // The counter is static, so it runs on from test to test and no path is written twice in
        // one run of the program.
        static int n = 0;
        return write_content_record("resource/buff_test/r" + std::to_string(++n), cls, fields);
    }

    // The handler works on the very definition passed in, not on a copy: the expiry test sees
    // is_forever change on the object it gave to this method.
    Ref<BuffInfo> start(const Ref<BuffData>& data) {
        Ref<BuffInfo> info = BuffInfo::make(data);
        BuffHandler::get()->add_buff(info);
        return info;
    }

    String job, pro_job, course, pro_course, travel;
};

struct EffectTimeCase {
    // Becomes part of the test's name, so it has to be unique within its table and may hold only
    // characters that GoogleTest accepts there.
    const char* name;
    Array event_filter;
    // Compared with the name in the job or course record; an empty text sets no condition. It
    // plays no part for travel.
    const char* name_filter;
    double flat, percent;
    const char* kind;
    int record;  // 0 job, 1 course, 2 travel, 3 a path that loads nothing
    double base, expected;
};

// The fixture is already a GoogleTest class, so the parameter comes in through WithParamInterface;
// TestWithParam would bring in a second Test base.
class EventEffectTimeTest : public BuffModuleTest, public ::testing::WithParamInterface<EffectTimeCase> {};

TEST_P(EventEffectTimeTest, ChangesMatchingDurations) {
    const EffectTimeCase& c = GetParam();
    Ref<EventEffectModule> m = Ref<EventEffectModule>::make();
    m->event_filter = c.event_filter;
    m->name_filter = c.name_filter;
    m->time_modifier_flat = c.flat;
    m->time_modifier_percent = c.percent;
    // The table is built before SetUp has written the records, so a row can't hold a path. It
    // holds an index, which is turned into a path here.
    const String paths[] = {job, course, travel, "resource/none"};
    EXPECT_DOUBLE_EQ(m->apply_time_modifier(nullptr, c.kind, paths[c.record], c.base), c.expected);
}

// FlatThenPercent shows the order: (2 + 2) * 1.5 = 6, where percent first would give 5. A change
// of -100 percent takes 4 to 0, which the lower bound lifts to 1. An event of another kind keeps
// its 0.5, so the bound belongs to the change and not to every call. When the record can't be
// loaded the name filter is passed over and the kind alone decides: 2 * 2 = 4.
INSTANTIATE_TEST_SUITE_P(
    Cases, EventEffectTimeTest,
    ::testing::Values(EffectTimeCase{"EmptyFilterActsOnAll", Array(), "", 0, -100, "job", 0, 4.0, 1.0},
                      EffectTimeCase{"FlatThenPercent", Array{"job"}, "", 2, 50, "job", 0, 2.0, 6.0},
                      EffectTimeCase{"OtherKindUnchangedWithoutBound", Array{"course"}, "", 0, -90, "job", 0, 0.5, 0.5},
                      EffectTimeCase{"NameMatches", Array{"job"}, "JOB_BARISTA", 0, 50, "job", 0, 2.0, 3.0},
                      EffectTimeCase{"NameDiffers", Array{"job"}, "JOB_LAWYER", 0, 50, "job", 0, 2.0, 2.0},
                      EffectTimeCase{"CourseName", Array{"course"}, "大学数学", -1, 0, "course", 1, 3.0, 2.0},
                      EffectTimeCase{"NameIgnoredForTravel", Array{"travel"}, "ANY", 0, -50, "travel", 2, 4.0, 2.0},
                      EffectTimeCase{"RecordMissingMatchesByKind", Array{"job"}, "JOB_X", 0, 100, "job", 3, 2.0, 4.0}),
    [](const auto& info) { return String(info.param.name); });

TEST_F(BuffModuleTest, EventEffectExtraRewardAddsToWhatIsThere) {
    Ref<EventEffectModule> m = Ref<EventEffectModule>::make();
    m->extra_rewards = Dictionary{{"gold", 10}, {"WP104", 1}};
    // empty filter: also events of no kind
    Dictionary r = m->apply_extra_reward(nullptr, "", "", Dictionary{{"gold", 5}});
    // Amounts for a key already there are added, 5 + 10 = 15, and a new key is simply entered.
    EXPECT_EQ(r, (Dictionary{{"gold", 15}, {"WP104", 1}}));
    m->event_filter = Array{"travel"};
    EXPECT_TRUE(m->apply_extra_reward(nullptr, "job", job, Dictionary()).empty());
    // The filter is emptied again so that the zero chance alone can keep the reward out in the
    // last check.
    m->event_filter = Array();
    m->reward_chance = 0.0;
    Random::seed(7);
    EXPECT_TRUE(m->apply_extra_reward(nullptr, "job", job, Dictionary()).empty());
}

// The module finds the salary through the job path in the context, the last argument, and adds its
// share as gold beside the fixed extra rewards.
TEST_F(BuffModuleTest, SalaryBonusPaysAShareOfTheNormalSalary) {
    Ref<SalaryBonusModule> m = Ref<SalaryBonusModule>::make();
    m->salary_multiplier = 0.5;
    m->extra_rewards = Dictionary{{"emotion", 2}};
    Dictionary with_job = m->apply_extra_reward(nullptr, "job", job, Dictionary(), Dictionary{{"job", job}});
    // Half of 75 is 37.5, and the fraction is dropped.
    EXPECT_EQ(with_job, (Dictionary{{"gold", 37}, {"emotion", 2}}));
    Dictionary without = m->apply_extra_reward(nullptr, "course", course, Dictionary(), Dictionary{{"course", course}});
    // Without a job in the context there is no gold entry at all, not one of zero, since the whole
    // dictionary is compared. The fixed reward is still paid.
    EXPECT_EQ(without, (Dictionary{{"emotion", 2}}));
    // It still changes durations as an event effect.
    m->time_modifier_percent = -50;
    EXPECT_DOUBLE_EQ(m->apply_time_modifier(nullptr, "job", job, 4.0), 2.0);
}

// One row for StudyBoostModule. The rates are percentages that are added together, and the result
// is 10 * (1 - total / 100).
struct SpeedCase {
    const char* name;
    double global;
    // Keys are course names or parts of them. An exact match is looked for first, then the first
    // key contained in the name; one entry at most adds to the global rate.
    Dictionary rates;
    bool university_only;
    int record;       // 0 course 大学数学, 1 course COURSE_PAINTING_OIL, 2 a job record
    double expected;  // from 10 hours
};

class StudyBoostTest : public BuffModuleTest, public ::testing::WithParamInterface<SpeedCase> {};

TEST_P(StudyBoostTest, ShortensCoursesByTheirRates) {
    const SpeedCase& c = GetParam();
    Ref<StudyBoostModule> m = Ref<StudyBoostModule>::make();
    m->global_boost_rate = c.global;
    m->subject_boost_rates = c.rates;
    m->university_courses_only = c.university_only;
    const String paths[] = {course, pro_course, job};
    // The factors are binary fractions that can't all be exact, such as 1 - 1.1, so a small
    // tolerance replaces the exact comparison.
    EXPECT_NEAR(m->apply_time_modifier(nullptr, "course", paths[c.record], 10.0), c.expected, 1e-9);
}

// This module has no lower bound: 60 + 50 = 110 percent turns 10 hours into -1. With PAINTING at
// 10 and the full name at 30, only the exact 30 counts, giving 7. With OIL at 10 listed before
// PAINTING at 30, only the 10 counts, giving 9. The last row passes the kind "course" with a job's
// path and gets its 10 hours back, so the record has to be a course too.
INSTANTIATE_TEST_SUITE_P(
    Cases, StudyBoostTest,
    ::testing::Values(SpeedCase{"Global", 20, Dictionary(), false, 0, 8.0},
                      SpeedCase{"GlobalPlusExactGoesNegative", 60, Dictionary{{"大学数学", 50}}, false, 0, -1.0},
                      SpeedCase{"ExactKeyWinsOverContained", 0,
                                Dictionary{{"PAINTING", 10}, {"COURSE_PAINTING_OIL", 30}}, false, 1, 7.0},
                      SpeedCase{"FirstContainedKeyOnly", 0, Dictionary{{"OIL", 10}, {"PAINTING", 30}}, false, 1, 9.0},
                      SpeedCase{"UniversityOnlySkipsOthers", 50, Dictionary(), true, 1, 10.0},
                      SpeedCase{"UniversityOnlyActsOnUniversity", 50, Dictionary(), true, 0, 5.0},
                      SpeedCase{"ZeroTotalUnchanged", 0, Dictionary{{"OTHER", 40}}, false, 1, 10.0},
                      SpeedCase{"NotACourseUnchanged", 50, Dictionary(), false, 2, 10.0}),
    [](const auto& info) { return String(info.param.name); });

// Content names courses by translation key; the rules match the authored ("zh") name, whatever
// the player's locale.
TEST_F(BuffModuleTest, StudyBoostMatchesTheAuthoredNameOfAKeyedCourse) {
    TranslationServer* ts = TranslationServer::get();
    ASSERT_TRUE(ts->load_csv_text("key,zh,en\nCOURSE_TEST_PHYSICS,大学物理,College Physics\n"));
    // Under this locale the player reads "College Physics", which doesn't contain the key used
    // below. The match can succeed only through the zh text.
    ts->set_locale("en");
    const String keyed = record("CourseData", {{"course_name", "COURSE_TEST_PHYSICS"}, {"type", "基础课程"}});
    Ref<StudyBoostModule> m = Ref<StudyBoostModule>::make();
    m->university_courses_only = true;
    m->subject_boost_rates = Dictionary{{"大学", 50}};
    EXPECT_DOUBLE_EQ(m->apply_time_modifier(nullptr, "course", keyed, 10.0), 5.0);
    // The translation server is shared, so the locale is put back for later tests. The check above
    // is an EXPECT, which lets this line run even when it fails.
    ts->set_locale("zh");
}

// Both modules take percentages off the duration, and a type filter that doesn't match the record
// gives the duration back unchanged.
TEST_F(BuffModuleTest, WorkAndTravelSpeedFollowTheirFilters) {
    Ref<WorkSpeedBoostModule> work = Ref<WorkSpeedBoostModule>::make();
    work->global_boost_rate = 25;
    work->job_boost_rates = Dictionary{{"BARISTA", 25}};
    // BARISTA is part of JOB_BARISTA, so both rates count: 25 + 25 = 50 percent off 8 hours.
    EXPECT_DOUBLE_EQ(work->apply_time_modifier(nullptr, "job", job, 8.0), 4.0);
    work->job_type_filter = Array{"专业工作"};
    EXPECT_DOUBLE_EQ(work->apply_time_modifier(nullptr, "job", job, 8.0), 8.0);
    // The lawyer's type passes the filter, but its name doesn't contain BARISTA, so the global 25
    // percent is all it gets: 8 * 0.75 = 6.
    EXPECT_DOUBLE_EQ(work->apply_time_modifier(nullptr, "job", pro_job, 8.0), 6.0);
    // The kind says job but the record is a course, so nothing changes.
    EXPECT_DOUBLE_EQ(work->apply_time_modifier(nullptr, "job", course, 8.0), 8.0);

    Ref<TravelTimeBoostModule> trip = Ref<TravelTimeBoostModule>::make();
    EXPECT_DOUBLE_EQ(trip->apply_time_modifier(nullptr, "travel", travel, 4.0), 4.0);
    trip->global_time_rate = 200;
    // 4 * (1 - 2) would be -4; unlike the study module, this one stops at 1.
    EXPECT_DOUBLE_EQ(trip->apply_time_modifier(nullptr, "travel", travel, 4.0), 1.0);
    trip->global_time_rate = -50;
    // A negative rate lengthens the trip: 4 * 1.5 = 6.
    EXPECT_DOUBLE_EQ(trip->apply_time_modifier(nullptr, "travel", travel, 4.0), 6.0);
    trip->travel_type_filter = Array{"山区"};
    EXPECT_DOUBLE_EQ(trip->apply_time_modifier(nullptr, "travel", travel, 4.0), 4.0);
}

// One row for EventChanceBoostModule, which rewrites the chance of an event it knows by name.
struct ChanceCase {
    const char* name;
    Array filter;
    // The percent is a fraction here, 0.5 for half, not 50 as in the duration modules.
    double flat, percent;
    // An expression over the values in event_context, where emotion is 80; an empty one always
    // holds.
    const char* condition;
    double chance, expected;
};

class EventChanceBoostTest : public BuffModuleTest, public ::testing::WithParamInterface<ChanceCase> {};

TEST_P(EventChanceBoostTest, ChangesTheWeightOfNamedChildren) {
    const ChanceCase& c = GetParam();
    Ref<EventChanceBoostModule> m = Ref<EventChanceBoostModule>::make();
    m->event_tags_filter = c.filter;
    m->chance_boost_flat = c.flat;
    m->chance_boost_percent = c.percent;
    m->trigger_condition = c.condition;
    Dictionary ctx{{"event_name", "fish_big"},
                   {"event_type", "fishing"},
                   {"event_chance", c.chance},
                   {"event_context", Dictionary{{"emotion", 80}}},
                   {"event_tags", Dictionary{{"fish_big", true}}}};
    // The module writes its result back into ctx, so the new chance is read from the same
    // dictionary afterwards.
    m->apply_event(nullptr, ctx);
    EXPECT_DOUBLE_EQ(ctx.get("event_chance").to_float(), c.expected);
}

// Both changes start from the original chance: 40 + 10 + 40 * 0.5 = 60, where applying them in
// turn would give 75. An empty filter means no event here, the opposite of the event effect
// module. A filter naming the type "fishing" doesn't match either. A drop of 100 from 40 stops at
// 0.
INSTANTIATE_TEST_SUITE_P(
    Cases, EventChanceBoostTest,
    ::testing::Values(ChanceCase{"PercentOfTheUnchangedChance", Array{"fish_big"}, 10, 0.5, "", 40, 60},
                      ChanceCase{"FlatOnly", Array{"fish_big"}, 10, 0, "", 40, 50},
                      ChanceCase{"EmptyFilterNeverActs", Array(), 10, 0, "", 40, 40},
                      ChanceCase{"TagsAreNotNames", Array{"fishing"}, 10, 0, "", 40, 40},
                      ChanceCase{"NeverBelowZero", Array{"fish_big"}, -100, 0, "", 40, 0},
                      ChanceCase{"ConditionHolds", Array{"fish_big"}, 5, 0, "emotion > 50", 40, 45},
                      ChanceCase{"ConditionFails", Array{"fish_big"}, 5, 0, "emotion > 90", 40, 40}),
    [](const auto& info) { return String(info.param.name); });

TEST_F(BuffModuleTest, ExtraEventCountsAddUpOverBuffs) {
    for (const char* id : {"a", "b"}) {
        Ref<BuffData> d = make_buff(id);
        Ref<MultiEventTriggerModule> m = Ref<MultiEventTriggerModule>::make();
        m->extra_event_count = 2;
        d->on_multi_event_trigger = m;
        start(d);
    }
    Ref<BuffData> filtered = make_buff("c");
    Ref<MultiEventTriggerModule> only_travel = Ref<MultiEventTriggerModule>::make();
    // The count is left at its default, which the travel check below shows to be 1: 2 + 2 + 1 = 5.
    // For work this buff is filtered out and 4 remain.
    only_travel->event_type_filter = Array{"travel"};
    filtered->on_multi_event_trigger = only_travel;
    start(filtered);
    EXPECT_EQ(BuffHandler::get()->extra_event_count("work", "shift"), 4);
    EXPECT_EQ(BuffHandler::get()->extra_event_count("travel", "trip"), 5);
}

TEST_F(BuffModuleTest, StatusRatesSetByImpactAndAddedByGain) {
    // Builds a module with two adjustments: health on basic courses at the given rate, and sleep
    // on common work at a fixed -0.5.
    auto impact = [](double modifier) {
        Ref<AttributeImpactModule> m = Ref<AttributeImpactModule>::make();
        m->adjustments = Array{Dictionary{{"activity", int64_t(AttributeImpactModule::BasicCourses)},
                                          {"attribute", int64_t(AttributeImpactModule::HEALTH)},
                                          {"modifier", modifier}},
                               Dictionary{{"activity", int64_t(AttributeImpactModule::CommonWork)},
                                          {"attribute", int64_t(AttributeImpactModule::SLEEP)},
                                          {"modifier", -0.5}}};
        return m;
    };
    Ref<BuffData> first = make_buff("first", 60, 9), second = make_buff("second", 60, 8),
                  gain = make_buff("gain", 60, 7);
    first->before_event = impact(0.3);
    second->before_event = impact(0.6);
    Ref<StateGainModule> g = Ref<StateGainModule>::make();
    g->health_increase_rate = 0.1;
    g->hunger_increase_rate = -0.2;
    gain->before_event = g;
    for (const auto& d : {first, second, gain}) start(d);

    // a job event whose context also holds a course counts as a course
    Dictionary rates = BuffHandler::get()->event_status_rates(Dictionary{{"course", course}, {"job", job}});
    // An impact sets the rate and a gain adds to it: 0.3 is replaced by 0.6, then 0.1 is added.
    // The order matters, because a gain applied before the last impact would be overwritten.
    EXPECT_DOUBLE_EQ(rates.get("health_increase_rate").to_float(), 0.7);
    // The context's job would bring -0.5 if it counted as common work, so zero shows that the
    // course took precedence.
    EXPECT_DOUBLE_EQ(rates.get("sleep_increase_rate").to_float(), 0.0);
    EXPECT_DOUBLE_EQ(rates.get("hunger_increase_rate").to_float(), -0.2);
    Dictionary work = BuffHandler::get()->event_status_rates(Dictionary{{"job", job}});
    // Both impact buffs carry this adjustment, yet the result is -0.5 and not -1.0, since the
    // second sets the same value again.
    EXPECT_DOUBLE_EQ(work.get("sleep_increase_rate").to_float(), -0.5);
    EXPECT_DOUBLE_EQ(work.get("health_increase_rate").to_float(), 0.1);
    // a professional course matches no adjustment
    Dictionary other = BuffHandler::get()->event_status_rates(Dictionary{{"course", pro_course}});
    EXPECT_DOUBLE_EQ(other.get("health_increase_rate").to_float(), 0.1);
}

TEST_F(BuffModuleTest, ExpireOnTickFollowsTheNextQueuedEvent) {
    // One module object serves all the buffs in this test, so what it works out for one must not
    // carry over to another.
    Ref<EventExpireOnTickModule> shared = Ref<EventExpireOnTickModule>::make();
    auto activity_buff = [&](const char* id, bool end_travel) {
        Ref<BuffData> d = make_buff(id, 10.0);
        d->tick_time = 1.0;
        // A buff that lasts forever has no running timer. The module has to clear this flag before
        // the time it sets can run down.
        d->is_forever = true;
        d->on_tick = shared;
        if (end_travel) d->end_travel = Ref<BaseBuffModule>::make();
        return d;
    };
    Ref<BuffData> plain = activity_buff("plain", false), trip = activity_buff("trip", true);
    start(plain);
    start(trip);
    logic->set_last_update_time(100);
    Ref<EventData> next = event("next", "0");
    next->execute_time = 250;
    logic->event_queue.push_back(next);
    BuffHandler::get()->step(0.016);
    EXPECT_FALSE(plain->is_forever);
    // The next event lies 250 - 100 = 150 ahead, which replaces the original 10. The module acts
    // in the first step, well before a full tick_time has passed, and the same step then takes off
    // its own 0.016.
    EXPECT_DOUBLE_EQ(BuffHandler::get()->find_buff("plain")->duration_timer, 150.0 - 0.016);
    // A buff with an end_travel module gets 1 more, so it is still running when the queued event
    // comes due.
    EXPECT_DOUBLE_EQ(BuffHandler::get()->find_buff("trip")->duration_timer, 151.0 - 0.016);

    // With nothing queued the timer runs down: a fresh buff ends ten seconds after it came.
    logic->event_queue.clear();
    BuffHandler::get()->clear_all_buffs();
    Ref<BuffData> alone = make_buff("alone", 10.0);
    alone->tick_time = 1.0;
    alone->on_tick = shared;
    start(alone);
    double t = 0;
    // The limit of 20 keeps the loop from running on if the buff never ends. Steps of 0.5 are
    // exact in binary, so the sum can be compared with 10.0 directly.
    while (BuffHandler::get()->find_buff("alone").is_valid() && t < 20) {
        BuffHandler::get()->step(0.5);
        t += 0.5;
    }
    EXPECT_DOUBLE_EQ(t, 10.0);
}

TEST_F(BuffModuleTest, IncidentChanceReadsTheCarriedDefinitions) {
    // Makes a definition that is never started; the chance is worked out from the array of
    // definitions alone.
    auto carrying = [](double bonus, Array filter) {
        Ref<BuffData> d = make_buff("help");
        Ref<IncidentChanceModule> m = Ref<IncidentChanceModule>::make();
        m->success_chance_bonus = bonus;
        m->incident_type_filter = filter;
        d->on_incident_chance = m;
        return d;
    };
    EXPECT_DOUBLE_EQ(BuffHandler::incident_success_chance(Array{carrying(30, Array())}, 80, "", "3"), 100.0);
    EXPECT_DOUBLE_EQ(BuffHandler::incident_success_chance(Array{carrying(30, Array{"4"})}, 50, "", "3"), 50.0);
    // The bounds apply after each buff, not once at the end: 20 - 30 is raised to 0, then 10 is
    // added. A single bound on the sum would give 0.
    EXPECT_DOUBLE_EQ(
        BuffHandler::incident_success_chance(Array{carrying(-30, Array{"3"}), carrying(10, Array())}, 20, "", "3"),
        10.0);
    EXPECT_TRUE(BuffHandler::get()->buff_list.empty());  // nothing was started
}

}  // namespace
