// The player's activity states: sleep's curve and time scale, the walk's end, the house locks a
// walk to bed takes, incidents, the party companion, workouts and work rates, going out and
// coming home.
#include "game/careers/job_data.h"
#include "game/characters/current_job.h"
#include "game/characters/player_states/handle_incident_state.h"
#include "game/characters/player_states/house_party_state.h"
#include "game/characters/player_states/sleep_state.h"
#include "game/characters/player_states/walk_state.h"
#include "game/characters/player_states/work_state.h"
#include "game/houses/house_manager.h"

#include "tests/game/characters/player_states/activity_world.h"

namespace {

using Sleep = ActivityWorld;

// Each character_consume_time(15.0) is one game hour, as sleep_time reading 9.0 after nine calls
// shows. The expected gains fit 100 * (3t² - 2t³) with t = hours / 8: the first hour gives 100 *
// (3/64 - 2/512) = 4.297, the fourth gives 50 - 31.641 = 18.359, and the fifth and eighth mirror
// them. A ninth hour is slept to show that nothing is added after the eighth.
TEST_F(Sleep, RestoresTheWholeRateOverEightHoursAlongASmoothCurve) {
    CharacterStatus* status = player->character_status();
    // Sleep starts at zero so that the whole rate of 100 fits under the full need and no hour's
    // gain is cut off.
    status->set_current_sleep(0.0);
    enter("sleep", Dictionary{{"sleep_rate", 100.0}});
    auto* sleep = state<SleepState>("sleep");
    ASSERT_TRUE(sleep);
    const double hygiene = status->current_hygiene();
    std::vector<double> gains;
    for (int hour = 0; hour < 9; ++hour) {
        double before = status->current_sleep();
        player->character_consume_time(15.0);
        gains.push_back(status->current_sleep() - before);
    }
    EXPECT_NEAR(status->current_sleep(), 100.0, 1e-9);
    const struct {
        int hour;
        double gain;
    } cases[] = {{1, 4.297}, {8, 4.297}, {4, 18.359}, {5, 18.359}, {9, 0.0}};
    // The cases count hours from 1, while gains starts at index 0.
    for (const auto& c : cases) EXPECT_NEAR(gains[size_t(c.hour - 1)], c.gain, 1e-3) << "hour " << c.hour;
    EXPECT_NEAR(status->current_hygiene(), hygiene, 1e-9);
    EXPECT_NEAR(sleep->sleep_time, 9.0, 1e-9);
}

TEST_F(Sleep, RunsTimeFourTimesFasterBehindTheBedUntilItEndsAlsoByDeath) {
    // Death has to be the last round: enter() goes through idle, and a dead player refuses that
    // change.
    for (const char* end : {"idle", "die"}) {
        enter("sleep");
        EXPECT_DOUBLE_EQ(tree->get_time_scale(), 4.0) << end;
        EXPECT_FALSE(player->is_visible());
        EXPECT_FALSE(HouseManager::get()->can_apply);
        EXPECT_FALSE(HouseManager::get()->can_place_furniture);
        player->character_sm()->change_state(end);
        EXPECT_EQ(current(), end);
        EXPECT_DOUBLE_EQ(tree->get_time_scale(), 1.0) << end;
        EXPECT_TRUE(player->is_visible());
        EXPECT_TRUE(HouseManager::get()->can_apply);
        EXPECT_TRUE(HouseManager::get()->can_place_furniture);
    }
    // One pair for each round: the bed is marked as slept in on entering and cleared on leaving,
    // by death as well as by idle.
    EXPECT_EQ(beds->sleeping, (std::vector<bool>{true, false, true, false}));
}

using Walk = ActivityWorld;

// Only game time passes here and no frame is run, so the player gets no nearer to the target and
// the time limit alone ends the walk: 19 units keep it going, 19 + 1 = 20 end it.
TEST_F(Walk, AnUnreachableTargetEndsAfterTwentyTimeUnitsInItsEndState) {
    enter("walk", Dictionary{{"end_state", "work"}});
    ASSERT_EQ(current(), "walk");
    player->character_consume_time(19.0);
    EXPECT_EQ(current(), "walk");
    player->character_consume_time(1.0);
    EXPECT_EQ(current(), "work");
    // The end state is used up: it is gone from the machine's context and from the walk's own
    // field, so a later walk cannot inherit it.
    EXPECT_FALSE(player->character_sm()->state_context.has("end_state"));
    EXPECT_EQ(state<WalkState>("walk")->end_state, "");
}

TEST_F(Walk, RunsToTheDoorAndGoesOnWhenThere) {
    enter("walk", Dictionary{{"end_state", "study"}});
    // 600 frames of 1/60 s are ten seconds. This is an upper bound; the study may begin earlier.
    frames(600);
    EXPECT_EQ(current(), "study");
    EXPECT_EQ(player->get_parent(), outside_spawn);  // the study happens outside
}

TEST_F(Walk, AnEndStateWithoutATargetGoesOnAtOnce) {
    enter("walk", Dictionary{{"end_state", "house_party"}});
    // One frame is enough, because without a target there is no arrival and no limit of 20 units
    // to wait for.
    frames(1);
    EXPECT_EQ(current(), "house_party");
}

// A walk to bed locks the house; only sleep keeps the locks, any other end releases them.
TEST_F(Walk, ToBedReleasesTheHouseLocksWhenItEndsAnywhereButInSleep) {
    struct Case {
        const char* end;
        // Whether the house is still locked right after the walk has given way to the end state.
        bool locked_after;
    };
    // Death comes last: it is never left.
    for (const Case& c : {Case{"idle", false}, Case{"sleep", true}, Case{"die", false}}) {
        enter("walk", Dictionary{{"end_state", "sleep"}});
        ASSERT_EQ(current(), "walk") << c.end;
        EXPECT_FALSE(HouseManager::get()->can_apply) << c.end;
        // Clearing the events is another way out of a walk. It lands in idle too, so it has to
        // free the house like a direct change of state.
        if (String(c.end) == "idle")
            logic->clear_events();
        else
            player->character_sm()->change_state(c.end);
        EXPECT_EQ(current(), c.end);
        EXPECT_EQ(!HouseManager::get()->can_apply, c.locked_after) << c.end;
        EXPECT_EQ(!HouseManager::get()->can_place_furniture, c.locked_after) << c.end;
        // Leaving sleep is what gives the locks back. A dead player refuses this change, so the
        // check below leaves that round out; its locks were already found free above.
        player->character_sm()->change_state_with_context("idle", Dictionary());
        if (String(c.end) != "die") {
            EXPECT_TRUE(HouseManager::get()->can_apply) << c.end;
        }
    }
}

// The HUD shows the state's name: the door's "heading out" belongs to walks that leave the house.
TEST_F(Walk, ToBedIsNamedForTheBedAndTheNextWalkOutForTheDoor) {
    auto* walk = state<WalkState>("walk");
    ASSERT_TRUE(walk);
    // Read before any walk to bed, so this is the name that belongs to the door.
    const String out = walk->display_name;
    // The bed goes first, so the second walk shows that the bed's name does not stick to the state
    // object both walks share.
    for (const auto& [end, name] : {std::pair{"sleep", String(WalkState::TO_BED_NAME)}, std::pair{"work", out}}) {
        enter("walk", Dictionary{{"end_state", end}});
        ASSERT_EQ(current(), "walk") << end;
        EXPECT_EQ(walk->display_name, name) << end;
        player->character_sm()->change_state_with_context("idle", Dictionary());
    }
}

TEST_F(Walk, ToBedIsRefusedWithoutABed) {
    // An empty weak reference makes get_random_bed() return null. The walk is then turned down,
    // the player stays in the idle state that enter() went through, and the house is left
    // unlocked.
    beds->bed = WeakRef<Node>();
    enter("walk", Dictionary{{"end_state", "sleep"}});
    EXPECT_EQ(current(), "idle");
    EXPECT_TRUE(HouseManager::get()->can_apply);
}

using Idle = ActivityWorld;

TEST_F(Idle, StatusChecksPushTheMoodAndEachLowNeedInOrder) {
    if (Node* old = player->emo_statemachine()) {
        // The old node is renamed as well as queued for deletion, so that the probe can be the
        // child of that name at once.
        old->set_name("emo_statemachine_old");
        old->queue_free();
    }
    auto* emotes = player->create_child<EmoteProbe>("emo_statemachine");
    CharacterStatus* status = player->character_status();
    // A mood of 85 gives "happy", health 20 "sick" and hunger 10 "hungry", while sleep and hygiene
    // at 60 push nothing.
    status->set_current_emotion(85);
    status->set_current_health(20);
    status->set_current_hunger(10);
    status->set_current_sleep(60);
    status->set_current_hygiene(60);
    enter("idle");
    player->character_consume_time(1.0);
    EXPECT_EQ(emotes->pushed, (std::vector<String>{"happy", "sick", "hungry"}));
}

using Incident = ActivityWorld;

TEST_F(Incident, StartsItsFirstChildBelowTwentyAndRemovesItBelowFive) {
    const String incident =
        record("IncidentData", "resource/test/incident_fire",
               Dictionary{{"child_incident", Array{"resource/incident/i2", "resource/incident/i3"}}});
    enter("handle_incident", Dictionary{{"incident", incident}});
    auto* s = state<HandleIncidentState>("handle_incident");
    ASSERT_TRUE(s && s->cache_i_data.is_valid());
    const struct {
        double left;
        size_t calls;
    } steps[] = {{30, 0}, {20, 0}, {19, 1}, {10, 1}, {5, 1}, {4, 2}, {-1, 2}};
    // The time left is set by hand before each tick of one unit. 20 still starts nothing and 19
    // starts the first child; 5 leaves it running and 4 removes it. The values 10 and -1 show that
    // neither call is repeated. The second child, i3, is not used at all.
    for (const auto& step : steps) {
        s->state_time_left = step.left;
        player->character_consume_time(1.0);
        EXPECT_EQ(incidents->calls.size(), step.calls) << step.left;
    }
    EXPECT_EQ(incidents->calls, (std::vector<String>{"execute resource/incident/i2", "remove resource/incident/i2"}));
    EXPECT_EQ(player->get_parent(), outside_spawn);
    player->character_sm()->change_state("idle");
    // Leaving brings the player back under the character parent, at the home marker and not at the
    // place it had before the incident, (-500, 285).
    EXPECT_EQ(player->get_parent(), character_parent);
    EXPECT_EQ(player->get_global_position(), home_spawn->get_global_position());
    EXPECT_FALSE(player->character_sm()->state_context.has("incident"));
}

using Party = ActivityWorld;

TEST_F(Party, TheCompanionComesAfterOneSecondUnlessThePartyEndedBefore) {
    // The guest is a bare Node2D made by a factory, registered under the path that the NPC record
    // gives as npc_scene.
    SceneRegistry::register_scene("scene/test/party_guest", [] { return static_cast<Node*>(new Node2D()); });
    gs->current_companion =
        record("NPCData", "resource/test/npc_guest", Dictionary{{"npc_scene", "scene/test/party_guest"}});
    const int before = character_parent->get_child_count();

    enter("house_party");
    // The party ends after half a second. The 60 frames that follow pass the moment the companion
    // was due, 1.5 s in all, and the child count must not have grown.
    frames(30);
    player->character_sm()->change_state("idle");
    frames(60);
    EXPECT_EQ(character_parent->get_child_count(), before);

    enter("house_party");
    // 70 frames are about 1.17 s, just past the delay of one second.
    frames(70);
    auto* party = state<HousePartyState>("house_party");
    ASSERT_TRUE(party->companion());
    EXPECT_EQ(party->companion()->get_parent(), character_parent);
    player->character_sm()->change_state("idle");
    // The count is taken a frame later, which leaves time for a deferred removal of the companion.
    frames(1);
    EXPECT_EQ(character_parent->get_child_count(), before);
}

using Workout = ActivityWorld;

TEST_F(Workout, IsCountedOnceAndNotAgainWhenReloaded) {
    player->workout_time = 3;
    enter("workout");
    EXPECT_EQ(player->workout_time, 4);
    EXPECT_EQ(player->get_parent(), outside_spawn);
    // The 1.2 is the outside marker's own scale, which the player takes on as its child. Back
    // under the character parent it is 1.0 again.
    EXPECT_NEAR(player->get_global_scale().x, 1.2, 1e-9);
    player->character_sm()->change_state("idle");
    EXPECT_NEAR(player->get_global_scale().x, 1.0, 1e-9);
    // Loading enters the state as a resumed one, so the count has to stay at 4.
    player->character_sm()->load_save_data(Dictionary{{"state_context", Dictionary()}, {"current_state", "workout"}});
    ASSERT_EQ(current(), "workout");
    EXPECT_EQ(player->workout_time, 4);
    player->character_sm()->change_state("idle");
    enter("workout");  // a new one after the load counts again
    EXPECT_EQ(player->workout_time, 5);
}

using Work = ActivityWorld;

TEST_F(Work, AJobWithTheWorkoutPerkAddsTheWorkoutRatesButLeavesHygieneAlone) {
    const String job =
        record("JobData", "resource/test/job_trainer", Dictionary{{"job_context", Dictionary{{"workout_effect", 1}}}});
    player->current_job()->set_current_job_res(job);
    auto* workout = state<CharacterState>("workout");
    auto* work = state<WorkState>("work");
    // A rate set by hand, so the exact -3.0 expected below shows that nothing was added to it.
    work->hygiene_change_rate_config = -3.0;
    enter("work", Dictionary{{"job", job}, {"emotion_rate", -2.0}, {"sleep_rate", -4.0}});
    // A rate from the context replaces the work state's configured one, and the workout's
    // configured rate is added on top. Health and hunger have no rate in this context, so their
    // configured rates are the base.
    EXPECT_DOUBLE_EQ(work->emotion_change_rate, -2.0 + workout->emotion_change_rate_config);
    EXPECT_DOUBLE_EQ(work->sleep_change_rate, -4.0 + workout->sleep_change_rate_config);
    EXPECT_DOUBLE_EQ(work->health_change_rate, work->health_change_rate_config + workout->health_change_rate_config);
    EXPECT_DOUBLE_EQ(work->hunger_change_rate, work->hunger_change_rate_config + workout->hunger_change_rate_config);
    EXPECT_DOUBLE_EQ(work->hygiene_change_rate, -3.0);

    player->character_sm()->change_state("idle");
    // Leaving drops the keys this work brought along, so the next state cannot pick up its job or
    // rates.
    for (const char* key : {"job", "emotion_rate", "sleep_rate"})
        EXPECT_FALSE(player->character_sm()->state_context.has(key)) << key;
}

TEST_F(Work, WithoutAJobIsSelfEmployedInTheOfficeOutside) {
    enter("work");
    // Without a job in the context the work state puts its self-employed scene under the outside
    // parent, as the only child there.
    ASSERT_EQ(outside_parent->get_child_count(), 1);
    EXPECT_EQ(outside_parent->get_child(0)->get_scene_file_path(), state<WorkState>("work")->self_employed_bg);
    EXPECT_EQ(player->get_parent(), outside_spawn);
}

}  // namespace
