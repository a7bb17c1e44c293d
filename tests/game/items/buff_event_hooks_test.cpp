/*
 * Puts module objects into the slots of buff definitions, starts those buffs on the shared
 * BuffHandler and sends events through the game logic, then reads the effect from the queue, the
 * player's gold or the state context. Time, flag and extra reward changes show up as an event is
 * queued; end state rates and the choice of children show up when one is executed. The buffs
 * therefore have to be started before the event they are meant to change.
 */
#include <gtest/gtest.h>

#include "engine/core/file_access.h"
#include "engine/core/json.h"
#include "game/characters/character_status.h"
#include "game/items/buff_modules/event_chance_boost_module.h"
#include "game/items/buff_modules/event_effect_module.h"
#include "game/items/buff_modules/multi_event_trigger_module.h"
#include "game/items/buff_modules/state_gain_module.h"
#include "game/items/buff_modules/travel_event_filter_module.h"
#include "game/items/buff_modules/work_speed_boost_module.h"
#include "game/simulation/game_logic_world.h"

#include "buff_test_support.h"
#include "tests/game/content_files.h"

namespace {

// Game logic with real buff modules active: what the queue does with times, flags, rewards,
// rates and child chances.
class BuffEventHooksTest : public SimWorld {
protected:
    void SetUp() override {
        SimWorld::SetUp();
        // Execute times count from this value, so an event that takes 45 time units is queued for
        // 145.
        logic->set_last_update_time(100);
        job = write_content_record("resource/buff_hooks/job", "JobData",
                                   {{"job_name", "JOB_COOK"}, {"type", "普通工作"}});
    }
    // Goes through the shared handler, not a local one, because that is where the game logic finds
    // the active buffs.
    void start(const Ref<BuffData>& data) { BuffHandler::get()->add_buff(BuffInfo::make(data)); }
    String job;
};

// The slow buff is started first yet must act second, because priority 5 runs before priority 1.
// In order of arrival the sum would be 4 h + 1 h = 5 h, halved to 2.5 h, which is 37.5 time units
// instead of 45.
TEST_F(BuffEventHooksTest, JobTimeFollowsEveryBuffInPriorityOrder) {
    Ref<BuffData> fast = make_buff("fast", 60, 5), slow = make_buff("slow", 60, 1);
    Ref<WorkSpeedBoostModule> speed = Ref<WorkSpeedBoostModule>::make();
    speed->global_boost_rate = 50;
    fast->before_work = speed;
    Ref<EventEffectModule> flat = Ref<EventEffectModule>::make();
    flat->time_modifier_flat = 1;
    flat->event_filter = Array{"job"};
    slow->on_event_time = flat;
    start(slow);
    start(fast);
    // 4 h -> 2 h (50 % faster) -> 3 h (one hour added): 45 time units
    logic->add_event_to_list(event("work", "4"), Dictionary{{"job", job}});
    logic->add_event_to_list(event("rest", "4"), Dictionary());
    ASSERT_EQ(logic->event_queue.size(), 2u);
    EXPECT_DOUBLE_EQ(logic->event_queue[0]->execute_time, 145.0);
    // Neither buff changes this event, which has no job: 4 h at 15 units an hour is 60, on top of
    // the start at 100.
    EXPECT_DOUBLE_EQ(logic->event_queue[1]->execute_time, 160.0);
}

TEST_F(BuffEventHooksTest, EveryQueuedEventGetsTheFlagsAndTheExtraReward) {
    Ref<BuffData> d = make_buff("trip");
    Ref<TravelEventFilterModule> filter = Ref<TravelEventFilterModule>::make();
    filter->blocked_events = Array{"storm", "thief"};
    d->before_travel = filter;
    Ref<EventEffectModule> effect = Ref<EventEffectModule>::make();
    effect->extra_rewards = Dictionary{{"gold", 40}};
    d->on_event_reward = effect;
    start(d);
    // The caller already sets no_thief to false. The filter must fill in only flags that are
    // missing, so this value survives while no_storm becomes true.
    logic->add_event_to_list(event("work", "2"), Dictionary{{"job", job}, {"no_thief", false}});
    ASSERT_EQ(logic->event_queue.size(), 1u);
    const Dictionary& ctx = logic->event_queue[0]->event_context;
    EXPECT_EQ(ctx.get("no_storm"), Variant(true));
    EXPECT_EQ(ctx.get("no_thief"), Variant(false));
    EXPECT_EQ(ctx.get("extra_reward"), Variant(Dictionary{{"gold", 40}}));

    // the flags reach prerequisites; the extra reward is granted where the reward asks for it
    EXPECT_EQ(logic->add_event_to_list(event("storm", "1", {{"prerequisite", "not no_storm"}}), Dictionary()), 1);
    const int64_t gold = player->current_gold();
    // ctx refers into the queued event, so it must not be read after this.
    logic->event_queue.clear();
    logic->execute_with_context(event("payday", "0", {{"reward", Dictionary{{"context_extra_reward", 1}}}}),
                                Dictionary{{"extra_reward", Dictionary{{"gold", 40}}}});
    // The buff is still active, yet the gain is 40 and not 80: the context's extra reward is paid
    // once, with no second share from the buff.
    EXPECT_EQ(player->current_gold(), gold + 40);
}

TEST_F(BuffEventHooksTest, EndStateRatesComeFromTheBuffs) {
    Ref<BuffData> d = make_buff("energy");
    Ref<StateGainModule> gain = Ref<StateGainModule>::make();
    gain->sleep_increase_rate = -0.25;
    d->before_event = gain;
    start(d);
    // The record names no rate, so the buff's -0.25 is filled into the state context next to the
    // record's own entries.
    logic->execute(event("go", "0", {{"end_state", "walk"}, {"end_state_context", Dictionary{{"end_state", "work"}}}}));
    EXPECT_EQ(player->character_sm()->state_context.get("sleep_increase_rate"), Variant(-0.25));
    // a rate the record sets itself is kept
    logic->execute(event("go", "0",
                         {{"end_state", "walk"},
                          {"end_state_context", Dictionary{{"end_state", "work"}, {"sleep_increase_rate", 0.5}}}}));
    EXPECT_EQ(player->character_sm()->state_context.get("sleep_increase_rate"), Variant(0.5));
}

TEST_F(BuffEventHooksTest, ChanceBoostAndExtraEventsChangeTheChildren) {
    // With weights 50, 0 and 50, a draw of 60 passes A and the empty span of B and lands on C.
    // Once B is raised by 1000, its span starts at 50 and covers 60.
    String a = event_record("A", "1", {{"chance", Dictionary{{"default", 50.0}}}});
    String b = event_record("B", "1", {{"chance", Dictionary{{"default", 0.0}}}});
    String c = event_record("C", "1", {{"chance", Dictionary{{"default", 50.0}}}});
    Ref<BuffData> d = make_buff("lucky");
    Ref<EventChanceBoostModule> boost = Ref<EventChanceBoostModule>::make();
    boost->event_tags_filter = Array{"B"};
    boost->chance_boost_flat = 1000;
    d->on_event_chance_boost = boost;
    start(d);
    // a draw of 60 lands on B only once its weight is raised
    GameLogic::random_range = [](double, double) { return 60.0; };
    logic->execute(event("parent", "0", {{"child_events", Array{a, b, c}}}));
    EXPECT_EQ(queue_names(), std::vector<String>{"B"});

    Ref<BuffData> more = make_buff("more");
    Ref<MultiEventTriggerModule> multi = Ref<MultiEventTriggerModule>::make();
    more->on_multi_event_trigger = multi;
    start(more);
    // Drops the B left by the first run, so the final check sees only what the second run queued.
    logic->event_queue.clear();
    GameLogic::random_range = [](double, double) { return 0.0; };
    logic->execute(
        event("parent", "0", {{"child_events", Array{a, b, c}}, {"tags", Dictionary{{"repeatable", true}}}}));
    // Both draws are 0, yet two different children are queued: the extra event must not be A
    // again.
    EXPECT_EQ(queue_names(), (std::vector<String>{"A", "B"}));
}

}  // namespace
