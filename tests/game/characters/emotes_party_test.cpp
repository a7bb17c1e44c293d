// The player's emote machine and party sub-states: emotes queued and played in turn (also at a
// raised time scale), the idle activity's emotes, the random party moves, the walk inside a
// party, the kiss and the hookup with its two ready flags and a lover freed meanwhile.
#include <gtest/gtest.h>

#include "game/characters/emo_state_machine.h"
#include "game/characters/non_player_character.h"
#include "game/characters/npc_state_machine1.h"
#include "game/characters/player_state_machine.h"
#include "game/characters/sub_state_machine1.h"

#include "../simulation/game_logic_world.h"

namespace {

// A running world with the player at (0, 285) and shortcuts to its two state machines. Tests
// advance it frame by frame, with 60 frames to a game second at normal time scale.
class EmotesPartyTest : public SimWorld {
protected:
    void SetUp() override {
        SimWorld::SetUp();
        // Effects are placed under the world, where the hookup test looks for them.
        gs->effect_parent = world;
        player->set_global_position({0, 285});
        step();
        emo = object_cast<EmoStateMachine>(player->emo_statemachine());
        sub = object_cast<SubStateMachine1>(player->sub_statemachine());
        ASSERT_TRUE(emo && sub);
    }
    void step(int frames = 1) { tree->step_frames(frames); }
    // A machine without a state gives an empty name, so a comparison fails instead of crashing.
    static String name_of(StateMachine* m) {
        State* s = m->get_current_state();
        return s ? s->get_name() : String();
    }
    // Steps until the machine leaves the state, at most a few seconds.
    void step_while(StateMachine* m, const char* state) {
        // The cap keeps a state that never ends from hanging the run; the check after the call
        // then reports it.
        for (int i = 0; i < 600 && name_of(m) == state; ++i) step();
    }
    NonPlayerCharacter* lover(Vector2 at) {
        auto* npc = object_cast<NonPlayerCharacter>(SceneRegistry::instantiate("scene/NPC/npc_template_a"));
        world->add_child(npc);
        npc->set_global_position(at);
        step();
        npc->npc_state_machine_1()->change_state("npc_over");  // it stays put, on its own
        return npc;
    }

    EmoStateMachine* emo = nullptr;
    SubStateMachine1* sub = nullptr;
};

TEST_F(EmotesPartyTest, EmotesPlayOneAfterTheOtherForASecondEachThenIdle) {
    for (double scale : {1.0, 4.0}) {
        SCOPED_TRACE(scale);
        tree->set_time_scale(scale);
        // A faster clock needs fewer frames for the same game time: 60 at scale 1, 15 at scale 4.
        const int second = int(60 / scale);  // frames of one game second
        EXPECT_EQ(name_of(emo), "idle");
        for (const char* name : {"happy", "sick", "sleepy"}) emo->push_emo_state(name);
        EXPECT_EQ(name_of(emo), "happy") << "the first starts at once";
        EXPECT_EQ(player->skin_2()->get_track(1).animation, "Emo_happy");
        // The half second puts the later checks in the middle of each emote. At scale 1 they fall
        // on frames 30, 90, 150 and 210, while the emotes end at about 60, 120 and 180.
        step(second / 2);
        EXPECT_EQ(name_of(emo), "happy");
        step(second);
        EXPECT_EQ(name_of(emo), "sick");
        step(second);
        EXPECT_EQ(name_of(emo), "sleepy");
        step(second);
        EXPECT_EQ(name_of(emo), "idle");
        EXPECT_TRUE(player->skin_2()->get_track(1).animation.empty()) << "the overlay has ended";
        step(5 * second);
        EXPECT_EQ(name_of(emo), "idle") << "idle never ends by itself";
    }
}

TEST_F(EmotesPartyTest, AQueuedEmoteOfTheRunningNameRunsItOneMoreDurationWithoutRestart) {
    emo->push_emo_state("happy");
    step(30);
    emo->push_emo_state("happy");
    emo->push_emo_state("");
    // Frame 70: the first run ended near 60 and the queued "happy" took over. Its name is already
    // running, so the state stays and the animation is not started again.
    step(40);  // past the first second
    EXPECT_EQ(name_of(emo), "happy");
    EXPECT_TRUE(player->skin_2()->get_track(1).animation.empty()) << "played once, not started again";
    step(60);  // the blank name changes nothing
    EXPECT_EQ(name_of(emo), "happy");
    // Frame 192. The second "happy" ran to about 120 and the blank entry still used up a turn of
    // its own, to about 180; only then does the machine go idle.
    step(62);
    EXPECT_EQ(name_of(emo), "idle");
}

TEST_F(EmotesPartyTest, TheIdlePlayerShowsTheEmotesOfItsNeeds) {
    CharacterStatus* s = player->character_status();
    // Hunger is the only value near the bottom, so "hungry" is the emote to expect.
    s->restore(50, 100, 100, 10, 100);  // emotion, health, sleep, hunger, hygiene
    player->character_consume_time(11);
    EXPECT_EQ(name_of(emo), "hungry");
    // The emote started at once, so nothing is left waiting.
    EXPECT_TRUE(emo->emo_state_queue.empty());
}

TEST_F(EmotesPartyTest, AHousePartyRunsThePartyMovesUntilItEnds) {
    PlayerStateMachine* sm = player->character_sm();
    sm->change_state("house_party");
    EXPECT_EQ(name_of(sub), "party_idle");
    // A little over one second, enough for the first random move to replace party_idle.
    step(70);
    EXPECT_TRUE(sub->sub_party_state_list.has(name_of(sub)));
    EXPECT_NE(name_of(sub), "party_idle");
    sm->change_state("idle");
    EXPECT_EQ(name_of(sub), "idle");
    // Two seconds, in which a party would have changed moves, show that the changes have stopped.
    step(120);
    EXPECT_EQ(name_of(sub), "idle") << "outside parties it rests";
}

TEST_F(EmotesPartyTest, PartyMovesChangeEverySecondUnlessTheListHoldsOne) {
    EXPECT_EQ(name_of(sub), "idle");
    sub->change_state("party_idle");
    step(70);
    EXPECT_NE(name_of(sub), "party_idle");
    EXPECT_TRUE(sub->sub_party_state_list.has(name_of(sub)));

    // With a single entry there is nothing else to pick, so five seconds pass without a change.
    sub->sub_party_state_list = Array{"party_dance"};
    sub->change_state("party_dance");
    step(300);
    EXPECT_EQ(name_of(sub), "party_dance");
}

TEST_F(EmotesPartyTest, ATapWalkInsideAPartyEndsInPartyIdle) {
    player->set_target_pos({120, 285});
    // The context tells the walk which state to enter on arrival. The key has to be gone
    // afterwards, or a later walk could end in the wrong state.
    sub->change_state_with_context("move", Dictionary{{"end_state", "party_idle"}});
    step_while(sub, "move");
    EXPECT_EQ(name_of(sub), "party_idle");
    EXPECT_FALSE(sub->state_context.has("end_state")) << "the walk's keys leave the context";
}

TEST_F(EmotesPartyTest, AKissEndsFivePixelsLeftOfTheLoverFacingRight) {
    NonPlayerCharacter* npc = lover({-150, 285});
    // One call on the lover moves both sides: the lover starts waiting and the player starts
    // walking.
    npc->wait_for_kiss();  // the lover's ring action
    EXPECT_EQ(name_of(npc->npc_state_machine_1()), "npc_wf_kiss");
    EXPECT_EQ(name_of(sub), "move");
    step_while(sub, "move");
    ASSERT_EQ(name_of(sub), "party_kiss");
    // The player comes from the right, at x = 0, and the goal is -150 - 5 = -155. It therefore
    // walks left past the lover and has to turn round to face it.
    EXPECT_EQ(player->get_global_position(), npc->get_global_position() + Vector2(-5, 0));
    EXPECT_GT(player->skin_2()->get_scale().x, 0) << "faces right";
    EXPECT_EQ(name_of(npc->npc_state_machine_1()), "npc_kiss");
}

TEST_F(EmotesPartyTest, TheHookupStartsOnceBothAreReadyInEitherOrder) {
    // Both rounds share one world, so each must leave the player idle in the party and the lover
    // freed for the next.
    for (bool player_first : {true, false}) {
        SCOPED_TRACE(player_first);
        NonPlayerCharacter* npc = lover({100, 285});
        // Here the lover waits first, so the player's arrival completes the pair and the walk
        // leads straight into the hookup.
        if (!player_first) npc->npc_state_machine_1()->change_state("npc_wf_hookup");
        player->come_and_hookup(npc, npc);
        step_while(sub, "move");
        if (player_first) {
            ASSERT_EQ(name_of(sub), "party_wf_hookup");
            EXPECT_TRUE(player->is_ready_for_hookup);
            step(30);
            EXPECT_EQ(name_of(sub), "party_wf_hookup") << "the lover is not ready yet";
            // Setting the flag by hand stands for the lover getting ready; the waiting state
            // notices it on the next frame.
            npc->is_ready_for_hookup = true;
            step();
        }
        ASSERT_EQ(name_of(sub), "party_hookup");
        EXPECT_FALSE(player->is_visible());
        EXPECT_EQ(world->find_children_of_class("HookupEffect").size(), 1u);
        step_while(sub, "party_hookup");
        EXPECT_EQ(name_of(sub), "party_idle");
        EXPECT_TRUE(player->is_visible());
        EXPECT_FALSE(player->is_ready_for_hookup);
        // The effect is still being removed when the state ends, so it takes one more frame to
        // disappear.
        step();
        EXPECT_TRUE(world->find_children_of_class("HookupEffect").empty());
        npc->queue_free();
        step();
    }
}

TEST_F(EmotesPartyTest, ALoverFreedMidHookupLeavesThePlayerWaitingUntilThePartyEnds) {
    NonPlayerCharacter* npc = lover({100, 285});
    player->come_and_hookup(npc, npc);
    step_while(sub, "move");
    ASSERT_EQ(name_of(sub), "party_wf_hookup");
    // The lover goes while the player waits. Two seconds later the player must still be waiting,
    // neither crashed nor started alone.
    npc->queue_free();
    step(120);
    EXPECT_EQ(name_of(sub), "party_wf_hookup");
    // Leaving the waiting state has to clear the ready flag, or the next hookup would begin with
    // the player already marked ready.
    sub->change_state("idle");  // the party ends
    EXPECT_FALSE(player->is_ready_for_hookup);
}

}  // namespace
