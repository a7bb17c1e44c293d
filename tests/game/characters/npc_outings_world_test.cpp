// Chats and dates with a townsperson in the main world with the shipped content, started from the
// relationship panel: each begins at once, ends back in "idle" within its time, also across a save
// and reload, and the date takes its cost and gives the NPC's points.
#include <gtest/gtest.h>

#include "engine/runtime/dialogue_runtime.h"
#include "game/characters/date_scene_data.h"
#include "game/characters/dialog_data.h"
#include "game/characters/npc_data.h"
#include "game/characters/npc_progress.h"
#include "game/characters/player.h"
#include "game/characters/player_state_machine.h"
#include "game/characters/relationship/ds_choice_button.h"
#include "game/characters/relationship/relationship_panel.h"
#include "game/houses/house_manager.h"
#include "game/interface/confirm_panel.h"
#include "game/interface/menu_manager.h"
#include "game/simulation/game_logic.h"
#include "game/simulation/game_system.h"
#include "game/simulation/services/cached_record.h"

#include "tests/game/simulation/menu/menu_test_world.h"

namespace {

constexpr const char* ALICE = "resource/npc_data/npcd1";  // loveable: chats and dates
// Clock units in one game hour, the unit in which the waits below are counted.
constexpr double HOUR = 15.0;

// A menu world on the shipped content, with shortcuts to the parts a test touches. The content
// member stands before the world, so it is set up first and torn down last.
struct Outings {
    ShippedContent content;
    MenuTestWorld w;
    GameSystem* gs = nullptr;
    GameLogic* logic = nullptr;
    Player* player = nullptr;
    RelationshipPanel* panel = nullptr;

    Outings() {
        RelationshipPanel::random_percent = [] { return int64_t(0); };  // every NPC says yes
        w.saving()->set_slot("1");
        open();
    }
    // The hook is static and outlives this object; left set, it would decide the answers in later
    // tests too.
    ~Outings() { RelationshipPanel::random_percent = nullptr; }

    // Used for the first start and after a save. Opening builds the world anew, so every pointer
    // is fetched again; one kept from before a reload would point at a node of the old world.
    void open() {
        w.open_world(12);
        gs = GameSystem::get();
        logic = gs->game_logic.get();
        player = gs->player.get();
        panel = object_cast<RelationshipPanel>(MenuManager::get()->relationship_panel.get());
    }
    void reload() {
        w.save_and_wait();
        open();
        w.step();  // the load's deferred checks
    }
    // Overwrites the whole ledger entry, so a test starts from a known relationship whatever the
    // new game gave this NPC.
    void meet(const String& npc, int64_t relationship) {
        player->npc_progress()->npc_progress()[npc] =
            Dictionary{{"relationship", relationship}, {"gift_time", 1}, {"is_lover", 0}};
    }
    void pick(const String& npc) {
        panel->show();
        panel->on_choose_npc(cached_record<NPCData>(npc));
    }
    String state() const {
        State* s = player->character_sm()->get_current_state();
        return s ? s->get_name() : String();
    }
    int64_t relationship(const String& npc) const { return player->npc_progress()->get_relationship(npc); }
    // Moves in whole ticks and rounds up: half an hour is 7.5 units, which takes 8 ticks.
    void pass(double time_units) {
        // The clock in small ticks, as the game timer moves it.
        for (double t = 0; t < time_units; t += 1.0) logic->advance(1.0);
    }
    // Skips boxes that are hidden or about to be freed, so the result is one the player could
    // press, or null if there is none.
    ConfirmPanel* box() {
        for (Node* n : w.tree.get_root()->find_children_of_class("ConfirmPanel"))
            if (auto* p = object_cast<ConfirmPanel>(n); p && !p->is_queued_for_deletion() && p->is_visible_in_tree())
                return p;
        return nullptr;
    }
};

TEST(NPCOutings, AChatStartsAtOnceChangesTheRelationshipAndEndsInIdleAlsoAfterAReload) {
    Outings o;
    ASSERT_NE(o.panel, nullptr);
    o.meet(ALICE, 10);
    o.pick(ALICE);
    o.panel->_on_conversation_pressed();
    o.pass(2);
    EXPECT_EQ(o.state(), "chat") << "the chat starts within the tick";
    // The NPC's chat line plays: a talk with choices, or a line that moves the relationship.
    const Ref<NPCData> alice = cached_record<NPCData>(ALICE);
    EXPECT_EQ(o.gs->current_chat_npc, ALICE);
    ASSERT_TRUE(alice->npc_chat_list.has(o.gs->current_chat_res)) << o.gs->current_chat_res;
    // A self-talk line moves the relationship at once, from 10 to 13 or to 9. A talk with choices
    // leaves it at 10 until the player picks one.
    const bool self_talk = cached_record<DialogData>(o.gs->current_chat_res)->type == "self_talk";
    const int64_t after = o.relationship(ALICE);
    EXPECT_TRUE(self_talk ? after == 13 || after == 9 : after == 10) << after;
    DialogueRuntime* talk = DialogueRuntime::get();
    EXPECT_TRUE(talk && talk->is_running()) << "the line is on screen";
    o.pass(HOUR);
    EXPECT_EQ(o.state(), "idle") << "a chat lasts one game hour";

    // A chat saved halfway goes on after the reload and ends on time.
    o.pick(ALICE);
    o.panel->_on_conversation_pressed();
    // 8 ticks before the save and 10 after it make 18 for a chat of 15, so the end has to survive
    // the reload without starting its hour over.
    o.pass(HOUR / 2);
    ASSERT_EQ(o.state(), "chat");
    o.reload();
    EXPECT_EQ(o.state(), "chat");
    o.pass(HOUR / 2 + 2);
    EXPECT_EQ(o.state(), "idle");
}

TEST(NPCOutings, AnActivitySavedWithNothingQueuedToEndItLoadsAsIdle) {
    Outings o;
    // With the queue empty, no event is left to bring the player back to idle. The state is then
    // set by hand, and the load has to notice that nothing will end it.
    o.logic->event_queue.clear();
    o.player->character_sm()->change_state_with_context("chat", Dictionary());
    ASSERT_EQ(o.state(), "chat");
    o.reload();
    EXPECT_EQ(o.state(), "idle");
}

TEST(NPCOutings, ADateFromThePanelTakesItsCostGivesThePointsAndEndsInIdle) {
    Outings o;
    o.meet(ALICE, 70);
    o.pick(ALICE);
    o.panel->_on_date_pressed();
    // The companion is set as soon as the date is asked for, before a place is chosen.
    EXPECT_EQ(o.gs->current_companion, ALICE);
    Node* map = MenuManager::get()->ds_map.get();
    ASSERT_NE(map, nullptr);
    DSChoiceButton* seaside = nullptr;
    for (Node* n : map->find_children_of_class("DSChoiceButton"))
        if (auto* b = object_cast<DSChoiceButton>(n); b && b->ds_scene_res.ends_with("ds_data1")) seaside = b;
    ASSERT_NE(seaside, nullptr);
    EXPECT_TRUE(map->call("is_visible_in_tree").to_bool());
    EXPECT_FALSE(seaside->is_disabled());

    const Ref<DateSceneData> date = cached_record<DateSceneData>(seaside->ds_scene_res);
    // The expected gain is read from the shipped record, so a change of content does not break the
    // test. The check for more than 0 keeps the final comparison from passing with no gain at all.
    const int64_t points = cached_record<NPCData>(ALICE)->npc_prefer_date_scene.get(seaside->ds_scene_res, 0).to_int();
    ASSERT_GT(points, 0);
    // The 50 on top is what must remain, both when the date starts and after the reload, so a
    // second charge would show.
    o.player->set_current_gold(date->cost + 50);
    seaside->_on_pressed();
    ConfirmPanel* confirm = o.box();
    ASSERT_NE(confirm, nullptr);
    confirm->on_confirm();
    o.pass(2);
    EXPECT_EQ(o.state(), "date");
    EXPECT_EQ(o.player->current_gold(), 50) << "the cost is taken when the date starts";

    o.reload();
    EXPECT_EQ(o.state(), "date") << "a date saved halfway goes on";
    // Three game hours are 45 ticks, enough to bring the date to its end from wherever the save
    // caught it.
    o.pass(3 * HOUR);
    EXPECT_EQ(o.state(), "idle");
    EXPECT_EQ(o.relationship(ALICE), 70 + points);
    EXPECT_EQ(o.player->current_gold(), 50);
}

TEST(NPCOutings, AnInvitationToTheStartingHouseStartsThePartyAtOnceAndEndsInIdleWithThePoints) {
    Outings o;
    const String claire = "resource/npc_data/npcd3";
    o.meet(claire, 30);
    o.pick(claire);
    o.panel->_on_invitaion_pressed();
    o.pass(2);
    EXPECT_EQ(o.state(), "house_party");
    o.pass(2 * HOUR);
    EXPECT_EQ(o.state(), "idle");
    ASSERT_EQ(HouseManager::get()->get_current_house_id(), "") << "the new game's own house stands";
    // The starting house reports an empty id, while the NPC's preferences list it under the
    // default id, so the lookup must use that one.
    const String house = HouseManager::DEFAULT_HOUSE_ID;
    const int64_t points = cached_record<NPCData>(claire)->npc_prefer_house.get(house, 0).to_int();
    ASSERT_GT(points, 0) << house;
    EXPECT_EQ(o.relationship(claire), 30 + points);
}

}  // namespace
