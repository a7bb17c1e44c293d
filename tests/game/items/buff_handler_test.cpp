/*
 * Drives BuffHandler through adds, removals and time steps and checks which buffs stay listed, in
 * what order and with what stacks and timers. Most tests use a local handler outside any scene
 * tree, so time passes only when they call step. CountingModule objects placed in a definition's
 * slots count how often a slot ran, and a BuffSignalCounter counts the handler's signals from the
 * moment it is attached. Where the counter is created therefore decides which adds and removals it
 * sees.
 */
#include <gtest/gtest.h>

#include "engine/scene/scene_tree.h"
#include "game/careers/job_data.h"
#include "game/characters/current_job.h"
#include "game/characters/player.h"
#include "game/simulation/game_system.h"

#include "buff_test_support.h"

REGISTER_CLASS(CountingModule);
REGISTER_CLASS(BuffSignalCounter);

namespace {

// One row of the stacking table: the first fields set up the definition and the adds, and those
// from stack onward are the values expected after the last add.
struct StackCase {
    const char* name;
    int64_t max_stack;
    int64_t update_rule;
    int adds;
    double step_between;  // seconds run before each re-add
    int64_t stack;
    double time_left;
    // Equals adds in every row, because on_create runs again on each re-add, even when the stack
    // is already full.
    int creates;
    // Always one less than adds: the first add is reported as added and the later ones as updated.
    int updated;
};

class BuffStackingTest : public ::testing::TestWithParam<StackCase> {};

TEST_P(BuffStackingTest, ReAddsStackOrRefreshByTheRules) {
    const StackCase& c = GetParam();
    BuffHandler h;
    // Attached before the first add, so that added can reach 1.
    BuffSignalCounter signals(&h);
    Ref<BuffData> d = make_buff("B", 60.0);
    d->max_stack = c.max_stack;
    d->buff_update_time = c.update_rule;
    d->tick_time = 5.0;
    Ref<CountingModule> create = Ref<CountingModule>::make();
    d->on_create = create;
    for (int i = 0; i < c.adds; ++i) {
        // Time runs only between adds, never after the last one, so time_left is the timer exactly
        // as the last add left it.
        if (i > 0) h.step(c.step_between);
        // Each add brings a new BuffInfo, and the handler has to fold it into the entry it already
        // holds.
        h.add_buff(BuffInfo::make(d));
    }
    ASSERT_EQ(h.buff_list.size(), 1u);
    EXPECT_EQ(h.buff_list[0]->cur_stack, c.stack);
    EXPECT_DOUBLE_EQ(h.buff_list[0]->duration_timer, c.time_left);
    EXPECT_EQ(create->applies, c.creates);
    EXPECT_EQ(signals.added, 1);
    EXPECT_EQ(signals.updated, c.updated);
}

// With 60 s per add, three Add stacks give 60 + 60 + 60 = 180. A fourth add finds 3 of 3 stacks
// and sets the timer to 60 instead of 240. In the last two rows 10 s pass first, leaving 50:
// Replace puts the timer back to 60, Keep leaves it at 50, and both still raise the stack to 2.
INSTANTIATE_TEST_SUITE_P(Rules, BuffStackingTest,
                         ::testing::Values(
                             // never stacks: each re-add refreshes to the full duration
                             StackCase{"NoStackRefreshes", 0, BuffDesign::Add, 2, 10.0, 1, 60.0, 2, 1},
                             StackCase{"OneStackRefreshes", 1, BuffDesign::Add, 3, 10.0, 1, 60.0, 3, 2},
                             StackCase{"AddAddsDuration", 3, BuffDesign::Add, 3, 0.0, 3, 180.0, 3, 2},
                             StackCase{"FullStackRefreshes", 3, BuffDesign::Add, 4, 0.0, 3, 60.0, 4, 3},
                             StackCase{"ReplaceResets", 3, BuffDesign::Replace, 2, 10.0, 2, 60.0, 2, 1},
                             StackCase{"KeepLeavesTime", 3, BuffDesign::Keep, 2, 10.0, 2, 50.0, 2, 1}),
                         [](const auto& info) { return String(info.param.name); });

// One row of the expiry table: a removal rule, then the on_remove runs, updated signals and
// lifetime it should lead to.
struct ExpiryCase {
    const char* name;
    int64_t remove_rule;
    int removes;
    int updated;
    double lifetime;  // seconds until the buff is gone
};

class BuffExpiryTest : public ::testing::TestWithParam<ExpiryCase> {};

TEST_P(BuffExpiryTest, ThreeStacksExpireByTheRemovalRule) {
    const ExpiryCase& c = GetParam();
    BuffHandler h;
    Ref<BuffData> d = make_buff("B", 10.0);
    d->max_stack = 3;
    // Keep stops the three adds from lengthening the timer. Under Add it would start at 30 s
    // instead of 10 and the lifetimes below would not hold.
    d->buff_update_time = BuffDesign::Keep;
    d->buff_remove_stack_update = c.remove_rule;
    Ref<CountingModule> remove = Ref<CountingModule>::make();
    d->on_remove = remove;
    for (int i = 0; i < 3; ++i) h.add_buff(BuffInfo::make(d));
    // Attached after the adds, so updated counts only the stacks lost to expiry.
    BuffSignalCounter signals(&h);
    double t = 0.0;
    // The limit of 100 s ends the loop if the buff never goes away, and the lifetime check then
    // fails instead of the test hanging.
    while (!h.buff_list.empty() && t < 100.0) {
        h.step(1.0);
        t += 1.0;
    }
    EXPECT_DOUBLE_EQ(t, c.lifetime);
    EXPECT_EQ(remove->applies, c.removes);
    EXPECT_EQ(signals.updated, c.updated);
    EXPECT_EQ(signals.removed, 1);
}

// Clear drops all three stacks at 10 s with one on_remove and no update. Reduce takes one stack at
// each expiry and refills the timer, so the stack goes 3, 2, 1 and ends at 30 s: three on_remove
// runs, but two updates, because the last loss is reported as removed.
INSTANTIATE_TEST_SUITE_P(Rules, BuffExpiryTest,
                         ::testing::Values(ExpiryCase{"Clear", BuffDesign::Clear, 1, 0, 10.0},
                                           ExpiryCase{"Reduce", BuffDesign::Reduce, 3, 2, 30.0}),
                         [](const auto& info) { return String(info.param.name); });

TEST(BuffHandler, ReduceShowsTheLoweredStackToOnRemoveAndClearRunsItOnce) {
    BuffHandler h;
    Ref<BuffData> d = make_buff("B", 10.0);
    d->max_stack = 3;
    d->buff_remove_stack_update = BuffDesign::Reduce;
    Ref<CountingModule> remove = Ref<CountingModule>::make();
    d->on_remove = remove;
    for (int i = 0; i < 3; ++i) h.add_buff(BuffInfo::make(d));
    h.remove_buff(h.find_buff("B"));
    // The stack is lowered from 3 to 2 before on_remove runs, so a module that reads cur_stack
    // sees what is left.
    EXPECT_EQ(remove->last_stack, 2);
    EXPECT_DOUBLE_EQ(h.find_buff("B")->duration_timer, 10.0);
    BuffSignalCounter signals(&h);
    h.clear_all_buffs();
    // One run came from the removal above and one from the clear, although two stacks were still
    // left.
    EXPECT_EQ(remove->applies, 2);
    EXPECT_EQ(signals.removed, 1);
    EXPECT_TRUE(h.buff_list.empty());
}

TEST(BuffHandler, RemovingABuffThatIsNoLongerActiveDoesNothing) {
    for (int64_t rule : {BuffDesign::Clear, BuffDesign::Reduce}) {
        SCOPED_TRACE(rule);
        BuffHandler h;
        Ref<BuffData> d = make_buff("B");
        d->buff_remove_stack_update = rule;
        Ref<CountingModule> remove = Ref<CountingModule>::make();
        d->on_remove = remove;
        // The test keeps its own reference, so it can pass the same info again after the handler
        // has dropped it.
        Ref<BuffInfo> info = BuffInfo::make(d);
        h.add_buff(info);
        BuffSignalCounter signals(&h);
        h.remove_buff(info);
        h.remove_buff(info);
        EXPECT_EQ(remove->applies, 1);
        EXPECT_EQ(signals.removed, 1);
        EXPECT_EQ(signals.updated, 0);
        // Reduce takes the only stack from 1 to 0, and the second call must not push it to -1.
        // Clear leaves the stack number as it was.
        EXPECT_EQ(info->cur_stack, rule == BuffDesign::Reduce ? 0 : 1);
        // A candidate never added is not removed either.
        h.remove_buff(BuffInfo::make(d));
        EXPECT_EQ(remove->applies, 1);
    }
}

// Higher priority comes first, and an equal one goes behind those already there. C with 9
// therefore moves ahead of A and B, while D with 5 lands after them.
TEST(BuffHandler, PriorityOrdersTheListAndTiesKeepArrival) {
    BuffHandler h;
    h.add_buff(BuffInfo::make(make_buff("A", 60, 5)));
    h.add_buff(BuffInfo::make(make_buff("B", 60, 5)));
    h.add_buff(BuffInfo::make(make_buff("C", 60, 9)));
    h.add_buff(BuffInfo::make(make_buff("D", 60, 5)));
    EXPECT_EQ(buff_ids(h), (std::vector<String>{"C", "A", "B", "D"}));
    // A refresh with a definition of another priority moves the buff.
    h.add_buff(BuffInfo::make(make_buff("A", 60, 1)));
    EXPECT_EQ(buff_ids(h), (std::vector<String>{"C", "B", "D", "A"}));
    h.add_buff(BuffInfo::make(make_buff("A", 60, 10)));
    EXPECT_EQ(buff_ids(h), (std::vector<String>{"A", "C", "B", "D"}));
}

// The definitions are separate objects that share only the id, which is enough to make the second
// add a refresh. The 20 s left of the first are replaced by the second's full 45, not added to it.
TEST(BuffHandler, RefreshTakesTheNewDefinitionCreatorAndTimers) {
    BuffHandler h;
    Ref<BuffData> first = make_buff("B", 30.0);
    h.add_buff(BuffInfo::make(first));
    h.step(10.0);
    Ref<BuffData> second = make_buff("B", 45.0);
    second->tick_time = 3.0;
    Ref<Resource> creator = Ref<Resource>::make();
    h.add_buff(BuffInfo::make(second, Variant(creator)));
    // Refers to the list's own element, so it holds only while the list is left unchanged.
    const Ref<BuffInfo>& kept = h.buff_list[0];
    EXPECT_EQ(kept->buff_data, second);
    EXPECT_EQ(kept->creator.as_object(), creator.ptr());
    EXPECT_DOUBLE_EQ(kept->duration_timer, 45.0);
    EXPECT_DOUBLE_EQ(kept->tick_timer, 3.0);
}

// The tick timer starts at zero, so frame 1 ticks and sets it to 1.0. Frames 2 and 3 bring it to
// 0.5 and 0, and frame 4 ticks again. Ticks are thus 1.5 s apart: the tick time plus one 0.5 s
// frame.
TEST(BuffHandler, TicksEveryTickTimePlusAFrameAndStillInTheFrameItExpires) {
    BuffHandler h;
    Ref<BuffData> d = make_buff("B", 3.0);
    d->tick_time = 1.0;
    Ref<CountingModule> tick = Ref<CountingModule>::make();
    d->on_tick = tick;
    h.add_buff(BuffInfo::make(d));
    std::vector<int> ticks;
    // Six frames of 0.5 s use up the 3 s duration exactly, so the buff must be gone after the last
    // one.
    for (int i = 0; i < 6 && !h.buff_list.empty(); ++i) {
        h.step(0.5);
        ticks.push_back(tick->applies);
    }
    // first frame ticks; then the timer counts 1.0 down over two frames and the next frame ticks
    EXPECT_EQ(ticks, (std::vector<int>{1, 1, 1, 2, 2, 2}));
    EXPECT_TRUE(h.buff_list.empty());

    // A zero-length buff still runs on_create and one tick before it ends.
    Ref<BuffData> flash = make_buff("F", 0.0);
    Ref<CountingModule> create = Ref<CountingModule>::make(), t2 = Ref<CountingModule>::make();
    flash->on_create = create;
    flash->on_tick = t2;
    h.add_buff(BuffInfo::make(flash));
    // Adding a buff whose time is already zero does not end it; that happens in the next step,
    // after its tick.
    h.step(0.016);
    EXPECT_EQ(create->applies, 1);
    EXPECT_EQ(t2->applies, 1);
    EXPECT_TRUE(h.buff_list.empty());
}

// The duration of 1 s would run out in the first step. With is_forever set it is ignored, and each
// of the 100 steps still gives one tick.
TEST(BuffHandler, ForeverBuffNeverExpiresAndKeepsTicking) {
    BuffHandler h;
    Ref<BuffData> d = make_buff("B", 1.0);
    d->is_forever = true;
    Ref<CountingModule> tick = Ref<CountingModule>::make();
    d->on_tick = tick;
    h.add_buff(BuffInfo::make(d));
    for (int i = 0; i < 100; ++i) h.step(1.0);
    EXPECT_EQ(h.buff_list.size(), 1u);
    EXPECT_EQ(tick->applies, 100);
}

TEST(BuffHandler, ModulesMayEndBuffsDuringAPass) {
    BuffHandler h;
    // A ends itself and B (behind it) when it ticks; C is untouched.
    Ref<BuffData> a = make_buff("A", 60, 3), b = make_buff("B", 60, 2), c = make_buff("C", 60, 1);
    Ref<CountingModule> ta = Ref<CountingModule>::make(), tb = Ref<CountingModule>::make(),
                        tc = Ref<CountingModule>::make();
    // The handler is captured by reference and changed while its own pass is running, so the pass
    // has to cope with entries that vanish under it.
    ta->on_apply = [&h](BuffInfo* self) {
        h.remove_buff(Ref<BuffInfo>(self));
        h.remove_buff(h.find_buff("B"));
    };
    a->on_tick = ta;
    b->on_tick = tb;
    c->on_tick = tc;
    for (const auto& d : {a, b, c}) h.add_buff(BuffInfo::make(d));
    h.step(0.1);
    EXPECT_EQ(ta->applies, 1);
    EXPECT_EQ(tb->applies, 0);
    // Two entries ahead of C are gone by the time its turn comes. A pass that walked the shrinking
    // list by index would step over it.
    EXPECT_EQ(tc->applies, 1);
    EXPECT_EQ(buff_ids(h), (std::vector<String>{"C"}));

    // The same in a hook pass: a buff ended before its turn is skipped, one added is not seen.
    Ref<BuffData> d = make_buff("D", 60, 5), e = make_buff("E", 60, 4);
    Ref<CountingModule> md = Ref<CountingModule>::make(), me = Ref<CountingModule>::make();
    d->on_study = md;
    e->on_study = me;
    // Here the hook also adds a buff, so the list both shrinks and grows during the pass.
    md->on_apply = [&h](BuffInfo*) {
        h.remove_buff(h.find_buff("E"));
        h.add_buff(BuffInfo::make(make_buff("late", 60, 0)));
    };
    h.add_buff(BuffInfo::make(d));
    h.add_buff(BuffInfo::make(e));
    h.on_study();
    EXPECT_EQ(md->applies, 1);
    EXPECT_EQ(me->applies, 0);
}

TEST(BuffHandler, OneHookContextAccumulatesOverTheBuffsInOrder) {
    BuffHandler h;
    Ref<CountingModule> m = Ref<CountingModule>::make();
    for (const char* id : {"A", "B", "C"}) {
        Ref<BuffData> d = make_buff(id);
        d->on_crafting_validate = m;  // one module shared by three definitions
        h.add_buff(BuffInfo::make(d));
    }
    // Leaves the slot empty, so the pass has to step over a buff without a module; the count stays
    // at 3.
    h.add_buff(BuffInfo::make(make_buff("none")));
    Dictionary ctx;
    h.fire_event(BuffSlot::on_crafting_validate, ctx);
    EXPECT_EQ(ctx.get("seen"), Variant(3));
    // Slots nothing fires with apply_event are refused.
    Dictionary other;
    h.fire_event(BuffSlot::on_work, other);
    EXPECT_TRUE(other.empty());
}

// Ten frames of 1 s at scale 4 take 40 s off 100, leaving 60. The paused frames take nothing, and
// one more frame at scale 1 leaves 59.
TEST(BuffHandler, TimeRunsOnScaledFrameTimeAndStopsWhilePaused) {
    SceneTree tree;
    auto* h = new BuffHandler();
    tree.get_root()->add_child(h);
    h->add_buff(BuffInfo::make(make_buff("B", 100.0)));
    tree.set_time_scale(4.0);
    for (int i = 0; i < 10; ++i) tree.step(1.0);
    // Compared with a small tolerance, since the timer is the result of repeated subtraction.
    EXPECT_NEAR(h->buff_list[0]->duration_timer, 60.0, 1e-9);
    tree.set_paused(true);
    for (int i = 0; i < 10; ++i) tree.step(1.0);
    EXPECT_NEAR(h->buff_list[0]->duration_timer, 60.0, 1e-9);
    tree.set_paused(false);
    tree.set_time_scale(1.0);
    tree.step(1.0);
    EXPECT_NEAR(h->buff_list[0]->duration_timer, 59.0, 1e-9);
}

// The handler is a local outside the tree, and the player is set on the GameSystem. The same
// handler is tried before and after the player has a fitting job, so the job is the only
// difference between refusal and success.
TEST(BuffHandler, InspirationBuffNeedsADrinkInspireJob) {
    SceneTree tree;
    auto* gs = new GameSystem();
    tree.get_root()->add_child(gs);
    Player* player = Player::create();
    tree.get_root()->add_child(player);
    gs->player = player;
    BuffHandler h;
    BuffSignalCounter signals(&h);
    h.add_buff(BuffInfo::make(make_buff(BuffHandler::INSPIRE_CHANCE_MODIFIER_BUFF_ID)));
    EXPECT_TRUE(h.buff_list.empty());
    // A refused buff must send no signal either, or listeners would show one that is not in the
    // list.
    EXPECT_EQ(signals.added, 0);

    Ref<JobData> job = Ref<JobData>::make();
    job->job_context = Dictionary{{BuffHandler::DRINK_INSPIRE_JOB_CONTEXT_KEY, true}};
    player->current_job()->current_job_data = job;
    h.add_buff(BuffInfo::make(make_buff(BuffHandler::INSPIRE_CHANCE_MODIFIER_BUFF_ID)));
    EXPECT_EQ(h.buff_list.size(), 1u);
    EXPECT_EQ(signals.added, 1);
}

// Covers both forms of a missing definition: a null reference and an info object whose buff_data
// was never set.
TEST(BuffHandler, RefusesAMissingDefinition) {
    BuffHandler h;
    BuffSignalCounter signals(&h);
    h.add_buff(Ref<BuffInfo>());
    h.add_buff(Ref<BuffInfo>::make());
    EXPECT_TRUE(h.buff_list.empty());
    EXPECT_EQ(signals.added, 0);
}

}  // namespace
