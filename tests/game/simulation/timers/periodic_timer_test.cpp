/*
 * Runs the simulation's periodic timers through logic->advance() and checks when they fire, what
 * time they are left with and whether they go on. Timers count in game hours while advance() takes
 * seconds, 15 to the game hour, so advance(30) takes two hours off a timer. PeriodicTest builds a
 * timer with a chosen period and remaining time, adds it to the logic node and counts its signals
 * through handles. The last tests feed periods of 0 and look up timers in the real world scene.
 */
#include "game/simulation/game_logic_scene.h"
#include "game/simulation/game_logic_world.h"
#include "game/simulation/saving/saving_manager.h"
#include "game/simulation/timers/autosave_update_time_data.h"
#include "game/simulation/timers/company_update_time_data.h"
#include "game/simulation/timers/cooldown_update_time_data.h"
#include "game/simulation/timers/customer_visit_update_time_data.h"
#include "game/simulation/timers/day_pass_update_time_data.h"
#include "game/simulation/timers/inspire_update_time_data.h"
#include "game/simulation/timers/random_update_time_data.h"
#include "game/simulation/timers/scratch_card_update_time_data.h"

namespace {

// The save service as the autosave timer sees it.
class FakeSaver : public Node {
    // Derives from Node alone, so the autosave timer reaches save_game by its bound name on the
    // node registered as SavingManager.
    OBJ_CLASS(FakeSaver, Node)
public:
    int saves = 0;
    void save_game() { ++saves; }
    static void bind_members(ClassBinder& b) { b.method("save_game", &FakeSaver::save_game); }
};
REGISTER_CLASS(FakeSaver);

class PeriodicTest : public SimWorld {
protected:
    template <typename T>
    T* timer(const char* name, double period, double left) {
        auto* t = new T();
        t->set_name(name);
        t->update_time = period;
        t->set_current_time(left);
        logic->add_child(t);
        return t;
    }
    // Returns an index into counters_ for fired(). The callback holds its own shared pointer to
    // the count, so the count stays valid when the vector grows.
    int count(Object* o, const char* signal) {
        auto n = std::make_shared<int>(0);
        counters_.push_back(n);
        o->connect(signal, Callable([n](const Array&) { ++*n; }));
        return int(counters_.size() - 1);
    }
    int fired(int handle) const { return *counters_[size_t(handle)]; }
    std::vector<std::shared_ptr<int>> counters_;
};

// One hour left minus 12 gives -11, and adding two periods of 10 brings the timer to 9. The plain
// timer signals once for both ends, while the visit timer passes the number of periods, 2, as its
// argument.
TEST_F(PeriodicTest, OneWrapPerTickHoweverManyPeriodsItSpans) {
    auto* base = timer<UpdateTimeData>("base", 10, 1);
    auto* visits = timer<CustomerVisitUpdateTimeData>("visits", 10, 1);
    int ends = count(base, "update_event");
    int reported = -1;
    visits->connect("update_customer_visit", Callable([&](const Array& a) { reported = int(a.get(0).to_int()); }));
    logic->advance(180);  // 12 game hours inside one tick
    EXPECT_EQ(fired(ends), 1);
    EXPECT_DOUBLE_EQ(base->get_current_time(), 9);
    EXPECT_EQ(reported, 2);
    EXPECT_DOUBLE_EQ(visits->get_current_time(), 9);
}

// The same numbers with nothing connected: the time stays at 1 - 12 = -11 and is not wrapped.
TEST_F(PeriodicTest, VisitCounterWaitsForAListener) {
    auto* visits = timer<CustomerVisitUpdateTimeData>("visits", 10, 1);
    logic->advance(180);
    EXPECT_DOUBLE_EQ(visits->get_current_time(), -11);
}

// From 1.5 hours, 9 seconds take off 0.6 and leave 0.9: less than one hour already counts as the
// end. The timer then disables itself and goes back to its full 24, and the next 10 hours change
// nothing.
TEST_F(PeriodicTest, CooldownEndsBelowOneHour) {
    auto* cd = timer<CooldownUpdateTimeData>("walkpet_cooldown_time1", 24, 24);
    int ends = count(cd, "update_event");
    cd->set_current_time(1.5);
    logic->advance(0.6 * 15);
    EXPECT_EQ(fired(ends), 1);
    EXPECT_FALSE(cd->enabled);
    EXPECT_DOUBLE_EQ(cd->get_current_time(), 24);
    logic->advance(150);
    EXPECT_DOUBLE_EQ(cd->get_current_time(), 24) << "stopped until started again";
    bool loaded = false;
    cd->connect("on_load_time", Callable([&](const Array& a) { loaded = a.get(0).to_bool(); }));
    cd->start_cool_down();
    EXPECT_TRUE(cd->enabled);
    EXPECT_TRUE(loaded);
}

// A tick of 11 seconds is skipped whole, while ticks of 10 count. Two of them take 1.33 hours off
// the one remaining, which ends the period although enabled is false. The newly drawn period is at
// least cool_down_time long and goes into the saved record.
TEST_F(PeriodicTest, InspirationIgnoresLongTicksAndCountsWhileDisabled) {
    auto* insp = timer<InspireUpdateTimeData>("inspire_update_time", 48, 1);
    insp->enabled = false;
    int rolls = count(insp, "trigger_inspire");
    logic->advance(11);
    EXPECT_DOUBLE_EQ(insp->get_current_time(), 1);
    logic->advance(10);
    logic->advance(10);
    EXPECT_EQ(fired(rolls), 1);
    EXPECT_FALSE(insp->enabled);
    EXPECT_GE(insp->current_update_time, insp->cool_down_time);
    EXPECT_DOUBLE_EQ(insp->get_current_time(), insp->current_update_time);
    Dictionary record;
    ASSERT_TRUE(SavingManager::save_record(insp, record));
    EXPECT_EQ(record.get("current_update_time"), Variant(insp->current_update_time));
}

TEST_F(PeriodicTest, ScratchBoothStandsUntilItsWindowCloses) {
    auto* booth = timer<ScratchCardUpdateTimeData>("lucky_scratch_card_update_time", 72, 2);
    booth->cool_down_time = 48;
    booth->exist_time = 12;
    int spawns = count(booth, "spawn_scratch_shop");
    int kills = count(booth, "kill_scratch_shop");
    logic->advance(1);
    logic->advance(1);
    EXPECT_EQ(fired(spawns), 2) << "a new game shows the booth every counted tick";
    logic->advance(30);  // the period ends: a new one is drawn, no signal
    EXPECT_EQ(fired(spawns), 2);
    double period = booth->current_update_time;
    EXPECT_GE(period, 48);
    // With 13 hours of the period gone and an exist_time of 12, the window has closed, so the next
    // tick sends the kill signal.
    booth->set_current_time(period - 13);
    logic->advance(1);
    EXPECT_EQ(fired(kills), 1);
}

// The first tick of 2 hours uses up the one hour left and disables the timer, so the second
// neither ends a cycle nor reports a length. The reported 30 is in the seconds of advance(), not
// in game hours.
TEST_F(PeriodicTest, CompanyCycleRunsOnceAndReportsTickLengths) {
    auto* company = timer<CompanyUpdateTimeData>("run_company_update_time", 2, 1);
    int ends = count(company, "update_event");
    std::vector<double> lengths;
    company->connect("consume_time_event", Callable([&](const Array& a) { lengths.push_back(a.get(0).to_float()); }));
    logic->advance(30);
    logic->advance(30);
    EXPECT_EQ(fired(ends), 1);
    EXPECT_FALSE(company->enabled);
    EXPECT_EQ(lengths, std::vector<double>{30});
}

TEST_F(PeriodicTest, AutosaveAndDayPassActInsideTheTick) {
    if (Node* real = tree->get_autoload("SavingManager")) real->free();
    auto* saver = new FakeSaver();
    tree->add_autoload("SavingManager", saver);
    auto* autosave = timer<AutosaveUpdateTimeData>("autosave", 4, 1);
    auto* gift = timer<DayPassUpdateTimeData>("day_pass", 24, 1);
    int64_t gold = player->current_gold();
    logic->advance(30);
    EXPECT_EQ(saver->saves, 1);
    // 1 - 2 leaves -1, yet the timer shows the full 4 and not 3: the overdraft is dropped.
    EXPECT_DOUBLE_EQ(autosave->get_current_time(), 4);
    EXPECT_EQ(player->current_gold(), gold + 800);
    EXPECT_FALSE(gift->enabled);
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_EQ(boxes()[0]->confirm_text, "DAY_PASS_REWARD_TEXT_1");
    // About 26.7 hours, longer than the gift's period of 24, so a timer still running would have
    // paid again.
    logic->advance(400);
    EXPECT_EQ(player->current_gold(), gold + 800) << "one time only";
}

// 1 - 7 leaves -6. Carried into a new period of at most 8 it would give 2 or less, below the lower
// bound of 4 set by cool_down_time.
TEST_F(PeriodicTest, RandomPeriodsDropTheOverdraft) {
    auto* npc = timer<RandomUpdateTimeData>("npc_spawn_time1", 8, 1);
    npc->cool_down_time = 4;
    npc->period_signal = "spawn_npc";
    int spawns = count(npc, "spawn_npc");
    logic->advance(7 * 15);
    EXPECT_EQ(fired(spawns), 1);
    EXPECT_GE(npc->get_current_time(), 4);
    EXPECT_LE(npc->get_current_time(), 8);
}

// A period of 0 or less used to divide by zero in the wrap; such a timer never fires.
class BadPeriodTest : public PeriodicTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(BadPeriodTest, NonPositivePeriodNeverFiresAndWarnsOnce) {
    auto* t = dynamic_cast<UpdateTimeData*>(ClassDB::instantiate(GetParam()));
    ASSERT_NE(t, nullptr);
    t->set_name("bad");
    t->update_time = 0;
    t->set_current_time(0.5);
    logic->add_child(t);
    int ends = count(t, "update_event");
    // The visit timer does not wrap without a listener, so one is connected here; its count is not
    // checked.
    if (t->has_signal("update_customer_visit")) count(t, "update_customer_visit");
    logic->advance(30);
    int warnings = count_lines("is not positive, the timer never fires");
    EXPECT_GT(warnings, 0);
    for (int i = 0; i < 3; ++i) logic->advance(30);
    EXPECT_EQ(fired(ends), 0);
    EXPECT_EQ(count_lines("is not positive, the timer never fires"), warnings) << "warned once";
}

INSTANTIATE_TEST_SUITE_P(Kinds, BadPeriodTest,
                         ::testing::Values("UpdateTimeData", "RandomUpdateTimeData", "CooldownUpdateTimeData",
                                           "CustomerVisitUpdateTimeData", "AutosaveUpdateTimeData"));

TEST_F(PeriodicTest, WorldSceneTimersAreFoundByName) {
    GameLogic* scene = build_game_logic_scene();
    scene->auto_start = false;
    world->add_child(scene);
    for (const char* name : {"npc_spawn_time1", "inspire_update_time", "job_update_time1",
                             "lucky_scratch_card_update_time", "run_company_update_time"})
        EXPECT_NE(scene->get_timer(name), nullptr) << name;
    EXPECT_EQ(gs->game_logic.get(), scene);
    EXPECT_FALSE(scene->get_timer("npc_spawn_time1")->get_scene_file_path().empty());
    // Called twice because the second call must not add a second connection, or one signal would
    // be handled twice.
    player->connect_world_timers();
    player->connect_world_timers();
    EXPECT_EQ(scene->get_timer("inspire_update_time")->connection_count("trigger_inspire"), 1);
}

}  // namespace
