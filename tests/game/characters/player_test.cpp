// The player's need step, gold, reputation, dying and death, its activity machine's rules,
// save records and tap-to-move, in the shared small world of the game-logic tests.
#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <unistd.h>

#include "engine/audio/audio_stream.h"
#include "engine/audio/audio_stream_player_2d.h"
#include "engine/core/paths.h"
#include "engine/input/input_event.h"
#include "engine/scene/navigation_agent_2d.h"
#include "game/careers/job_data.h"
#include "game/characters/character_status.h"
#include "game/characters/current_job.h"
#include "game/characters/npc_progress.h"
#include "game/characters/player_states/idle_state.h"
#include "game/simulation/saving/saving_manager.h"
#include "game/simulation/states/state_machine.h"

#include "../simulation/game_logic_world.h"

namespace {

// The decorate manager's bed question.
class FakeDecorate : public Node {
    OBJ_CLASS(FakeDecorate, Node)

public:
    bool has_bed = false;
    bool is_decor_mode = false;
    // The test only asks whether there is a bed, so the fake hands out itself as one. An empty
    // Variant means there is none.
    Variant get_random_bed() { return has_bed ? Variant(static_cast<Object*>(this)) : Variant(); }
    static void bind_members(ClassBinder& b) {
        b.method("get_random_bed", &FakeDecorate::get_random_bed);
        b.property("is_decor_mode", &FakeDecorate::is_decor_mode);
    }
};
REGISTER_CLASS(FakeDecorate);

class PlayerTest : public SimWorld {
protected:
    CharacterStatus* needs() { return player->character_status(); }
    PlayerStateMachine* sm() { return player->character_sm(); }
    // Gives an empty string while the machine has no current state.
    String state() { return sm()->get_current_state() ? sm()->get_current_state()->get_name() : String(); }
    // The order is emotion, health, sleep, hunger, hygiene; sleep comes before hunger.
    void set_needs(double e, double h, double s, double hu, double hy) { needs()->restore(e, h, s, hu, hy); }
    std::vector<String> box_texts() {
        std::vector<String> out;
        for (ConfirmPanel* b : boxes()) out.push_back(b->confirm_text);
        return out;
    }
    // Counts boxes whose text matches exactly; each comparison adds 0 or 1.
    int boxes_with(const String& text) {
        int n = 0;
        for (const String& t : box_texts()) n += t == text;
        return n;
    }
    // Frames of game seconds (time scale 1).
    void wait(double seconds) { tree->step_frames(int(seconds * 60) + 2); }
};

// ---- the need step --------------------------------------------------------------------------

struct NeedCase {
    const char* name;
    double emotion, health, sleep, hunger, hygiene;
    // In units of game time, 15 to the game hour.
    double time;
    double want_emotion, want_health;
};

class NeedStepTest : public PlayerTest, public ::testing::WithParamInterface<NeedCase> {};

// The losses are per game hour and scale with the time: half_hour takes 7.5 units from the same
// needs as three_empty, so it loses 3 / 2 = 1.5 emotion and 2.12 / 2 = 1.06 health, which leaves
// 48.5 and 48.94.
TEST_P(NeedStepTest, DecaysByThresholds) {
    const NeedCase& c = GetParam();
    set_needs(c.emotion, c.health, c.sleep, c.hunger, c.hygiene);
    player->character_consume_time(c.time);
    EXPECT_NEAR(needs()->current_emotion(), c.want_emotion, 1e-9);
    EXPECT_NEAR(needs()->current_health(), c.want_health, 1e-9);
}

// Each case's name becomes part of its test's name, so it must be unique and consist of letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, NeedStepTest,
                         ::testing::Values(NeedCase{"all_full", 100, 100, 100, 100, 100, 15, 100, 100},
                                           // Three empty needs: emotion -3 (low), health -(0.8 + 0.72 + 0.6).
                                           NeedCase{"three_empty", 50, 50, 0, 0, 0, 15, 47, 47.88},
                                           // Emotion empty as well: health also loses 0.2.
                                           NeedCase{"emotion_empty", 0, 50, 0, 0, 0, 15, 0, 47.68},
                                           // Health below 30 adds 2 to the emotion loss.
                                           NeedCase{"low_health", 50, 20, 0, 0, 0, 15, 45, 17.88},
                                           // Just at the thresholds nothing is low.
                                           NeedCase{"at_thresholds", 50, 30, 30, 30, 30, 15, 50, 30},
                                           NeedCase{"half_hour", 50, 50, 0, 0, 0, 7.5, 48.5, 48.94}),
                         [](const auto& info) { return String(info.param.name); });

// The dying time counts up while health is 0. The reminder needs more than 2 units and death more
// than 50, so both are tested on the boundary and one unit past it.
TEST_F(PlayerTest, DyingWarnsOnceResetsOnHealthAndDiesAfterFifty) {
    set_needs(0, 0, 0, 0, 0);
    player->character_consume_time(2);
    EXPECT_EQ(boxes_with("INFO_PLAYER_IS_DYING"), 0) << "2 is not above the reminder threshold";
    player->character_consume_time(1);
    EXPECT_EQ(boxes_with("INFO_PLAYER_IS_DYING"), 1);
    // The count is now 2 + 1 + 3 = 6, well over the threshold, yet the reminder is not repeated.
    player->character_consume_time(3);
    EXPECT_EQ(boxes_with("INFO_PLAYER_IS_DYING"), 1) << "once per dying episode";
    // Food lifts health to 5: the count starts again and the reminder is re-armed.
    needs()->set_current_health(5);
    EXPECT_EQ(player->current_dying_time, 0);
    EXPECT_FALSE(player->is_dying_reminder_show);
    needs()->set_current_health(0);
    player->character_consume_time(3);
    EXPECT_EQ(boxes_with("INFO_PLAYER_IS_DYING"), 2);
    // After the restart the count is 3 + 47 = 50, exactly on the limit. The single unit that
    // follows makes it 51 and brings death.
    player->character_consume_time(47);
    EXPECT_DOUBLE_EQ(player->current_dying_time, 50);
    EXPECT_EQ(state(), "idle") << "50 is not yet death";
    EXPECT_FALSE(player->is_player_dead);
    player->character_consume_time(1);
    EXPECT_EQ(state(), "die");
    EXPECT_TRUE(player->is_player_dead);
    EXPECT_EQ(boxes_with("INFO_PLAYER_IS_DEAD"), 1);
    // Nothing changes any more.
    needs()->restore(50, 0, 50, 50, 50);
    player->character_consume_time(30);
    EXPECT_DOUBLE_EQ(needs()->current_emotion(), 50);
    EXPECT_DOUBLE_EQ(player->current_dying_time, 51);
}

TEST_F(PlayerTest, DeathDuringAnActivityAndConfirmingDeletesTheSlot) {
    String previous_user = Paths::user_dir();
    String dir = String(LIFESIM_BINARY_DIR) + "/test-user-player-death";
    FileAccess::make_dirs(dir);
    // The save slot is written to and deleted from a directory of its own below the build tree.
    // The previous user directory is put back at the end for the tests that follow.
    Paths::set_user_dir(dir);
    SavingManager* saving = SavingManager::get();
    ASSERT_NE(saving, nullptr);
    saving->save_slot = "1";
    // The file name is "gamedata_" followed by the slot set above. Its content does not matter
    // here, only whether the file exists.
    String slot = Paths::user_path("gamedata_1");
    ASSERT_TRUE(FileAccess::write_text(slot, "x"));

    set_state("work");
    set_needs(0, 0, 0, 0, 0);
    // Health held at 0 through the game clock, tick by tick.
    for (int i = 0; i < 60 && !player->is_player_dead; ++i) player->character_consume_time(1);
    EXPECT_EQ(state(), "die") << "entered even from an activity";
    std::vector<ConfirmPanel*> dead;
    for (ConfirmPanel* b : boxes())
        if (b->confirm_text == "INFO_PLAYER_IS_DEAD") dead.push_back(b);
    ASSERT_EQ(dead.size(), 1u);
    EXPECT_EQ(dead[0]->current_confirm_action, "on_player_died_confirm");
    EXPECT_FALSE(dead[0]->is_deny_visible()) << "it can only be confirmed";
    // Confirming the box runs on_player_died_confirm, which deletes the file of the current slot.
    dead[0]->on_confirm();
    EXPECT_FALSE(FileAccess::exists(slot));
    Paths::set_user_dir(previous_user);
}

// ---- gold and reputation ---------------------------------------------------------------------

TEST_F(PlayerTest, LivingExpensesComeOnceThreeGameSecondsAfterGoldFallsTo30) {
    // One above the limit, so the step from 31 to 30 is what triggers the payment.
    player->set_current_gold(31);
    player->add_gold(-1);
    EXPECT_EQ(player->current_gold(), 30);
    // The flag is set when the payment is scheduled, before the money arrives, so a second fall in
    // gold during the delay cannot schedule another.
    EXPECT_TRUE(player->received_living_expenses);
    tree->set_time_scale(4.0);  // the delay follows the time scale: 0.75 s of real time
    // 30 frames are 0.5 s of real time, or 2 game seconds at a scale of 4: still too early. With
    // the next 20 it is 50 frames, or about 3.3 game seconds, and the 300 gold have arrived.
    tree->step_frames(30);
    EXPECT_EQ(player->current_gold(), 30);
    tree->step_frames(20);
    EXPECT_EQ(player->current_gold(), 330);
    EXPECT_EQ(boxes_with("INFO_LIVING_EXPENSES"), 1);
    tree->set_time_scale(1.0);
    // Gold falls below the limit again, and the wait of four seconds outlasts the delay of three,
    // so a second payment would show.
    player->add_gold(-330);
    wait(4);
    EXPECT_EQ(player->current_gold(), 0) << "once per save";
    EXPECT_EQ(boxes_with("INFO_LIVING_EXPENSES"), 1);
}

TEST_F(PlayerTest, GoldIsClampedAndSoundsFollowTheSign) {
    Ref<AudioStream> gain = Ref<AudioStream>::make(), lose = Ref<AudioStream>::make();
    player->player_sfx_lib = Dictionary{{"gain_gold_sfx", Variant(gain)}, {"lose_gold_sfx", Variant(lose)}};
    std::vector<std::pair<int64_t, bool>> seen;
    // The signal carries the new amount and whether it counts as an increase.
    player->connect("update_current_gold_ui",
                    Callable([&seen](const Array& a) { seen.emplace_back(a.get(0).to_int(), a.get(1).to_bool()); }));
    player->set_current_gold(100);
    player->add_gold(0);
    EXPECT_EQ(player->audio_player()->get_stream(), lose) << "add_gold(0) plays the lose sound";
    // 100 + MAX_GOLD is over the bound and is cut to MAX_GOLD. The loss below is twice the
    // maximum, so it goes past zero and is cut there.
    player->add_gold(Player::MAX_GOLD);
    EXPECT_EQ(player->current_gold(), Player::MAX_GOLD);
    EXPECT_EQ(player->audio_player()->get_stream(), gain);
    player->add_gold(-2 * Player::MAX_GOLD);
    EXPECT_EQ(player->current_gold(), 0);
    // One signal for set_current_gold(100) and one for each of the three add_gold calls, the one
    // with 0 included. So index 2 is the large gain and index 3 the large loss.
    ASSERT_EQ(seen.size(), 4u);
    EXPECT_EQ(seen[2], std::make_pair(Player::MAX_GOLD, true)) << "increased although cut at the bound";
    EXPECT_EQ(seen[3], std::make_pair(int64_t(0), false));
}

TEST_F(PlayerTest, ReputationLossPromptsAndReachesKnownFriendsASecondLater) {
    NPCProgress* npcs = player->npc_progress();
    npcs->set_npc_progress(Dictionary{{"resource/npc_data/a", Dictionary{{"relationship", int64_t(20)}}},
                                      {"resource/npc_data/b", Dictionary{{"relationship", int64_t(0)}}}});
    player->set_current_reputation(5);
    // Reputation can only fall from 5 to 0, but the prompt shows the requested -10, and the friend
    // loses the full 10 as well: 20 - 10 = 10.
    player->add_reputation(-10);
    EXPECT_EQ(player->current_reputation(), 0);
    ASSERT_EQ(PromptProbe::shown.size(), 1u);
    EXPECT_EQ(PromptProbe::shown[0], "-10[img=20x20]resource/pictureRes/reputation_icon[/img]");
    // The friend has not lost anything yet; the loss comes with the delay that the next line waits
    // out.
    EXPECT_EQ(npcs->get_relationship("resource/npc_data/a"), 20);
    wait(1);
    EXPECT_EQ(npcs->get_relationship("resource/npc_data/a"), 10);
    EXPECT_EQ(npcs->get_relationship("resource/npc_data/b"), 0) << "only NPCs above 0 lose";
}

TEST_F(PlayerTest, InspirationIgnoredWhileInspiredAndEndsByTime) {
    player->inspire_chance = 100;
    player->trigger_inspire();
    ASSERT_TRUE(player->get_is_inspired());
    double left = player->inspire_time_left;
    EXPECT_GE(left, 60);
    EXPECT_LE(left, 300);
    player->trigger_inspire();
    EXPECT_EQ(player->inspire_time_left, left) << "already inspired: ignored";
    // Consuming exactly the time left is enough: inspiration ends when it reaches zero, not one
    // step later.
    player->character_consume_time(left);
    EXPECT_FALSE(player->get_is_inspired());
}

// Changes made in play go through the job's perks, while loading a save has to put back the stored
// numbers as they are.
TEST_F(PlayerTest, JobPerksScaleChangesDuringPlayButNotARestoredSave) {
    Ref<JobData> job = Ref<JobData>::make();
    job->job_context = Dictionary{{"emotion_decline_buff", 0.5}, {"health_buff", 0.5}};
    player->current_job()->current_job_data = job;
    set_needs(80, 50, 100, 100, 100);
    needs()->set_current_emotion(60);
    needs()->set_current_health(60);
    // The decline from 80 to 60 is 20; the buff of 0.5 halves it to 10, which leaves 70. For
    // health the buff adds half to the gain: 50 to 60 is 10, becomes 15 and gives 65.
    EXPECT_DOUBLE_EQ(needs()->current_emotion(), 70);
    EXPECT_DOUBLE_EQ(needs()->current_health(), 65);
    needs()->set_current_emotion(90);
    EXPECT_DOUBLE_EQ(needs()->current_emotion(), 90) << "rises are not scaled";
    Dictionary record = needs()->get_save_data();
    EXPECT_EQ(record.get("proxy_prop"), Variant("player.character_status"));
    // With the perks applied, loading would end elsewhere: emotion 90 to 40 would lose only 25 and
    // stop at 65, and health 65 to 80 would gain 22.5 and reach 87.5.
    record["current_emotion"] = 40.0;
    record["current_health"] = 80.0;
    needs()->load_save_data(record);
    EXPECT_DOUBLE_EQ(needs()->current_emotion(), 40);
    EXPECT_DOUBLE_EQ(needs()->current_health(), 80);
}

// A damaged save cannot push a need out of 0..100, hand it NaN or infinity, or set the need
// maxima it never saves.
TEST_F(PlayerTest, SavedNeedsAreHeldToTheirRangeAndNonFiniteOnesRefused) {
    const double inf = std::numeric_limits<double>::infinity();
    struct Case {
        Variant saved;
        double expected;  // from 50
        // Part of the log line the case must produce; empty if the case does not ask for one.
        const char* line;
    };
    // Finite values out of range are cut to the nearer end, so 1e308 becomes 100 and -5 becomes 0.
    // NaN and both infinities are refused and leave the 50 set before. A whole number such as 70
    // is taken like a decimal one.
    const Case cases[] = {
        {1e308, 100, "out of range"},       {-5.0, 0, "out of range"},
        {std::nan(""), 50, "不是有限的数"}, {inf, 50, "不是有限的数"},
        {-inf, 50, "不是有限的数"},         {int64_t(70), 70, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.saved.stringify());
        set_needs(50, 50, 50, 50, 50);
        // The lines of the case before are dropped, so the count below covers this load alone.
        lines.clear();
        Dictionary record = needs()->get_save_data();
        record["current_hunger"] = c.saved;
        needs()->load_save_data(record);
        EXPECT_DOUBLE_EQ(needs()->current_hunger(), c.expected);
        if (*c.line) EXPECT_GE(count_lines(c.line), 1);
    }
    Dictionary record = needs()->get_save_data();
    // The maximum is no saved field. An entry for it is reported and ignored, so a save cannot
    // widen the range that the needs are held to.
    record["max_hunger"] = 1e9;
    needs()->load_save_data(record);
    EXPECT_DOUBLE_EQ(needs()->max_hunger, 100.0);
    EXPECT_GE(count_lines("max_hunger is not a field CharacterStatus saves"), 1);
}

// ---- the activity machine -------------------------------------------------------------------

struct TransitionCase {
    const char* name;
    const char* from;
    const char* to;
    bool sleep_walk;  // the new context's "end_state" is "sleep"
    // Whether the fake decorate manager has a bed to offer.
    bool bed;
    // If true the machine ends in "to", otherwise it must still be in "from".
    bool accepted;
    // Whether the request brings up the box that says the player is busy.
    bool busy_box;
};

class TransitionTest : public PlayerTest, public ::testing::WithParamInterface<TransitionCase> {};

TEST_P(TransitionTest, FollowsTheRules) {
    const TransitionCase& c = GetParam();
    auto* decorate = new FakeDecorate();
    decorate->has_bed = c.bed;
    world->add_child(decorate);
    // The world owns the fake as its child; gs holds only a weak reference to it.
    gs->decorate_manager = WeakRef<Node>(decorate);
    set_state(c.from);
    Dictionary ctx = c.sleep_walk ? Dictionary{{"end_state", "sleep"}} : Dictionary{{"job", "resource/job/j1"}};
    sm()->change_state_with_context(c.to, ctx);
    EXPECT_EQ(state(), c.accepted ? c.to : c.from);
    // Only a busy activity that turns another one down shows the box. A missing bed and a dead
    // player refuse without it.
    EXPECT_EQ(boxes_with("INFO_PLAYER_BUSY_STATE"), c.busy_box ? 1 : 0);
}

// The rules the cases cover: idle, move, run and walk give way to the next state. Work gives way
// to idle and to a walk to bed, but not to travel. Sleep gives way to death, and death to nothing.
// A walk to bed also needs a bed, whatever state it starts from.
INSTANTIATE_TEST_SUITE_P(
    Rules, TransitionTest,
    ::testing::Values(TransitionCase{"idle_to_work", "idle", "work", false, false, true, false},
                      TransitionCase{"run_to_travel", "run", "travel", false, false, true, false},
                      TransitionCase{"move_to_run", "move", "run", false, false, true, false},
                      TransitionCase{"work_to_travel", "work", "travel", false, false, false, true},
                      TransitionCase{"work_to_idle", "work", "idle", false, false, true, false},
                      TransitionCase{"walk_to_work", "walk", "work", false, false, true, false},
                      TransitionCase{"sleep_to_die", "sleep", "die", false, false, true, false},
                      TransitionCase{"die_to_idle", "die", "idle", false, false, false, false},
                      TransitionCase{"die_to_die_walk", "die", "walk", true, true, false, false},
                      TransitionCase{"work_to_bed_with_bed", "work", "walk", true, true, true, false},
                      TransitionCase{"work_to_bed_without_bed", "work", "walk", true, false, false, false},
                      TransitionCase{"idle_to_bed_without_bed", "idle", "walk", true, false, false, false}),
    [](const auto& info) { return String(info.param.name); });

TEST_F(PlayerTest, ARefusedOrUnknownChangeKeepsStateAndContext) {
    set_state("work");
    sm()->change_state_with_context("work", Dictionary{{"job", "resource/job/j1"}});
    int announced = 0;
    // Connected after the change to work, so the counter sees only the two requests below.
    sm()->connect("on_change_state1", Callable([&announced](const Array&) { ++announced; }));
    sm()->change_state_with_context("travel", Dictionary{{"travel", "resource/travel/t1"}});
    EXPECT_EQ(state(), "work");
    EXPECT_EQ(sm()->state_context, (Dictionary{{"job", "resource/job/j1"}}));
    // A name the machine does not know must be turned down before the new context replaces the old
    // one, otherwise work would go on with the context of a travel.
    sm()->change_state_with_context("no_such_state", Dictionary{{"travel", "resource/travel/t1"}});
    EXPECT_EQ(state(), "work");
    EXPECT_EQ(sm()->state_context, (Dictionary{{"job", "resource/job/j1"}}));
    EXPECT_EQ(announced, 2) << "refused requests are announced too";
    // A save now writes the activity with its own context.
    Dictionary record = sm()->get_save_data();
    EXPECT_EQ(record.get("current_state"), Variant("work"));
    EXPECT_EQ(record.get("state_context"), Variant(Dictionary{{"job", "resource/job/j1"}}));
}

TEST_F(PlayerTest, TheKissReachesTheNpcsStateMachine) {
    auto* npc = new Node2D();
    npc->set_name("Npc");
    auto* machine = new StateMachine();
    // The player finds the machine and its kiss state from the NPC node alone, so these names are
    // part of what is tested.
    machine->set_name("npc_state_machine_1");
    auto* kiss = new State();
    kiss->set_name("npc_kiss");
    machine->add_child(kiss);
    npc->add_child(machine);
    world->add_child(npc);
    machine->init();
    // Two steps in this order: the first call tells the player which NPC it is, the second takes
    // no argument and switches that NPC's machine to the kiss.
    player->come_and_kiss(npc);
    player->make_npc_kiss();
    EXPECT_EQ(machine->get_current_state(), kiss);
}

TEST_F(PlayerTest, ASecondRequestForTheCurrentStateIsAnnouncedButNotReentered) {
    auto* idle = dynamic_cast<IdleState*>(sm()->get_state("idle"));
    ASSERT_NE(idle, nullptr);
    // A mark on the running state: if it is still 5 afterwards, idle was not entered afresh.
    idle->idle_time = 5;
    int announced = 0;
    sm()->connect("on_change_state1", Callable([&announced](const Array&) { ++announced; }));
    sm()->change_state("idle");
    EXPECT_EQ(announced, 1);
    EXPECT_EQ(idle->idle_time, 5);
}

TEST_F(PlayerTest, ContextRatesAndIncreasesSetTheRatesInForce) {
    // All needs but emotion are full, so no low need draws on emotion and the change comes from
    // the context's rates alone.
    set_needs(50, 100, 100, 100, 100);
    set_state("idle");
    sm()->change_state_with_context(
        "work", Dictionary{{"emotion_rate", 2.0}, {"emotion_increase_rate", 0.5}, {"state_time", 30.0}});
    EXPECT_EQ(sm()->current_character_state()->state_time_left, 30);
    // 15 units are one game hour, so emotion gains 2 * 1.5 = 3 and goes from 50 to 53.
    player->character_consume_time(15);
    EXPECT_NEAR(needs()->current_emotion(), 53, 1e-9) << "2 x (1 + 0.5) per game hour";
}

struct SaveCase {
    const char* name;
    const char* state;
    Dictionary context;
    // The state the record names, which can differ from the running one: a walk is saved as what
    // it leads to.
    const char* saved_state;
    Dictionary saved_context;
};

class MachineSaveTest : public PlayerTest, public ::testing::WithParamInterface<SaveCase> {};

TEST_P(MachineSaveTest, SavesTheStateToResume) {
    const SaveCase& c = GetParam();
    set_state("idle");
    // A deep copy, so that the machine can change its context without touching the case's own
    // dictionary. change_state() below brings no context of its own and works with this one.
    sm()->state_context = c.context.duplicate(true);
    sm()->change_state(c.state);
    ASSERT_EQ(state(), c.state);
    Dictionary record = sm()->get_save_data();
    EXPECT_EQ(record.get("proxy_prop"), Variant("player.character_sm"));
    // The record names its target by the path of gs and, in proxy_prop, the property path that
    // leads from there to the machine.
    EXPECT_EQ(record.get("proxy"), Variant(gs->get_path().str()));
    EXPECT_EQ(record.get("current_state"), Variant(c.saved_state));
    Dictionary saved = record.get("state_context").as_dict();
    // This key is left out of the comparison; the cases do not list it.
    saved.erase("skip_ani");
    EXPECT_EQ(saved, c.saved_context);
}

// A walk to travel is saved as the travel itself, and its end_state is dropped. A walk without an
// end state and a move are saved as idle, so they are not taken up again. Run and work are saved
// as they are.
INSTANTIATE_TEST_SUITE_P(
    States, MachineSaveTest,
    ::testing::Values(SaveCase{"walk_to_travel",
                               "walk",
                               {{"end_state", "travel"}, {"travel", "resource/travel/t1"}},
                               "travel",
                               {{"travel", "resource/travel/t1"}}},
                      SaveCase{"walk_home", "walk", {}, "idle", {}}, SaveCase{"move", "move", {}, "idle", {}},
                      SaveCase{"run", "run", {}, "run", {}},
                      SaveCase{"work", "work", {{"job", "resource/job/j1"}}, "work", {{"job", "resource/job/j1"}}}),
    [](const auto& info) { return String(info.param.name); });

TEST_F(PlayerTest, ALoadedActivityIsEnteredWithTheLoadMarkerUntilItExits) {
    set_state("idle");
    sm()->load_save_data(Dictionary{{"current_state", "workout"}, {"state_context", Dictionary{{"state_time", 45.0}}}});
    EXPECT_EQ(state(), "workout");
    // Loading adds load_data = 1 to the context, which tells a resumed activity from a new one.
    // Leaving the state removes it, so the second workout below starts without it.
    EXPECT_EQ(sm()->current_character_state()->cache_context.get("load_data"), Variant(int64_t(1)));
    EXPECT_EQ(sm()->current_character_state()->state_time_left, 45);
    sm()->change_state("idle");
    EXPECT_FALSE(sm()->state_context.has("load_data"));
    sm()->change_state("workout");
    EXPECT_FALSE(sm()->current_character_state()->cache_context.has("load_data"));
}

TEST_F(PlayerTest, PlayerRecordRoundTrips) {
    player->set_current_gold(1234);
    player->set_current_reputation(55);
    player->set_current_investment(99);
    player->workout_time = 3;
    player->used_unique_effects = Array{"E1"};
    player->set_position({10, 20});
    Dictionary record = player->get_save_data();
    EXPECT_EQ(record.get("proxy_prop"), Variant("player"));
    EXPECT_EQ(record.get("parent"), Variant(world->get_path().str()));
    // These fields are overwritten before loading, so their old values can only come back from the
    // record.
    player->set_current_gold(0);
    player->set_current_reputation(0);
    player->workout_time = 0;
    player->used_unique_effects = Array();
    player->set_position({0, 0});
    player->load_save_data(record);
    EXPECT_EQ(player->current_gold(), 1234);
    EXPECT_EQ(player->current_reputation(), 55);
    EXPECT_EQ(player->current_investment(), 99);
    EXPECT_EQ(player->workout_time, 3);
    EXPECT_EQ(player->used_unique_effects, Array{"E1"});
    EXPECT_EQ(player->get_position(), Vector2(10, 20));
}

// ---- tap-to-move -----------------------------------------------------------------------------

TEST_F(PlayerTest, TapsWalkThenRunThenWalkAndDragsAreIgnored) {
    set_state("idle");
    // A press at one point and a release at another. What decides between tap and drag is the
    // distance between them: 9 pixels still count as a tap, 10 do not.
    auto tap = [this](Vector2 from, Vector2 to) {
        player->_unhandled_input(InputEvent::mouse_button(from, MOUSE_BUTTON_LEFT, true));
        player->_unhandled_input(InputEvent::mouse_button(to, MOUSE_BUTTON_LEFT, false));
    };
    tap({400, 300}, {410, 300});
    EXPECT_EQ(state(), "idle") << "10 pixels is a drag";
    tap({400, 300}, {409, 300});
    EXPECT_EQ(state(), "move");
    // The target is where the button was released, 409 and not 400, taken from the screen into the
    // world by the inverse of the canvas transform.
    EXPECT_EQ(player->navigation_agent()->get_target_position(),
              player->get_canvas_transform().affine_inverse().xform(Vector2(409, 300)));
    EXPECT_FALSE(player->done_interact) << "a new target arms one interaction";
    // A tap while walking switches to running, and the next one while running switches back to
    // walking.
    tap({500, 300}, {500, 300});
    EXPECT_EQ(state(), "run");
    tap({600, 300}, {600, 300});
    EXPECT_EQ(state(), "move");
    set_state("work");
    tap({600, 300}, {600, 300});
    EXPECT_EQ(state(), "work") << "taps do not interrupt an activity";
}

TEST_F(PlayerTest, WalkingReachesTheTargetAndReturnsToIdle) {
    set_state("idle");
    player->set_global_position({0, 0});
    player->set_target_pos({100, 0});
    sm()->change_state("move");
    tree->step_frames(20);
    double x = player->get_global_position().x;
    // The speed is 8000 / 60, about 133 px per second, or 2.2 px for each frame of 1/60 s. After
    // 20 frames the player should be near x = 44, still short of the target at 100.
    EXPECT_NEAR(x, 20 * 8000.0 / 60 / 60, 3) << "about 133 px per second";
    EXPECT_GT(player->skin_2()->get_scale().x, 0) << "faces right when walking right";
    // The remaining 56 px or so take about 25 frames, so 60 are enough to arrive and fall back to
    // idle. The player may stop a few pixels from the target, hence the tolerance of 7.
    tree->step_frames(60);
    EXPECT_EQ(state(), "idle");
    EXPECT_NEAR(player->get_global_position().x, 100, 7);
}

}  // namespace

namespace {

// The three records as the saving manager collects and applies them, through the registry.
TEST_F(PlayerTest, SavingManagerCarriesThePlayerNeedsAndActivity) {
    SavingManager* saving = SavingManager::get();
    ASSERT_NE(saving, nullptr);
    player->set_current_gold(777);
    set_needs(40, 60, 70, 80, 90);
    set_state("idle");
    sm()->change_state_with_context("work", Dictionary{{"job", "resource/job/j1"}});
    std::vector<Dictionary> records;
    // The records are collected and later applied in the same order: player, needs, activity
    // machine. Each of the three nodes has to be in the persist group.
    for (Node* n : {static_cast<Node*>(player), static_cast<Node*>(needs()), static_cast<Node*>(sm())}) {
        ASSERT_TRUE(n->is_in_group(SavingManager::PERSIST_GROUP)) << n->get_name();
        Dictionary r;
        ASSERT_TRUE(SavingManager::save_record(n, r));
        records.push_back(r);
    }
    // Everything saved is overwritten first, so the values checked at the end must come from the
    // records.
    player->set_current_gold(0);
    set_needs(100, 100, 100, 100, 100);
    set_state("idle");
    for (const Dictionary& r : records) EXPECT_TRUE(saving->apply_record(r)) << Variant(r).to_string();
    EXPECT_EQ(player->current_gold(), 777);
    EXPECT_DOUBLE_EQ(needs()->current_emotion(), 40);
    EXPECT_DOUBLE_EQ(needs()->current_hygiene(), 90);
    EXPECT_EQ(state(), "work");
    EXPECT_EQ(sm()->state_context.get("job"), Variant("resource/job/j1"));
    // The marker shows that work was entered by loading and not as a new activity.
    EXPECT_TRUE(sm()->state_context.has("load_data"));
}

}  // namespace

namespace {

TEST_F(PlayerTest, EatingOverlaysTrackOneOnceAndPlaysItsSound) {
    Ref<AudioStream> eat = Ref<AudioStream>::make();
    player->player_sfx_lib = Dictionary{{"eating_sfx", Variant(eat)}};
    SkeletonSprite* sprite = player->skin_2();
    ASSERT_TRUE(sprite->has_animation(player->eating_ani));
    // A looping walk on track 0, so the end of the test can show that the eating on track 1 leaves
    // it alone.
    sprite->set_animation("Walk", true, 0);
    player->play_eating_animation();
    std::vector<SkeletonSprite::QueuedAnimation> queue = sprite->get_queue(1);
    // The eating animation runs once, without a loop, and the empty one queued behind it ends the
    // overlay on track 1.
    ASSERT_EQ(queue.size(), 2u);
    EXPECT_EQ(queue[0].animation, player->eating_ani);
    EXPECT_FALSE(queue[0].loop);
    EXPECT_EQ(queue[1].animation, "") << "then the empty animation";
    EXPECT_EQ(sprite->get_track(0).animation, "Walk") << "track 0 keeps playing";
    EXPECT_EQ(player->audio_player()->get_stream(), eat);
    // The stream of the sound before stays set, which shows that an unknown name does not touch
    // the audio player's stream.
    player->play_sfx("no_such_sound");
    EXPECT_EQ(player->audio_player()->get_stream(), eat) << "a missing name plays nothing";
}

}  // namespace
