/*
 * Drives the game logic through a small world and reads the outcome from the event queue, the log
 * lines and the player. An added event is due at the clock plus 15 units per hour, a later pass
 * runs what is due, and running an event may queue children that take over its context. Many tests
 * first set the clock above 1, because a 0-hour event otherwise runs inside the call that adds it.
 * Tests that need a fixed draw replace the static GameLogic::random_range. Buffs, end states and
 * saving are checked on the same queue and player.
 */
#include "engine/core/marshalls.h"
#include "game/houses/shop_loader.h"
#include "game/simulation/timers/update_time_data.h"

#include "game_logic_world.h"

namespace {

// Both helpers push straight into event_queue, so their events skip the prerequisite check, the
// context filling and the due time that add_event_to_list works out.
class GameLogicTest : public SimWorld {
protected:
    // Puts the player in a probe state and queues a far-off event whose time left reveals the
    // time of each due pass.
    StepProbeState* probe_steps() {
        auto* probe = new StepProbeState();
        probe->set_name("probe");
        player->character_sm()->add_child(probe);
        player->character_sm()->init();
        player->character_sm()->change_state("probe");
        Ref<EventData> far = event("far", "0");
        // Out of reach of the clocks used in the tick tests, so the event stays queued, and 1e7
        // minus its time left gives the clock of a pass: 9995400 left means a pass at 4600.
        far->execute_time = 1e7;
        logic->event_queue.push_back(far);
        return probe;
    }
    Ref<EventData> due_at(const String& name, double t, const Dictionary& extra = {}) {
        Ref<EventData> e = event(name, "0", extra);
        e->execute_time = t;
        logic->event_queue.push_back(e);
        return e;
    }
};

// The three vectors run in parallel, one entry per step; pass_times count from the start of the
// tick, not from clock zero.
struct TickCase {
    double length;
    std::vector<double> steps;
    std::vector<bool> skip_ani;
    std::vector<double> pass_times;
};

class GameLogicTickTest : public GameLogicTest, public ::testing::WithParamInterface<TickCase> {};

TEST_P(GameLogicTickTest, AdvancesEventsAndNeedsInSteps) {
    const TickCase& c = GetParam();
    logic->set_last_update_time(1000);
    StepProbeState* probe = probe_steps();
    logic->advance(c.length);
    ASSERT_EQ(probe->steps.size(), c.steps.size());
    for (size_t i = 0; i < c.steps.size(); ++i) {
        EXPECT_DOUBLE_EQ(probe->steps[i].time, c.steps[i]) << i;
        EXPECT_EQ(probe->steps[i].skip_ani, c.skip_ani[i]) << i;
        EXPECT_DOUBLE_EQ(1e7 - probe->steps[i].time_left, 1000 + c.pass_times[i]) << i;
    }
    EXPECT_DOUBLE_EQ(logic->get_last_update_time(), 1000 + c.length);
}

// A tick is cut into pieces of 3600 and a remainder, with skip_ani set on each piece but the last.
// Exactly 3600 gives one piece and no empty second one, and 7200.5 keeps its last half unit as a
// step of its own.
INSTANTIATE_TEST_SUITE_P(
    Steps, GameLogicTickTest,
    ::testing::Values(TickCase{5000, {3600, 1400}, {true, false}, {3600, 5000}},
                      TickCase{3600, {3600}, {false}, {3600}},
                      TickCase{7200.5, {3600, 3600, 0.5}, {true, true, false}, {3600, 7200, 7200.5}},
                      TickCase{10000, {3600, 3600, 2800}, {true, true, false}, {3600, 7200, 10000}}));

TEST_F(GameLogicTest, LongTickHandsOutTheCapButMovesTheClockAllTheWay) {
    auto* t = new UpdateTimeData();
    t->set_name("probe_timer");
    t->update_time = 1e9;
    // Far above the 57600 that this tick takes off, so the timer can't run out and blur the sum.
    t->set_current_time(1e8);
    logic->add_child(t);
    StepProbeState* probe = probe_steps();
    double changed_to = -1;
    logic->connect("on_game_time_changed", Callable([&](const Array& a) { changed_to = a.get(0).to_float(); }));
    logic->advance(900000);
    double total = 0;
    for (const auto& s : probe->steps) total += s.time;
    // Of the 900000 only 864000 is handed out in steps, and the timer likewise loses 864000 / 15 =
    // 57600. The clock, the signal and the last due pass still go to the full 900000, so events
    // due in the remaining 36000 are not left behind.
    EXPECT_DOUBLE_EQ(total, 864000);
    EXPECT_DOUBLE_EQ(1e7 - probe->steps.back().time_left, 900000) << "last pass at the full target";
    EXPECT_DOUBLE_EQ(t->get_current_time(), 1e8 - 864000 / 15.0);
    EXPECT_DOUBLE_EQ(logic->get_last_update_time(), 900000);
    EXPECT_DOUBLE_EQ(changed_to, 900000);
}

TEST_F(GameLogicTest, WithoutPlayerTimersCountButNoEventRuns) {
    world->remove_child(player);
    delete player;
    auto* t = new UpdateTimeData();
    t->set_name("probe_timer");
    t->update_time = 100;
    t->set_current_time(50);
    logic->add_child(t);
    due_at("due", 0.1);
    logic->advance(150);
    // 150 units are 10 timer counts, 50 down to 40, while the event due at 0.1 stays queued
    // because the world has no player.
    EXPECT_DOUBLE_EQ(t->get_current_time(), 40);
    EXPECT_EQ(logic->event_queue.size(), 1u);
}

struct DueCase {
    double pass_at;
    bool due;
};
class DuePassTest : public GameLogicTest, public ::testing::WithParamInterface<DueCase> {};

TEST_P(DuePassTest, DueOnlyMoreThanHalfAUnitBeforeThePass) {
    due_at("e", 100.4);
    logic->execute_events(GetParam().pass_at);
    EXPECT_EQ(logic->event_queue.empty(), GetParam().due) << GetParam().pass_at;
}

// The event is due at 100.4, so the gaps to the pass are 0.4, 0.5, 0.51 and 0.6. A gap of exactly
// half a unit is still too small, which makes the comparison strict.
INSTANTIATE_TEST_SUITE_P(Boundaries, DuePassTest,
                         ::testing::Values(DueCase{100.8, false}, DueCase{100.9, false}, DueCase{100.91, true},
                                           DueCase{101, true}));

TEST_F(GameLogicTest, PassExecutesInQueueOrderAndChildrenWaitForTheNextPass) {
    // Above 1, so the 0-hour child is queued instead of being run inside the first pass.
    logic->set_last_update_time(50);
    String child = event_record("child", "0");
    due_at("A", 10, {{"child_events", Array{child}}});
    due_at("B", 20);
    logic->execute_events(60);
    ASSERT_GE(count_lines("executing event: B"), 1);
    size_t a = 0, b = 0;
    for (size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].find("executing event: A") != String::npos) a = i;
        if (lines[i].find("executing event: B") != String::npos) b = i;
    }
    EXPECT_LT(a, b);
    EXPECT_EQ(queue_names(), std::vector<String>{"child"});
    EXPECT_EQ(count_lines("executing event: child"), 0);
    // The same pass time is enough now: the child was due at 50, and the first pass missed it only
    // because it joined the queue while that pass was under way.
    logic->execute_events(60);
    EXPECT_TRUE(logic->event_queue.empty());
}

TEST_F(GameLogicTest, ForcedPassRunsWhatWasQueuedAndLeavesThePickedChild) {
    logic->set_last_update_time(50);
    String child = event_record("child", "0");
    due_at("only", 9999, {{"child_events", Array{child}}});
    // Runs the event due at 9999 although the clock is at 50; the child it queues on the way is
    // not pulled into the same forced pass.
    logic->execute_events_now();
    EXPECT_EQ(queue_names(), std::vector<String>{"child"});
}

TEST_F(GameLogicTest, ZeroHourEventRunsAtOnceOnlyWhileTheClockIsAtMostOne) {
    Ref<EventData> e = event("now", "0", {{"reward", Dictionary{{"gold", 5}}}});
    int64_t gold = player->current_gold();
    // At clock 0 the reward arrives within the call, so EVENT_QUEUED reports acceptance and does
    // not promise that the event is in the queue.
    EXPECT_EQ(logic->add_event_to_list(e), GameLogic::EVENT_QUEUED);
    EXPECT_TRUE(logic->event_queue.empty());
    EXPECT_EQ(player->current_gold(), gold + 5);

    logic->set_last_update_time(50);
    EXPECT_EQ(logic->add_event_to_list(e), GameLogic::EVENT_QUEUED);
    ASSERT_EQ(logic->event_queue.size(), 1u);
    logic->execute_events(50.5);
    EXPECT_EQ(logic->event_queue.size(), 1u);
    logic->execute_events(50.6);
    EXPECT_TRUE(logic->event_queue.empty());
}

// A 0-hour event that is its own child used to recurse until the stack ran out at clock 0.
TEST_F(GameLogicTest, ZeroHourChainAtClockZeroQueuesInsteadOfRecursing) {
    // This first write serves to obtain a path; the file is then overwritten with a record that
    // lists that path as its child.
    String path = write_record("EventData", {{"event_name", "loop"}, {"event_time", "0"}});
    String self = path;
    // The record names itself as its child.
    String file = Paths::content_path(path + ".json");
    FileAccess::write_text(
        file, JSON::stringify(Dictionary{
                  {"type", "EventData"}, {"event_name", "loop"}, {"event_time", "0"}, {"child_events", Array{self}}}));
    Ref<EventData> loop = event("loop", "0", {{"child_events", Array{self}}});
    EXPECT_EQ(logic->add_event_to_list(loop), GameLogic::EVENT_QUEUED);
    // The event runs once inside the add, and the child it picks is queued despite clock 0 and 0
    // hours. The pass at 10 then runs that child once and queues the next.
    EXPECT_EQ(count_lines("executing event: loop"), 1);
    EXPECT_EQ(queue_names(), std::vector<String>{"loop"});
    logic->execute_events(10);
    EXPECT_EQ(count_lines("executing event: loop"), 2);
    EXPECT_EQ(queue_names(), std::vector<String>{"loop"});
}

TEST_F(GameLogicTest, PrerequisiteAndDurationsFromTheContext) {
    Ref<EventData> gated = event("gated", "2", {{"prerequisite", "current_gold >= 100000"}});
    EXPECT_EQ(logic->add_event_to_list(gated), GameLogic::EVENT_PREREQUISITE_FAILED);
    EXPECT_TRUE(logic->event_queue.empty());
    EXPECT_EQ(count_lines("event gated prerequisite not satisfied!"), 1);

    String job =
        write_record("JobData", {{"working_time", Dictionary{{"effective", 8}, {"normal", 9}, {"inefficient", 10}}}});
    logic->set_last_update_time(100);
    Ref<EventData> work = event("work", "context_job_time");
    // A sleep of 70 selects the normal entry of working_time, 9 hours, so the event is due at 100
    // + 135 = 235.
    player->character_status()->set_current_sleep(70);
    EXPECT_EQ(logic->add_event_to_list(work, Dictionary{{"job", job}}), GameLogic::EVENT_QUEUED);
    ASSERT_EQ(logic->event_queue.size(), 1u);
    EXPECT_DOUBLE_EQ(logic->event_queue[0]->execute_time, 100 + 9 * 15);
    const Dictionary& ctx = logic->event_queue[0]->event_context;
    EXPECT_EQ(ctx.get("sleep"), Variant(70.0));
    EXPECT_TRUE(ctx.has("extra_reward"));
    EXPECT_EQ(logic->get_current_event_time(), 9 * 15);
}

// Status values are filled in around the caller's keys: health and current_gold keep 5 and 1,
// while emotion, which the caller left out, is added.
TEST_F(GameLogicTest, CallerContextKeysAreNeverReplaced) {
    logic->set_last_update_time(100);
    logic->add_event_to_list(event("e", "1"), Dictionary{{"health", 5}, {"current_gold", 1}});
    const Dictionary& ctx = logic->event_queue.at(0)->event_context;
    EXPECT_EQ(ctx.get("health"), Variant(5));
    EXPECT_EQ(ctx.get("current_gold"), Variant(1));
    EXPECT_EQ(ctx.get("emotion"), Variant(100.0));
}

TEST_F(GameLogicTest, ChildrenFallBackToTheFirstValidOneAndInvalidOnesEndTheChain) {
    logic->set_last_update_time(100);
    String a = event_record("A", "1", {{"chance", Dictionary{{"default", 0.0}}}});
    String b = event_record("B", "1", {{"chance", Dictionary{{"default", 0.0}}}});
    String no = event_record("never", "1", {{"prerequisite", "health < 0"}, {"chance", Dictionary{{"default", 50.0}}}});
    // The first child has the largest weight, 50, but fails its prerequisite and is out before the
    // draw. A and B weigh 0, so no draw can land on them and the first valid one in list order is
    // taken.
    logic->execute(event("parent", "0", {{"child_events", Array{no, a, b}}}));
    EXPECT_EQ(queue_names(), std::vector<String>{"A"});

    logic->event_queue.clear();
    logic->execute(event("parent", "0", {{"child_events", Array{no}}}));
    EXPECT_TRUE(logic->event_queue.empty());
}

TEST_F(GameLogicTest, WeightedDrawLandsOnTheFirstWeightAboveTheRest) {
    // Weights cover half-open ranges: with {30, 70}, index 0 takes draws from 0 to just below 30
    // and index 1 those from 30 to just below 100. A draw equal to the total belongs to no entry
    // and gives -1, so a caller has to expect that result.
    EXPECT_EQ(GameLogic::pick_index({30, 70}, 29.9), 0);
    EXPECT_EQ(GameLogic::pick_index({30, 70}, 30.0), 1);
    EXPECT_EQ(GameLogic::pick_index({30, 70}, 100.0), -1);
    EXPECT_EQ(GameLogic::pick_index({0, 5}, 0.0), 1) << "a weight of 0 is never drawn";

    logic->set_last_update_time(100);
    String a = event_record("A", "1", {{"chance", Dictionary{{"default", 30.0}}}});
    String b = event_record("B", "1", {{"chance", Dictionary{{"hunger < 200", 70.0}, {"default", 1.0}}}});
    for (double draw : {29.9, 30.0}) {
        // Static, so that the lambda can read it without a capture; assigned separately, since an
        // initialiser would run for the first draw only.
        static double next;
        next = draw;
        GameLogic::random_range = [](double, double) { return next; };
        logic->event_queue.clear();
        logic->execute(event("parent", "0", {{"child_events", Array{a, b, a}}}));
        EXPECT_EQ(queue_names(), std::vector<String>{draw < 30 ? "A" : "B"}) << draw;
    }
}

// A module that asks for two extra events.
class TwoExtraEvents : public BaseBuffModule {
    OBJ_CLASS(TwoExtraEvents, BaseBuffModule)
public:
    // ctx is passed by value, yet the caller sees the new key, because copies of a Dictionary
    // share their contents.
    void apply_event(BuffInfo*, Dictionary ctx) override { ctx["extra_event_count"] = 2; }
};
REGISTER_CLASS(TwoExtraEvents);

struct ExtraCase {
    double roll;
    size_t queued;
};
class RepeatableTest : public GameLogicTest, public ::testing::WithParamInterface<ExtraCase> {};

TEST_P(RepeatableTest, ExtraChildrenFromBuffsAndTheTravelPerk) {
    auto data = Ref<BuffData>::make();
    data->id = "extra";
    data->is_forever = true;
    data->on_multi_event_trigger = Ref<TwoExtraEvents>::make();
    auto info = Ref<BuffInfo>::make();
    info->buff_data = data;
    BuffHandler::get()->add_buff(info);

    logic->set_last_update_time(100);
    Array children;
    for (const char* n : {"A", "B", "C"})
        children.push_back(event_record(n, "1", {{"chance", Dictionary{{"default", 10.0}}}}));
    static double roll;
    // Assigned on each run, since a static keeps the value of the case before. The hook below
    // takes an upper bound of 1.0 as the mark of the chance roll, which works because the children
    // weigh 10 each and their totals are never 1.
    roll = GetParam().roll;
    // Draws over the weights land at 0 (the first remaining child); the 0-to-1 roll is the case's.
    GameLogic::random_range = [](double, double b) { return b == 1.0 ? roll : 0.0; };
    Ref<EventData> parent = event("parent", "0", {{"child_events", children}, {"tags", Dictionary{{"repeatable", 1}}}});
    parent->event_context = Dictionary{{"travel_2event_chance", 0.5}};
    logic->execute(parent);
    EXPECT_EQ(logic->event_queue.size(), GetParam().queued);
    EXPECT_EQ(queue_names().front(), "A");
}

// A roll of 0.7 misses the travel chance of 0.5, so the buff's two extras join the first child and
// make 3. A roll of 0.3 hits, and the result is 2: the perk sets the count to one extra instead of
// adding to the buff's two.
INSTANTIATE_TEST_SUITE_P(Rolls, RepeatableTest, ::testing::Values(ExtraCase{0.3, 2}, ExtraCase{0.7, 3}));

TEST_F(GameLogicTest, NotRepeatableMeansNoExtras) {
    logic->set_last_update_time(100);
    Array children{event_record("A", "1", {{"chance", Dictionary{{"default", 10.0}}}}),
                   event_record("B", "1", {{"chance", Dictionary{{"default", 10.0}}}})};
    Ref<EventData> parent = event("parent", "0", {{"child_events", children}});
    // Even a certain travel perk adds nothing here, as the parent carries no repeatable tag.
    parent->event_context = Dictionary{{"travel_2event_chance", 1.0}};
    logic->execute(parent);
    EXPECT_EQ(logic->event_queue.size(), 1u);
}

struct BusyCase {
    const char* state;
    int64_t code;
};
class BusyTest : public GameLogicTest, public ::testing::WithParamInterface<BusyCase> {};

// A refusal must leave the queue empty and show exactly one box, while an accepted event is queued
// without a box; the expected code decides which set of expectations applies.
TEST_P(BusyTest, ActivityButtonsAreRefusedOutsideIdleAndMove) {
    set_state(GetParam().state);
    logic->set_last_update_time(100);
    EXPECT_EQ(logic->button_add_event(event("e", "1")), GetParam().code);
    bool busy = GetParam().code == GameLogic::EVENT_PLAYER_BUSY;
    EXPECT_EQ(logic->event_queue.size(), busy ? 0u : 1u);
    auto shown = boxes();
    ASSERT_EQ(shown.size(), busy ? 1u : 0u);
    if (busy) {
        EXPECT_EQ(shown[0]->confirm_text, "INFO_PLAYER_BUSY_STATE");
    }
}

INSTANTIATE_TEST_SUITE_P(States, BusyTest,
                         ::testing::Values(BusyCase{"idle", 0}, BusyCase{"move", 0}, BusyCase{"run", 2},
                                           BusyCase{"sleep", 2}));

TEST_F(GameLogicTest, EndStateTakesTheJobRatesAndBuffRates) {
    String job = write_record("JobData", {{"emotion_rate", -2.0}, {"sleep_rate", -3.0}});
    gs->o_job_emotion = -1.0;
    // The two end_state values differ: the outer one names the state entered, the inner one
    // travels in the context. The empty job there gives way to the job of the event's own context.
    Ref<EventData> e = event(
        "go", "0", {{"end_state", "walk"}, {"end_state_context", Dictionary{{"end_state", "work"}, {"job", ""}}}});
    e->event_context = Dictionary{{"job", job}};
    logic->execute(e);
    PlayerStateMachine* sm = player->character_sm();
    EXPECT_EQ(sm->get_current_state()->get_name(), "walk");
    EXPECT_EQ(sm->state_context.get("job"), Variant(job));
    // The job's -2 plus the o_job_emotion of -1; sleep_rate gets no such addition and stays -3,
    // and with no buff the increase rate is 0.
    EXPECT_EQ(sm->state_context.get("emotion_rate"), Variant(-3.0));
    EXPECT_EQ(sm->state_context.get("sleep_rate"), Variant(-3.0));
    EXPECT_EQ(sm->state_context.get("health_increase_rate"), Variant(0.0));
}

TEST_F(GameLogicTest, AnEmptyEndStateContextReplacesTheActivitysContext) {
    PlayerStateMachine* sm = player->character_sm();
    sm->change_state_with_context("walk", Dictionary{{"end_state", "work"}, {"emotion_increase_rate", 0.5}});
    logic->execute(event("rest", "0", {{"end_state", "idle"}}));
    EXPECT_EQ(sm->get_current_state()->get_name(), "idle");
    EXPECT_EQ(sm->state_context, Dictionary()) << "no rate boost carries into the next activity";
}

TEST_F(GameLogicTest, SavedQueueComesBackWithItsTimesContextsTagsAndSound) {
    logic->set_last_update_time(345.5);
    Array children{event_record("A", "1", {{"chance", Dictionary{{"default", 10.0}}}}),
                   event_record("B", "1", {{"chance", Dictionary{{"default", 10.0}}}})};
    logic->add_event_to_list(event("trip", "3",
                                   {{"tags", Dictionary{{"repeatable", 1}}},
                                    {"event_sound", "resource/event/sound/none"},
                                    {"child_events", children}}),
                             Dictionary{{"travel", "resource/travel/t1"}, {"travel_2event_chance", 1.0}});
    logic->add_event_to_list(event("second", "5"));
    logic->shop_loader->daily_prices = Dictionary{{"WP1", 12}};

    Dictionary saved = logic->get_save_data();
    Variant decoded;
    ASSERT_TRUE(decode_variant(encode_variant(saved), decoded));
    // Serialised now, since the queue is cleared before loading. Wiping the clock and the prices
    // as well means that the values checked later can come only from the save.
    std::vector<Dictionary> before;
    for (const auto& e : logic->event_queue) before.push_back(e->serialise());

    logic->event_queue.clear();
    logic->set_last_update_time(0);
    logic->shop_loader->daily_prices = Dictionary();
    // The flag is read inside the signal handler, since it holds while the load is under way and
    // is down again once load_save_data returns.
    bool restoring_seen = false;
    double loaded = -1;
    logic->connect("on_game_time_changed",
                   Callable([&](const Array&) { restoring_seen = logic->is_restoring_save_time(); }));
    logic->connect("on_load_last_update_time", Callable([&](const Array& a) { loaded = a.get(0).to_float(); }));
    logic->load_save_data(decoded.as_dict());

    EXPECT_TRUE(restoring_seen);
    EXPECT_FALSE(logic->is_restoring_save_time());
    EXPECT_DOUBLE_EQ(loaded, 345.5);
    ASSERT_EQ(logic->event_queue.size(), 2u);
    for (size_t i = 0; i < before.size(); ++i) EXPECT_EQ(logic->event_queue[i]->serialise(), before[i]) << i;
    EXPECT_EQ(logic->shop_loader->daily_prices.get("WP1"), Variant(12));

    // The restored repeatable event still adds its extra child.
    logic->execute_events(345.5 + 3 * 15 + 1);
    EXPECT_EQ(logic->event_queue.size(), 3u);
}

TEST_F(GameLogicTest, BrokenSaveRecordKeepsTheGoodEvents) {
    Dictionary good = event("good", "1")->serialise();
    // Entries that are not dictionaries are dropped without giving up the rest of the list. A
    // shop_data of the wrong type leaves last_refresh_day at -1, and the stray game_timer key
    // doesn't stop the load.
    logic->load_save_data(Dictionary{{"event_queue", Array{good, 5, "junk"}},
                                     {"last_update_time", 20.0},
                                     {"shop_data", 3},
                                     {"game_timer", "not a property to set"}});
    EXPECT_EQ(queue_names(), std::vector<String>{"good"});
    EXPECT_DOUBLE_EQ(logic->get_last_update_time(), 20.0);
    EXPECT_EQ(logic->shop_loader->last_refresh_day, -1);
}

TEST_F(GameLogicTest, QueuedContextsStayApartFromTheCallerAndChangeTogether) {
    // A caller that goes on changing its context leaves the queued event as it was.
    logic->set_last_update_time(100);
    Dictionary mine{{"job", "j"}};
    logic->add_event_to_list(event("e", "1"), mine);
    mine["job"] = "other";
    mine["late"] = 1;
    // A reference into the event object, not into the queue's storage, so it stays valid while e
    // is queued, even when the queue moves its entries. The pass at 60 leaves e alone, as it is
    // due at 115.
    const Dictionary& queued = logic->event_queue.at(0)->event_context;
    EXPECT_EQ(queued.get("job"), Variant("j"));
    EXPECT_FALSE(queued.has("late"));
    // A child takes its parent's values, and a merge reaches each queued event once.
    String child = event_record("child", "5");
    due_at("parent", 10, {{"child_events", Array{child}}});
    logic->event_queue.back()->event_context = Dictionary{{"job", "p"}, {"n", 1}};
    logic->execute_events(60);
    ASSERT_EQ(queue_names(), (std::vector<String>{"e", "child"}));
    logic->merge_context_to_current_events(Dictionary{{"n", 2}, {"m", 3}});
    const Dictionary& child_ctx = logic->event_queue.at(1)->event_context;
    EXPECT_EQ(child_ctx.get("job"), Variant("p"));
    EXPECT_EQ(child_ctx.get("n"), Variant(2));
    EXPECT_EQ(child_ctx.get("m"), Variant(3));
    EXPECT_TRUE(child_ctx.has("health"));
    EXPECT_EQ(queued.get("job"), Variant("j"));
    EXPECT_EQ(queued.get("m"), Variant(3));
}

TEST_F(GameLogicTest, CopiesOfOneEventKeepTheirOwnStateAfterAnEarlierCopyRan) {
    logic->set_last_update_time(50);
    const String path = event_record("step", "1", {{"reward", Dictionary{{"gold", 1}}}});
    Ref<EventData> step = ResourceLoader::load_as<EventData>(path);
    ASSERT_TRUE(step.is_valid());
    logic->add_event_to_list(step, Dictionary{{"n", 1}});
    ASSERT_EQ(logic->event_queue.size(), 1u);
    // Changed while queued, then run and dropped: nothing of it reaches the next copies.
    logic->event_queue[0]->event_name = "changed";
    logic->event_queue[0]->reward = Dictionary{{"gold", 100}};
    const int64_t gold = player->current_gold();
    // Running a pass does not move the clock: it stays at 50, so the later copies are again due at
    // 65.
    logic->execute_events(100);
    EXPECT_EQ(player->current_gold(), gold + 100);
    ASSERT_TRUE(logic->event_queue.empty());

    logic->add_event_to_list(step, Dictionary{{"n", 2}});
    Ref<EventData> kept = logic->event_queue[0];  // held here, so never handed out again
    logic->add_event_to_list(step, Dictionary{{"n", 3}});
    ASSERT_EQ(logic->event_queue.size(), 2u);
    EXPECT_NE(logic->event_queue[0].ptr(), logic->event_queue[1].ptr());
    for (size_t i = 0; i < 2; ++i) {
        const Ref<EventData>& e = logic->event_queue[i];
        EXPECT_EQ(e->event_name, "step") << i;
        EXPECT_EQ(e->reward.size(), 1u) << i;
        EXPECT_EQ(e->reward.get("gold").to_int(), 1) << i;
        EXPECT_EQ(e->event_context.get("n"), Variant(int64_t(i) + 2)) << i;
        EXPECT_DOUBLE_EQ(e->execute_time, 50 + 15) << i;
    }
    logic->execute_events(200);
    // The changed copy paid 100 and the two later copies 1 each, which shows that step kept its
    // own reward.
    EXPECT_EQ(player->current_gold(), gold + 102);
    logic->add_event_to_list(step, Dictionary{{"n", 4}});
    // kept ran in the last pass too, but the test still holds it, so its object must not be
    // refilled for the next copy.
    EXPECT_NE(logic->event_queue.at(0).ptr(), kept.ptr());
    EXPECT_EQ(kept->event_context.get("n"), Variant(2));

    // A queued copy made from a spare saves and loads as a fresh one does.
    const Dictionary saved = logic->event_queue[0]->serialise();
    Ref<EventData> fresh = step->queued_copy(logic->event_queue[0]->event_context);
    // The due time comes from queueing and not from queued_copy, so it has to be carried over
    // before the comparison.
    fresh->execute_time = logic->event_queue[0]->execute_time;
    EXPECT_EQ(saved, fresh->serialise());
    logic->load_save_data(logic->get_save_data());
    ASSERT_EQ(logic->event_queue.size(), 1u);
    EXPECT_EQ(logic->event_queue[0]->serialise(), saved);
}

TEST_F(GameLogicTest, AChildIsCheckedAgainOnTheContextItIsQueuedWith) {
    // The parent's extra reward makes the child's prerequisite hold; the child's own context
    // gets the (empty) extra reward of its own queueing, so the child is refused there.
    logic->set_last_update_time(100);
    String child = event_record("child", "5", {{"prerequisite", "extra_reward['x'] == 1"}});
    due_at("parent", 10, {{"child_events", Array{child}}});
    Dictionary ctx = player->character_status()->get_status_context();
    ctx.merge(Dictionary{{"is_inspired", false}, {"workout_time", 0}, {"current_gold", 0}});
    ctx["extra_reward"] = Dictionary{{"x", 1}};
    // due_at has already queued the parent, so this context is used as it stands and its
    // extra_reward is not emptied before the child is picked.
    logic->event_queue.back()->event_context = ctx;
    logic->execute_events(60);
    EXPECT_TRUE(logic->event_queue.empty());
    EXPECT_EQ(count_lines("event child prerequisite not satisfied!"), 1);
}

TEST_F(GameLogicTest, ClearMergeAndTimeToNextEvent) {
    logic->set_last_update_time(10);
    EXPECT_EQ(logic->get_current_event_time(), -1);
    due_at("past", 5);
    due_at("future", 40);
    // past is ignored, being before the clock at 10, and future gives 40 - 10 = 30; the -1 above
    // is the answer for an empty queue.
    EXPECT_EQ(logic->get_current_event_time(), 30);
    logic->merge_context_to_current_events(Dictionary{{"k", 1}});
    EXPECT_EQ(logic->event_queue[1]->event_context.get("k"), Variant(1));
    set_state("sleep");
    // Clearing also takes the player out of the current activity, here from sleep to idle.
    logic->clear_events();
    EXPECT_TRUE(logic->event_queue.empty());
    EXPECT_EQ(player->character_sm()->get_current_state()->get_name(), "idle");
}

}  // namespace

namespace {

// A time buff that doubles every duration it is offered and counts the offers.
class DoubleTime : public BaseBuffModule {
    OBJ_CLASS(DoubleTime, BaseBuffModule)
public:
    // Static, because the buff holds two separate modules, one in each slot, and their offers have
    // to add up in one place. The count outlives a test, so it must be reset before each case.
    static inline int offers = 0;
    bool offers_time_modifier() const override { return true; }
    double apply_time_modifier(BuffInfo*, const String& kind, const String&, double hours) override {
        ++offers;
        last_kind = kind;
        return hours * 2;
    }
    static inline String last_kind;
    static void bind_members(ClassBinder& b) { b.method("apply_time_modifier", &DoubleTime::apply_time_modifier); }
};
REGISTER_CLASS(DoubleTime);

struct TimeBuffCase {
    const char* hours;
    Dictionary context;
    double due;  // from clock 100
    int offers;
};
class TimeBuffTest : public GameLogicTest, public ::testing::WithParamInterface<TimeBuffCase> {};

TEST_P(TimeBuffTest, OnlyKindedEventsOfAnHourOrMoreAreChanged) {
    auto data = Ref<BuffData>::make();
    data->id = "fast";
    data->is_forever = true;
    data->before_work = Ref<DoubleTime>::make();
    data->on_event_time = Ref<DoubleTime>::make();
    auto info = Ref<BuffInfo>::make();
    info->buff_data = data;
    BuffHandler::get()->add_buff(info);
    DoubleTime::offers = 0;
    logic->set_last_update_time(100);
    logic->add_event_to_list(event("e", GetParam().hours), GetParam().context);
    ASSERT_EQ(logic->event_queue.size(), 1u);
    EXPECT_DOUBLE_EQ(logic->event_queue[0]->execute_time, GetParam().due);
    EXPECT_EQ(DoubleTime::offers, GetParam().offers);
}

// Due times are 100 plus 15 per hour: 2 h gives 130 unchanged, 160 doubled once and 220 doubled
// twice. The half-hour event has a job but is too short to be offered, so it stays at 107.5. The
// second case is long enough but has neither job nor course in its context, so it gets no offer
// either.
INSTANTIATE_TEST_SUITE_P(Durations, TimeBuffTest,
                         ::testing::Values(TimeBuffCase{"0.5", Dictionary{{"job", "resource/job/j"}}, 100 + 7.5, 0},
                                           TimeBuffCase{"2", Dictionary(), 100 + 30, 0},
                                           // own slot then on_event_time: 2 h -> 4 h -> 8 h
                                           TimeBuffCase{"2", Dictionary{{"job", "resource/job/j"}}, 100 + 120, 2},
                                           // a course visits before_study (empty here) and on_event_time
                                           TimeBuffCase{"2", Dictionary{{"course", "resource/course/c"}}, 100 + 60,
                                                        1}));

}  // namespace
