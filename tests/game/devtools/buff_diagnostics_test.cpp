/*
 * Drives the buff handler, the recording mock module and the two printout runners without any
 * scene. The tests build a BuffData, wrap it in a fresh BuffInfo, hand that to a TestBuffHandler
 * and move time either by single 0.1 steps or through simulate_time. Results are read from the
 * handler's buff_list, from the mock's call record and from counted signals. The two runners are
 * judged by the text lines they collect, so a changed wording fails here as much as changed
 * behaviour.
 */
#include "game/devtools/buff_diagnostics.h"

#include <gtest/gtest.h>

namespace {

// Makes a buff that runs out, since the third argument to make_buff_data is false; the forever
// test passes true there. With the defaults it holds one stack, a new add restarts its time and
// expiry clears it whole.
Ref<BuffData> record(const String& id, double duration, int64_t max_stack = 1, int64_t update = BuffDesign::Replace,
                     int64_t remove = BuffDesign::Clear) {
    Ref<BuffData> d = BuffTestRunner::make_buff_data(id, duration, false, max_stack);
    d->buff_update_time = update;
    d->buff_remove_stack_update = remove;
    return d;
}

// Each call wraps the same record anew, so adding info(d) twice brings two separate instances with
// one id to the handler, which is how the stacking tests reach the update path.
Ref<BuffInfo> info(const Ref<BuffData>& d) { return BuffTestRunner::make_buff_info(d); }

// Counts the handler's three signals from the moment it is built. The callbacks keep this, so the
// object must stay where it is for as long as the handler can emit.
struct Signals {
    int added = 0, removed = 0, updated = 0;
    explicit Signals(TestBuffHandler* h) {
        h->connect("buff_added", Callable([this](const Array&) { ++added; }));
        h->connect("buff_removed", Callable([this](const Array&) { ++removed; }));
        h->connect("buff_updated", Callable([this](const Array&) { ++updated; }));
    }
};

// Compares whole lines, so the leading spaces and the mark at the front count as part of the text.
bool has_line(const std::vector<String>& lines, const String& text) {
    return std::find(lines.begin(), lines.end(), text) != lines.end();
}

}  // namespace

TEST(BuffTestRunner, AllTwelveChecksPass) {
    auto* runner = new BuffTestRunner();
    runner->run();
    EXPECT_EQ(runner->total_tests, 12);
    EXPECT_EQ(runner->passed_tests, 12);
    EXPECT_TRUE(has_line(runner->lines(), "[BuffTest] 通过: 12/12"));
    EXPECT_TRUE(has_line(runner->lines(), "[BuffTest] 全部通过! ✓"));
    EXPECT_TRUE(has_line(runner->lines(), "  ✓ on_tick 应按 tick_time 周期调用"));
    // The heading for failed cases has to be missing altogether when nothing failed.
    EXPECT_FALSE(has_line(runner->lines(), "[BuffTest] 失败用例:"));
    delete runner;
}

TEST(TestBuffHandler, TimedBuffLeavesByTheFiftyFirstStepAndForeverStays) {
    Ref<TestBuffHandler> h = Ref<TestBuffHandler>::make();
    h->add_buff(info(record("timed", 5.0)));
    int steps = 0;
    // The limit of 100 ends the loop even if the buff never leaves; the bounds below then fail
    // instead of the test hanging.
    while (!h->buff_list.empty() && steps < 100) {
        h->_buff_tick_and_remove(0.1);
        ++steps;
    }
    // Fifty steps of 0.1 make 5.0, but 0.1 has no exact binary form, so after fifty the time left
    // may lie a hair above zero and need one step more.
    EXPECT_LE(steps, 51);
    EXPECT_GE(steps, 50);

    // A duration of 0.0 would run out at once if it counted; the forever flag must win over it.
    Ref<BuffData> forever = BuffTestRunner::make_buff_data("forever", 0.0, true);
    h->add_buff(info(forever));
    h->simulate_time(5000.0);
    EXPECT_EQ(h->buff_list.size(), 1u);
}

TEST(TestBuffHandler, TicksFallOnSteps1_13_25) {
    Ref<TestBuffHandler> h = Ref<TestBuffHandler>::make();
    Ref<MockBuffModule> mock = Ref<MockBuffModule>::make();
    Ref<BuffData> d = record("tick", 10.0);
    d->on_tick = mock;
    d->tick_time = 1.0;
    h->add_buff(info(d));
    std::vector<int> call_steps;
    // The calls lie 12 steps apart although tick_time equals 10 steps of 0.1, and the first falls
    // on step 1 without a wait. At that pace a fourth would come on step 37, past the 35 run here.
    for (int step = 1; step <= 35; ++step) {
        const int64_t before = mock->call_count;
        h->_buff_tick_and_remove(0.1);
        if (mock->call_count != before) call_steps.push_back(step);
    }
    EXPECT_EQ(call_steps, (std::vector<int>{1, 13, 25}));

    // The same through simulate_time, and what the recorder keeps.
    Ref<TestBuffHandler> h2 = Ref<TestBuffHandler>::make();
    // The record d still points at this mock, so the three calls of the first half must be wiped
    // before the second handler adds its own.
    mock->reset();
    h2->add_buff(info(d));
    h2->simulate_time(3.5);
    EXPECT_EQ(mock->call_count, 3);
    ASSERT_EQ(mock->call_history.size(), 3u);
    const Dictionary first = mock->call_history[0].as_dict();
    EXPECT_EQ(first.get("type", "").to_string(), "apply");
    EXPECT_EQ(first.get("buff_id", "").to_string(), "tick");
    EXPECT_EQ(first.get("stack", 0).to_int(), 1);
    EXPECT_GT(first.get("timestamp", 0.0).to_float(), 1.6e9);
    EXPECT_EQ(mock->last_buff_info->get_id(), "tick");
}

TEST(TestBuffHandler, StackingStopsAtMaxAndOnlyRestartsTime) {
    Ref<TestBuffHandler> h = Ref<TestBuffHandler>::make();
    Signals s(h.ptr());
    Ref<MockBuffModule> mock = Ref<MockBuffModule>::make();
    Ref<BuffData> d = record("stack", 10.0, 3, BuffDesign::Keep);
    d->on_create = mock;
    // The time left after each round is 9, 8, 7, 9, 9: Keep lets it run on while the stack grows
    // from 1 to 3, then the fourth and fifth adds set it back to 10 before the second passes.
    for (int i = 0; i < 5; ++i) {
        h->add_buff(info(d));
        h->simulate_time(1.0);
    }
    Ref<BuffInfo> found = h->find_buff("stack");
    ASSERT_TRUE(found.is_valid());
    EXPECT_EQ(found->cur_stack, 3);
    // The first add and the two that raised the stack; the two at the maximum call nothing.
    EXPECT_EQ(mock->call_count, 3);
    // Only the first add creates the buff. The other four count as updates, including the two that
    // could not raise the stack.
    EXPECT_EQ(s.added, 1);
    EXPECT_EQ(s.updated, 4);
    // The last add met the maximum: the time restarted whatever the Keep rule, then 1 s ran.
    EXPECT_NEAR(found->duration_timer, 9.0, 1e-9);
}

TEST(TestBuffHandler, UpdateModesActOnTheTimeLeft) {
    struct Case {
        int64_t mode;
        double expected;
    };
    // After 3 of 10 seconds, 7 are left when the second add comes: Add gives 7 + 10 = 17, Replace
    // gives 10 and Keep leaves 7.
    for (const Case& c : {Case{BuffDesign::Add, 17.0}, Case{BuffDesign::Replace, 10.0}, Case{BuffDesign::Keep, 7.0}}) {
        Ref<TestBuffHandler> h = Ref<TestBuffHandler>::make();
        Ref<BuffData> d = record("mode", 10.0, 5, c.mode);
        h->add_buff(info(d));
        h->simulate_time(3.0);
        h->add_buff(info(d));
        EXPECT_NEAR(h->find_buff("mode")->duration_timer, c.expected, 1e-9) << c.mode;
    }
    Ref<TestBuffHandler> h = Ref<TestBuffHandler>::make();
    Ref<BuffData> d = record("double", 10.0, 5, BuffDesign::Add);
    h->add_buff(info(d));
    h->add_buff(info(d));
    EXPECT_DOUBLE_EQ(h->find_buff("double")->duration_timer, 20.0);
}

TEST(TestBuffHandler, ReduceLosesOneStackPerExpiry) {
    Ref<TestBuffHandler> h = Ref<TestBuffHandler>::make();
    Ref<MockBuffModule> mock = Ref<MockBuffModule>::make();
    Ref<BuffData> d = record("reduce", 1.0, 2, BuffDesign::Replace, BuffDesign::Reduce);
    d->on_remove = mock;
    h->add_buff(info(d));
    h->add_buff(info(d));
    // The first expiry, just after 1 s, takes the stack from 2 to 1 and starts the time again, so
    // nearly a full second is left. The next second ends the last stack and the buff with it.
    h->simulate_time(1.05);
    ASSERT_EQ(h->buff_list.size(), 1u);
    EXPECT_EQ(h->buff_list[0]->cur_stack, 1);
    EXPECT_GT(h->buff_list[0]->duration_timer, 0.9);
    // on_remove runs for a lost stack too, not only when the buff leaves the list.
    EXPECT_EQ(mock->call_count, 1);
    h->simulate_time(1.0);
    EXPECT_TRUE(h->buff_list.empty());
    EXPECT_EQ(mock->call_count, 2);
}

TEST(TestBuffHandler, ClearAllCallsOnRemoveOncePerBuff) {
    Ref<TestBuffHandler> h = Ref<TestBuffHandler>::make();
    Signals s(h.ptr());
    // Clearing an empty handler must not announce a removal.
    h->clear_all();
    EXPECT_EQ(s.removed, 0);

    Ref<MockBuffModule> mock = Ref<MockBuffModule>::make();
    Ref<BuffData> stacked = record("stacked", 10.0, 5, BuffDesign::Replace, BuffDesign::Reduce);
    stacked->on_remove = mock;
    // Three stacks and the Reduce rule would mean three expiries, yet clear_all takes the buff in
    // one go: two buffs give two calls, not four.
    for (int i = 0; i < 3; ++i) h->add_buff(info(stacked));
    Ref<BuffData> other = record("other", 10.0);
    other->on_remove = mock;
    h->add_buff(info(other));
    h->clear_all();
    EXPECT_EQ(mock->call_count, 2);
    EXPECT_EQ(s.removed, 2);
    EXPECT_TRUE(h->buff_list.empty());
}

TEST(TestBuffHandler, EqualPrioritiesKeepTheirOrder) {
    Ref<TestBuffHandler> h = Ref<TestBuffHandler>::make();
    Ref<BuffData> high = record("high", 10.0);
    high->priority = 5;
    h->add_buff(info(record("first", 10.0)));
    h->add_buff(info(record("second", 10.0)));
    // Added last but placed first by its priority, while the two equal ones stay in the order they
    // came.
    h->add_buff(info(high));
    ASSERT_EQ(h->buff_list.size(), 3u);
    EXPECT_EQ(h->buff_list[0]->get_id(), "high");
    EXPECT_EQ(h->buff_list[1]->get_id(), "first");
    EXPECT_EQ(h->buff_list[2]->get_id(), "second");
}

TEST(BuffSingleTest, PrintsTheCountsOfEachSequence) {
    auto* printout = new BuffSingleTest();
    printout->run();
    std::vector<String> counts;
    // Keeps the lines that carry a value after a colon and drops the section headings, which begin
    // with dashes. What remains is compared in order, so the sequences must also run in this
    // order.
    for (const String& l : printout->lines())
        if (l.find(": ") != String::npos && l.rfind("---", 0) != 0) counts.push_back(l);
    EXPECT_EQ(counts, (std::vector<String>{
                          "添加后 buff_list 大小: 1",
                          "on_create 调用次数: 1",
                          "移除后 buff_list 大小: 0",
                          "on_remove 调用次数: 1",
                          "添加 5 次后堆叠数: 1 (max_stack=1)",
                          "on_create 调用次数: 1",
                          "初始 on_tick 调用次数: 0",
                          "模拟 5 秒后 on_tick 调用次数: 1",
                          "添加后 buff_list 大小: 1",
                          "过期后 buff_list 大小: 0",
                          "on_remove 调用次数: 1",
                      }));
    EXPECT_EQ(printout->lines().back(), "========== 测试完成 ==========");
    delete printout;
}
