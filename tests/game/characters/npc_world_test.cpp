// The townspeople in the main world with the shipped content: the house's visitors come down the
// street to the garden tree, an active NPC who likes the player invites it to a chat, and a thief
// who gets away takes an indoor piece only.
#include <gtest/gtest.h>

#include "engine/core/translation.h"
#include "engine/input/input_event.h"
#include "engine/input/input_router.h"
#include "engine/scene/navigation_agent_2d.h"
#include "engine/scene/scene_registry.h"
#include "engine/ui/base_button.h"
#include "game/characters/non_player_character.h"
#include "game/characters/npc_progress.h"
#include "game/characters/npc_state_machine1.h"
#include "game/characters/npc_system.h"
#include "game/characters/npc_thief.h"
#include "game/characters/player.h"
#include "game/characters/player_state_machine.h"
#include "game/houses/decorate_manager.h"
#include "game/interface/confirm_panel.h"
#include "game/interface/warning_text.h"
#include "game/simulation/game_logic.h"
#include "game/simulation/game_system.h"
#include "game/simulation/timers/update_time_data.h"

#include "tests/game/simulation/menu/menu_test_world.h"

namespace {

// Collects the boxes that are really on show, searching the whole tree below the root. A box
// already queued for deletion can still be found in the tree until its frame ends, so it is
// skipped, as is one with an empty text. The returned pointers own nothing and go stale once a box
// is freed.
std::vector<ConfirmPanel*> open_boxes(SceneTree& tree) {
    std::vector<ConfirmPanel*> out;
    for (Node* n : tree.get_root()->find_children_of_class("ConfirmPanel"))
        if (auto* p = object_cast<ConfirmPanel>(n); p && !p->is_queued_for_deletion() && !p->confirm_text.empty())
            out.push_back(p);
    return out;
}

// Builds a fresh world for each test, so no state passes from one test to the next. The content is
// declared before the world and therefore outlives it on destruction. The raw pointers are only
// lookups, and object_cast gives null on a type mismatch, which is why the tests assert them
// before use.
struct NPCWorld {
    ShippedContent content;
    MenuTestWorld w;
    GameSystem* gs = nullptr;
    NPCSystem* npcs = nullptr;
    DecorateManager* decor = nullptr;

    NPCWorld() {
        // The slot is chosen before the world opens, and the systems are looked up only after it,
        // once the game system is there to ask.
        w.saving()->set_slot("1");
        w.open_world(12);
        gs = GameSystem::get();
        npcs = object_cast<NPCSystem>(gs->npc_system.get());
        decor = object_cast<DecorateManager>(gs->decorate_manager.get());
    }
};

TEST(NPCWorld, TheHousesVisitorsComeFromAStreetEndToTheGardenTree) {
    NPCWorld world;
    ASSERT_TRUE(world.npcs && world.decor);
    EXPECT_EQ(world.npcs->house_available_npc.size(), 7u);
    // The empty Array default turns a missing "active" entry into a size of 0, which fails the
    // check plainly.
    EXPECT_EQ(world.npcs->npc_pool.get("active", Array()).as_array().size(), 4u);
    world.npcs->spawn_npc();
    ASSERT_EQ(world.npcs->in_scene_npc.size(), 1u);
    auto* visitor = object_cast<NonPlayerCharacter>(world.npcs->in_scene_npc.values()[0].as_object());
    ASSERT_NE(visitor, nullptr);
    EXPECT_FALSE(visitor->npc_res.empty()) << "a body baked with its record";
    // No frame is stepped after the spawn, so the destination must already be set when spawn_npc
    // returns.
    auto* tree = object_cast<GenericEntity>(visitor->visit_point.get());
    ASSERT_NE(tree, nullptr);
    EXPECT_EQ(tree->get_item_id(), "JJ540");
    // Either street end will do, x = -1050 or x = 1050, and abs accepts both. Stepping the world
    // before this line could let the visitor walk away from its start.
    EXPECT_EQ(std::abs(visitor->get_global_position().x), 1050);
}

TEST(NPCWorld, TheVisitorAndInvitationTimersReachTheNPCSystem) {
    NPCWorld world;
    ASSERT_TRUE(world.npcs);
    GameLogic* logic = world.gs->game_logic.get();
    UpdateTimeData* spawn = logic->get_timer(NPCSystem::SPAWN_TIMER);
    ASSERT_NE(spawn, nullptr);
    // Setting the remaining time just below zero ends the period at once, without stepping through
    // a whole one.
    spawn->set("current_time", -0.01);
    spawn->check_and_update();
    EXPECT_EQ(world.npcs->in_scene_npc.size(), 1u) << "the period's end sends a visitor";
    // The timer has reloaded itself with a new period. The test checks the range 6 to 8 and not
    // one value, so 6.7 passes and the old -0.01 would not.
    const double next = spawn->get("current_time").to_float();
    EXPECT_TRUE(next >= 6 && next <= 8) << next;

    // Nobody has met anyone yet: the invitation timer's period end asks nobody.
    UpdateTimeData* invite = logic->get_timer(NPCSystem::INVITE_TIMER);
    ASSERT_NE(invite, nullptr);
    invite->set("current_time", -0.01);
    invite->check_and_update();
    EXPECT_TRUE(open_boxes(world.w.tree).empty());
}

TEST(NPCWorld, AnActiveNPCAtSixtyInvitesAndTheConfirmStartsTheChat) {
    NPCWorld world;
    ASSERT_TRUE(world.npcs);
    Player* player = world.gs->player.get();
    NPCProgress* ledger = player->npc_progress();
    const String claire = "resource/npc_data/npcd3";  // active, no date preference
    ASSERT_EQ(ledger->get_relationship(claire), -1);
    // This writes straight into the ledger's own record, lifting the relationship from -1 to 60
    // without playing through any meetings.
    ledger->npc_progress()[claire].as_dict()["relationship"] = int64_t(60);
    const String chat = format(tr(WarningText::npc_invite3), tr("NPC_NAME_3"));
    std::vector<ConfirmPanel*> boxes;
    // One call may open the chat invitation, another box or nothing, so the event is retried up to
    // 60 times. The break comes before the cleanup, so the wanted box is still alive when
    // on_confirm is called on it below.
    for (int i = 0; i < 60; ++i) {
        world.npcs->npc_invite_event();
        boxes = open_boxes(world.w.tree);
        if (!boxes.empty() && boxes[0]->confirm_text == chat) break;
        for (ConfirmPanel* box : boxes) box->queue_free();  // a trip together: not this case
        // The frame lets the queued boxes leave the tree before the next try.
        world.w.step();
    }
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0]->confirm_text, chat);
    boxes[0]->on_confirm();
    // The chat begins at once with Claire's line, and its end is queued.
    GameLogic* logic = world.gs->game_logic.get();
    // Time has to move on after the confirm before the chat state, the chat partner and the queued
    // event are checked.
    logic->advance(1.0);
    EXPECT_EQ(player->character_sm()->get_current_state()->get_name(), "chat");
    EXPECT_EQ(world.gs->current_chat_npc, claire);
    ASSERT_EQ(logic->event_queue.size(), 1u);
    EXPECT_EQ(logic->event_queue[0]->get_path(), "resource/event/event162");
}

TEST(NPCWorld, ATapOnTheWaybillSellerOffersATicket) {
    NPCWorld world;
    Node* seller_node = world.gs->character_parent.get()->find_child("npc_fa", false);
    auto* seller = object_cast<NonPlayerCharacter>(seller_node);
    ASSERT_NE(seller, nullptr);
    seller->set_global_position({-200, 322});  // within the opening view
    // The button's screen position is read only after these frames, so that the tap aims at where
    // the seller now stands.
    world.w.step(2);
    BaseButton* tap = seller->interact_button();
    ASSERT_NE(tap, nullptr);
    // The centre of the button: one at (100, 200) with a size of 80 by 60 would be hit at (140,
    // 230).
    const Vector2 at = tap->get_screen_position() + tap->get_size() / 2;
    // A tap is a press and a release at the same point, both sent through the router as real input
    // would be, so hit testing is covered too.
    InputRouter::dispatch(InputEvent::mouse_button(at, MOUSE_BUTTON_LEFT, true));
    InputRouter::dispatch(InputEvent::mouse_button(at, MOUSE_BUTTON_LEFT, false));
    world.w.step();
    std::vector<ConfirmPanel*> boxes = open_boxes(world.w.tree);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0]->confirm_text, format(tr(WarningText::confirm_purchase_waybill), 100));
}

TEST(NPCWorld, AThiefWhoGetsAwayTakesAnIndoorPieceOnly) {
    NPCWorld world;
    ASSERT_TRUE(world.decor);
    // The count is taken before the thief exists, so the theft shows as exactly one piece less.
    const size_t pieces = world.decor->get_placed_furniture().size();
    auto* thief = object_cast<NPCThief>(SceneRegistry::instantiate(NPCThief::SCENE));
    world.gs->character_parent.get()->add_child(thief);
    world.w.step();
    // Forcing the leaving state stands for a thief nobody caught. The test never calls the theft
    // itself here, so the loss must come from the state change or the frame after it.
    thief->npc_state_machine_1()->change_state("npc_leaving");
    world.w.step();
    EXPECT_EQ(world.decor->get_placed_furniture().size(), pieces - 1);
    ASSERT_EQ(world.decor->get_outdoor_furniture().size(), 1u) << "the garden tree stays";
    std::vector<ConfirmPanel*> boxes = open_boxes(world.w.tree);
    ASSERT_FALSE(boxes.empty());
    // A find result of 0 means the text begins with the first six characters of the translated
    // message. The rest is left unchecked.
    EXPECT_EQ(boxes.back()->confirm_text.find(tr(WarningText::thief_stealing).substr(0, 6)), 0u);

    // With only the tree left nothing is taken and nothing is told.
    for (GenericEntity* p : world.decor->get_placed_furniture())
        if (!p->is_outdoor()) world.decor->recycle_entity(p, false);
    world.w.step();
    // The earlier theft message may still be open, so the count is compared before and after and
    // not with zero.
    const size_t told = open_boxes(world.w.tree).size();
    thief->steal_random_furniture();
    EXPECT_EQ(world.decor->get_outdoor_furniture().size(), 1u);
    EXPECT_EQ(open_boxes(world.w.tree).size(), told);
}

}  // namespace

// A visitor walking past a piece of the yard takes the press on its body before the piece behind it
// and before the walk of the player: it greets and counts as met.
TEST(NPCWorld, APressOnAWalkingVisitorGreetsItBeforeThePieceBehindIt) {
    NPCWorld world;
    ASSERT_TRUE(world.npcs && world.decor);
    EXPECT_EQ(world.npcs->house_available_npc.size(), 7u) << "every townsperson visits";
    world.npcs->spawn_npc();
    ASSERT_EQ(world.npcs->in_scene_npc.size(), 1u);
    auto* visitor = object_cast<NonPlayerCharacter>(world.npcs->in_scene_npc.values()[0].as_object());
    ASSERT_NE(visitor, nullptr);
    NPCStateMachine1* machine = visitor->npc_state_machine_1();
    // The visitor is put into its walking state directly, since the test is about the press and
    // not about how the walk begins.
    machine->change_state("npc_go_shopping");
    auto* tree = object_cast<GenericEntity>(visitor->visit_point.get());
    ASSERT_NE(tree, nullptr);
    Player* player = world.gs->player.get();
    // Position and navigation target are both kept: an unchanged position alone would miss a walk
    // that was ordered but has not begun.
    const Vector2 player_at = player->get_global_position();
    const Vector2 player_target = player->navigation_agent()->get_target_position();
    InputRouter::set_emulate_touch_from_mouse(true);  // as the desktop game runs
    // The two offsets put the visitor slightly left and slightly right of the tree, so the press
    // is tried from both sides of the piece.
    for (const Vector2 offset : {Vector2(-20, 0), Vector2(30, 5)}) {
        SCOPED_TRACE(offset.x);
        visitor->set_global_position(tree->get_global_position() + offset);
        world.w.step(2);
        ASSERT_EQ(machine->get_current_state()->get_name(), "npc_go_shopping");
        BaseButton* tap = visitor->interact_button();
        ASSERT_NE(tap, nullptr);
        // The point lies halfway across and 40 percent down, a little above the middle: a button
        // of 100 by 200 is pressed at (50, 80) from its corner.
        const Vector2 at = tap->get_screen_position() + tap->get_size() * Vector2(0.5, 0.4);
        ASSERT_TRUE(Rect2(0, 0, 1280, 720).has_point(at)) << at.x << "," << at.y;
        InputRouter::dispatch(InputEvent::mouse_button(at, MOUSE_BUTTON_LEFT, true));
        InputRouter::dispatch(InputEvent::mouse_button(at, MOUSE_BUTTON_LEFT, false));
        world.w.step();
        EXPECT_EQ(machine->get_current_state()->get_name(), "npc_greeting");
        // The greeting brings the relationship to 0. The second round expects 0 again, so greeting
        // the same visitor twice adds nothing.
        EXPECT_EQ(player->npc_progress()->get_relationship(visitor->npc_res), 0);
        EXPECT_EQ(player->navigation_agent()->get_target_position(), player_target) << "the player does not walk";
        EXPECT_EQ(player->get_global_position(), player_at);
        // Without this return to walking, the state check at the start of the second round would
        // fail.
        machine->change_state("npc_go_shopping");
    }
}
