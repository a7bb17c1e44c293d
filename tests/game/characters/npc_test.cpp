// The townspeople in the small headless world: the NPC system's visitor lists, spawning and
// invitations, taps on an NPC and on the waybill seller, and the NPC states (timing, random
// siblings, dates, the party walk and the thief).
#include <gtest/gtest.h>

#include "engine/core/random.h"
#include "engine/core/translation.h"
#include "engine/scene/node_2d.h"
#include "game/characters/non_player_character.h"
#include "game/characters/npc_progress.h"
#include "game/characters/npc_state_machine1.h"
#include "game/characters/npc_states/npc_date.h"
#include "game/characters/npc_states/npc_idle.h"
#include "game/characters/npc_system.h"
#include "game/characters/npc_thief.h"
#include "game/characters/npc_waybill_seller.h"
#include "game/characters/pet_system.h"
#include "game/characters/pure_skin.h"
#include "game/characters/sub_state_machine1.h"
#include "game/characters/travel_progress.h"
#include "game/interface/warning_text.h"

#include "../content_files.h"
#include "../simulation/game_logic_world.h"

namespace {

// The dialogue manager as the NPC bodies use it: every line and chat it is asked for.
class FakeDialogs : public Node {
    OBJ_CLASS(FakeDialogs, Node)

public:
    std::vector<String> lines;
    int chats = 0;
    // Keeps the text alone; the speaker and the last argument do not matter to these tests.
    void npc_talk_string(const String& text, Node*, const String&) { lines.push_back(text); }
    void npc_chat_with_player(const String&, Node*, const String&) { ++chats; }
    // The NPC bodies cannot know this local type, so they reach both methods by their bound names.
    static void bind_members(ClassBinder& b) {
        b.method("npc_talk_string", &FakeDialogs::npc_talk_string);
        b.method("npc_chat_with_player", &FakeDialogs::npc_chat_with_player);
    }
};
REGISTER_CLASS(FakeDialogs);

// A pet as the thief sees it.
class StubPet : public Node {
    OBJ_CLASS(StubPet, Node)

public:
    // Shows the last call made: true after the pet was turned, false once it was calmed.
    bool hostile = false;
    void change_hostile_state() { hostile = true; }
    void unchange_hostile_state() { hostile = false; }
    static void bind_members(ClassBinder& b) {
        b.method("change_hostile_state", &StubPet::change_hostile_state);
        b.method("unchange_hostile_state", &StubPet::unchange_hostile_state);
    }
};
REGISTER_CLASS(StubPet);

// The same path serves as the scene to instantiate and as the key in the visitor lists, which is
// how the tests match a body to its entry.
constexpr const char* VISITOR = "scene/NPC/npc_template_a";

class NPCTest : public SimWorld {
protected:
    // The character parent and the dialogue manager are put in place before the NPC system is
    // created, and one frame passes before the system is expected to be registered. The two street
    // ends lie 800 units apart at the same height.
    void SetUp() override {
        SimWorld::SetUp();
        // A fixed seed makes the random draws the same in each run, so the tests that loop until
        // something happens do not vary.
        Random::seed(7);
        characters = world->create_child<Node2D>("characters");
        gs->character_parent = characters;
        dialogs = world->create_child<FakeDialogs>("dialogs");
        gs->dialog_manager = dialogs;
        system = world->create_child<NPCSystem>();
        step();
        ASSERT_EQ(gs->npc_system.get(), system);
        left = world->create_child<Node2D>("left");
        left->set_position({-400, 300});
        right = world->create_child<Node2D>("right");
        right->set_position({400, 300});
        system->npc_event_points = Dictionary{{NPCSystem::SPAWN_POINT1, Variant(static_cast<Object*>(left))},
                                              {NPCSystem::SPAWN_POINT2, Variant(static_cast<Object*>(right))}};
        // Empties the ledger so that it holds just the NPCs a test adds through npc().
        player->npc_progress()->set_npc_progress(Dictionary());
    }
    void step(int frames = 1) { tree->step_frames(frames); }
    // Counts 60 frames to the second and adds one, so that a wait does not stop a frame short: 2
    // seconds become 121 frames.
    void wait(double seconds) { tree->step_frames(int(seconds * 60) + 1); }

    // An NPC record under the test content root, known to the ledger at that relationship.
    String npc(int64_t relationship, const Dictionary& fields = {}) {
        // Defaults first, then the caller's fields on top: a test names just what it cares about
        // and still gets a name and a scene.
        Dictionary f{{"npc_name", "NAME"}, {"npc_scene", VISITOR}};
        f.merge(fields, true);
        const String path = write_record("NPCData", f);
        // Written straight into the ledger. A relationship of -1 stands for an NPC the player has
        // not met.
        player->npc_progress()->npc_progress()[path] =
            Dictionary{{"relationship", relationship}, {"gift_time", int64_t(0)}, {"is_lover", int64_t(0)}};
        return path;
    }
    // Adds a body without going through the NPC system, so it is not recorded as a visitor there.
    // The tree owns it; the pointer is good until the body is freed.
    NonPlayerCharacter* body(const char* scene = VISITOR) {
        auto* b = object_cast<NonPlayerCharacter>(SceneRegistry::instantiate(scene));
        characters->add_child(b);
        return b;
    }
    static String state_of(NonPlayerCharacter* b) {
        State* s = b->npc_state_machine_1()->get_current_state();
        return s ? s->get_name() : String();
    }
    // Counts every NPC body under the character parent, however it got there, but not those
    // already waiting to be freed.
    std::vector<NonPlayerCharacter*> visitors() const {
        std::vector<NonPlayerCharacter*> out;
        for (Node* c : characters->get_children())
            if (auto* b = object_cast<NonPlayerCharacter>(c); b && !b->is_queued_for_deletion()) out.push_back(b);
        return out;
    }

    Node2D* characters = nullptr;
    FakeDialogs* dialogs = nullptr;
    NPCSystem* system = nullptr;
    Node2D* left = nullptr;
    Node2D* right = nullptr;
};

// ---- visitor lists and spawning -----------------------------------------------------------------

TEST_F(NPCTest, SpawningNeedsBothStreetEndsAndACandidateOtherThanTheCompanion) {
    const String companion = npc(10);
    gs->current_companion = companion;
    // The listed scene is the same one the companion's record uses, so while the companion is set
    // there is no other candidate.
    system->safe_set_avanpc(Dictionary{{VISITOR, 1}});

    system->npc_event_points.erase(NPCSystem::SPAWN_POINT2);
    system->spawn_npc();
    EXPECT_TRUE(visitors().empty()) << "one street end missing";
    system->npc_event_points[NPCSystem::SPAWN_POINT2] = Variant(static_cast<Object*>(right));

    system->spawn_npc();
    EXPECT_TRUE(visitors().empty()) << "the only visitor is the companion's body";

    gs->current_companion = "";
    system->spawn_npc();
    ASSERT_EQ(visitors().size(), 1u);
    NonPlayerCharacter* v = visitors()[0];
    const Vector2 at = v->get_global_position();
    // Which end is drawn does not matter, so both are accepted and the exit is checked against the
    // one that came up.
    EXPECT_TRUE(at == left->get_global_position() || at == right->get_global_position());
    EXPECT_EQ(v->exit_point.get(), at == left->get_global_position() ? right : left) << "leaves by the other end";
    EXPECT_EQ(v->visit_point.get(), nullptr) << "no outdoor piece placed";
    EXPECT_EQ(system->in_scene_npc.get(VISITOR).as_object(), v);
    // A spawned scene moves from the available list to the in-scene list, while the house's own
    // list keeps it. That third list decides later whether the scene may come back.
    EXPECT_FALSE(system->available_npc.has(VISITOR));
    EXPECT_TRUE(system->house_available_npc.has(VISITOR));
    system->spawn_npc();
    EXPECT_EQ(visitors().size(), 1u) << "a scene in the street is not spawned twice";
}

TEST_F(NPCTest, OnlyTheRecordedBodyLeavingReturnsItsSceneToTheList) {
    system->safe_set_avanpc(Dictionary{{VISITOR, 1}});
    system->spawn_npc();
    ASSERT_EQ(visitors().size(), 1u);
    NonPlayerCharacter* visitor = visitors()[0];

    // A date or party copy of the same scene leaving is not the visitor.
    NonPlayerCharacter* copy = body();
    // Shares the scene path with the visitor, so comparing paths alone would wrongly release the
    // entry. The system has to compare the body itself.
    copy->queue_free();
    step();
    EXPECT_EQ(visitors().size(), 1u);
    EXPECT_FALSE(system->available_npc.has(VISITOR));
    EXPECT_EQ(system->in_scene_npc.get(VISITOR).as_object(), visitor);

    // Now the recorded body leaves, which clears its entry and makes the scene available again.
    visitor->queue_free();
    step();
    EXPECT_TRUE(system->in_scene_npc.empty());
    EXPECT_TRUE(system->available_npc.has(VISITOR));

    // A scene the new house does not list stays away.
    system->spawn_npc();
    // The house changes while the visitor is still in the street. When its body goes, the scene is
    // checked against the new list and, being absent there, is not made available.
    system->safe_set_avanpc(Dictionary{{"scene/NPC/other", 1}});
    system->remove_all_npc();
    step();
    EXPECT_TRUE(visitors().empty());
    EXPECT_FALSE(system->available_npc.has(VISITOR));
}

// ---- the visitor's road ---------------------------------------------------------------------------

TEST_F(NPCTest, AVisitorWithoutAVisitPointIdlesThenLeavesAndFreesItselfAtTheEnd) {
    system->safe_set_avanpc(Dictionary{{VISITOR, 1}});
    system->spawn_npc();
    NonPlayerCharacter* v = visitors().at(0);
    EXPECT_EQ(state_of(v), "npc_idle");
    // Idling lasts about 3 seconds. With no visit point there is nothing to shop at, so the next
    // state is leaving.
    wait(3.1);
    EXPECT_EQ(state_of(v), "npc_leaving");
    EXPECT_EQ(v->target_position, v->exit_point.get()->get_global_position());
    // The whole street takes about 6 seconds, which leaves one to spare for reaching the end and
    // being freed.
    wait(7);  // 800 units at about 133 a second
    EXPECT_TRUE(visitors().empty());
    EXPECT_TRUE(system->available_npc.has(VISITOR)) << "its scene may visit again";
}

TEST_F(NPCTest, AShoppingVisitorWalksToThePieceSaysALineCountsAVisitAndLeaves) {
    auto* piece = world->create_child<Node2D>("tree");
    piece->set_position({0, 240});
    NonPlayerCharacter* v = body();
    v->set_global_position({-400, 300});
    v->visit_point = WeakRef<Node2D>(piece);
    v->exit_point = WeakRef<Node2D>(right);
    // A chance of 1.0 makes the shopping branch certain; the idle state would otherwise draw
    // between shopping and leaving.
    object_cast<NPCIdle>(v->npc_state_machine_1()->get_state("npc_idle"))->shopping_chance = 1.0;
    int visits = 0;
    // Adds up the signal's argument instead of counting calls, so a visit reported as anything but
    // 1 would show too.
    system->connect("update_customer_visit",
                    Callable([&visits](const Array& a) { visits += int(a.get(0).to_int()); }, system));

    wait(3.1);
    ASSERT_EQ(state_of(v), "npc_go_shopping");
    // The goal is drawn at random near the piece, so the test checks its offset against the
    // allowed box and not one fixed point.
    const Vector2 target = v->target_position - piece->get_global_position();
    EXPECT_TRUE(target.x >= v->visit_offset_min.x && target.x <= v->visit_offset_max.x);
    EXPECT_TRUE(target.y >= v->visit_offset_min.y && target.y <= v->visit_offset_max.y);
    // Two seconds cover about 267 of the roughly 400 units to the piece, so the visitor must still
    // be to the left of its goal.
    wait(2);
    EXPECT_LT(v->get_global_position().x, target.x + piece->get_global_position().x) << "still on its way";
    // Arriving (closer than 4 units) ends the walk before its 20 seconds.
    wait(2.5);
    ASSERT_EQ(state_of(v), "npc_shopping");
    EXPECT_LT(v->get_global_position().distance_to(v->target_position), 4.0);
    ASSERT_EQ(dialogs->lines.size(), 1u);
    // Finding the prefix at position 0 is a starts-with test; the ending differs with the line
    // that was drawn.
    EXPECT_EQ(dialogs->lines[0].rfind("NPC_WORDS_A_SHOP_", 0), 0u);
    // The stay lasts about 4 seconds, and the visit is counted once by the time the visitor turns
    // to leave.
    wait(4.1);
    EXPECT_EQ(state_of(v), "npc_leaving");
    EXPECT_EQ(visits, 1);
}

TEST_F(NPCTest, ABodyStraightStepWalksOrRunsAndFacesItsWay) {
    NonPlayerCharacter* v = body();
    v->set_global_position({0, 0});
    v->set_target_pos_straight({-100, 0});
    v->walk_to_target_straight(1.0 / 60);
    // 8000 / 60 is about 133.3 units a second, and one frame of 1/60 second moves a sixtieth of
    // that, about 2.2 units.
    EXPECT_NEAR(v->get_global_position().x, -8000.0 / 3600, 1e-6) << "walking: about 133 units a second";
    EXPECT_LT(v->skin_2()->get_scale().x, 0) << "mirrored going left";
    v->move_to_target_straight(1.0 / 60, NonPlayerCharacter::RUN_SPEED);
    // The position adds up over both steps: 8000 / 3600 walked plus 12000 / 3600 run, which puts
    // running at 200 units a second.
    EXPECT_NEAR(v->get_global_position().x, -20000.0 / 3600, 1e-6);
    v->set_target_pos_straight({100, 0});
    v->walk_to_target_straight(1.0 / 60);
    EXPECT_GT(v->skin_2()->get_scale().x, 0);
    // The limit of 4 units is exclusive: 3.9 counts as reached and 4.0 does not.
    v->set_target_pos_straight(v->get_global_position() + Vector2(3.9, 0));
    EXPECT_TRUE(v->check_target_reached_straight());
    v->set_target_pos_straight(v->get_global_position() + Vector2(4.0, 0));
    EXPECT_FALSE(v->check_target_reached_straight());
}

// ---- bubbles and taps -------------------------------------------------------------------------

TEST_F(NPCTest, AFirstTapMeetsTheNPCQuietlyAndALeavingVisitorStillGreets) {
    // Starts at -1, not yet met, so that the first tap has something to change.
    const String path = npc(-1);
    NonPlayerCharacter* v = body();
    v->npc_res = path;
    NPCProgress* ledger = player->npc_progress();
    // Kept to prove that meeting someone costs and gives no emotion; the first tap is to show
    // neither a change nor a prompt.
    const double emotion = player->character_status()->current_emotion();

    // A visitor on its way out is the less obvious of the states that accept a tap, so it is tried
    // first.
    v->npc_state_machine_1()->change_state("npc_leaving");
    v->npc_interact();
    EXPECT_EQ(state_of(v), "npc_greeting");
    EXPECT_EQ(dialogs->lines, std::vector<String>{"NPC_GREETING_HI"});
    // The first tap lifts -1 to 0, which marks the NPC as met and is not a gain of a point.
    EXPECT_EQ(ledger->get_relationship(path), 0);
    EXPECT_EQ(player->character_status()->current_emotion(), emotion);
    EXPECT_TRUE(PromptProbe::shown.empty());

    // Back to a state that accepts taps, because the body is still greeting from the first one.
    v->npc_state_machine_1()->change_state("npc_idle");
    v->npc_interact();
    EXPECT_EQ(ledger->get_relationship(path), 0) << "a second tap adds nothing";

    // Outside the greetable states a tap does nothing.
    v->npc_state_machine_1()->change_state("npc_date");
    v->npc_interact();
    EXPECT_EQ(state_of(v), "npc_date");
    // Both greetings are here, so the second tap did speak although it changed no points, and the
    // tap during the date added nothing.
    EXPECT_EQ(dialogs->lines.size(), 2u);
}

TEST_F(NPCTest, AnNPCTheLedgerLacksReadsAsNeverMet) {
    // The same value as an entry that says not met, so callers need no separate check for a
    // missing key.
    EXPECT_EQ(player->npc_progress()->get_relationship("resource/npc_data/unknown"), -1);
}

TEST_F(NPCTest, AVisitorComplainsASecondAfterIdlingOnlyWhileTheReputationIsLow) {
    // Both sides of the limit: at 26 the visitor keeps quiet, and 25 itself already counts as low.
    for (double reputation : {26.0, 25.0}) {
        SCOPED_TRACE(reputation);
        dialogs->lines.clear();
        player->set_current_reputation(reputation);
        NonPlayerCharacter* v = body();
        // The two waits, 0.9 and then 0.2 seconds, bracket the one-second mark, so a line spoken
        // too early is caught as well as one that is missing.
        wait(0.9);
        EXPECT_TRUE(dialogs->lines.empty());
        wait(0.2);
        EXPECT_EQ(dialogs->lines.size(), reputation <= 25 ? 1u : 0u);
        if (!dialogs->lines.empty()) EXPECT_EQ(dialogs->lines[0].rfind("NPC_WORDS_A_BAD_", 0), 0u);
        // Frees the body before the next round, or its line could be counted for the other
        // reputation.
        v->queue_free();
        step();
    }
}

TEST_F(NPCTest, TheWaybillSellerSellsOneTicketOnlyForEnoughGoldAndOnlyWhenItIsTaken) {
    auto* seller = object_cast<NPCWaybillSeller>(body(NPCWaybillSeller::SCENE));
    ASSERT_NE(seller, nullptr);
    seller->npc_interact();
    ASSERT_EQ(boxes().size(), 1u);
    // The offer states the price of 100 that the cases below are built around.
    EXPECT_EQ(boxes()[0]->confirm_text, format(tr(WarningText::confirm_purchase_waybill), 100));
    EXPECT_EQ(state_of(seller), "npc_greeting");

    struct Case {
        const char* name;
        int64_t gold;
        const char* ticket;
        int64_t gold_after;
        bool told_poor;
    };
    // 99 is one short, so the gold stays and a box says why. With 500 the price is covered but the
    // ticket is not taken, so nothing is paid and no box appears. Exactly 100 is enough and leaves
    // 0.
    for (const Case& c : {Case{"too little gold", 99, "WP329", 99, true},
                          Case{"refused ticket", 500, "REFUSED", 500, false}, Case{"bought", 100, "WP329", 0, false}}) {
        SCOPED_TRACE(c.name);
        items->added = Dictionary();
        // Boxes pile up over the test, starting with the offer itself, so each case looks at the
        // difference.
        const size_t before = boxes().size();
        player->set_current_gold(c.gold);
        seller->waybill_ticket_id = c.ticket;
        // Called directly, as if the player had accepted the offer, so each case can set its own
        // gold and ticket first.
        seller->confirm_purchase_waybill();
        EXPECT_EQ(player->current_gold(), c.gold_after);
        EXPECT_EQ(boxes().size() - before, c.told_poor ? 1u : 0u);
        if (c.told_poor) EXPECT_EQ(boxes().back()->confirm_text, WarningText::not_enough_money_text);
        // The last row is the one that ends at 0 gold, so that value doubles as the mark of a
        // finished purchase.
        EXPECT_EQ(items->added.get("WP329", 0).to_int(), c.gold_after == 0 ? 1 : 0);
    }
}

// ---- invitations ----------------------------------------------------------------------------------

TEST_F(NPCTest, OnlyActiveNPCsAtTheThresholdInvite) {
    // One point apart, on either side of the threshold of 60. Neither has a date or travel
    // preference, so the invitation that comes is the one for a chat.
    const String low = npc(59), high = npc(60);
    system->npc_pool = Dictionary{{"active", Array{low}}};
    for (int i = 0; i < 20; ++i) system->npc_invite_event();
    EXPECT_TRUE(boxes().empty()) << "59 is below the threshold";
    system->npc_pool = Dictionary{{"active", Array{high}}};
    // An invitation depends on a draw, so the event is tried up to 20 times and the loop stops at
    // the first box.
    for (int i = 0; i < 20 && boxes().empty(); ++i) system->npc_invite_event();
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_EQ(boxes()[0]->confirm_text, format(tr(WarningText::npc_invite3), "NAME"));
    // The high NPC stays in the pool, so the negative chance is the one thing that can keep the
    // count at 1.
    system->npc_invite_event_chance = -1;
    for (int i = 0; i < 20; ++i) system->npc_invite_event();
    EXPECT_EQ(boxes().size(), 1u) << "no draw passes a negative chance";
}

TEST_F(NPCTest, ATravelDrawWithoutAPositiveTravelPreferenceShowsNothing) {
    const String date = write_record("DateSceneData", {{"ds_name", "DATE_NAME"}});
    // The travel is listed with a preference of 0, which does not qualify, while the date with 5
    // does. A draw can therefore still land on travel and find no destination.
    const String path = npc(70, {{"npc_prefer_travel", Dictionary{{"resource/travel/t1", 0}}},
                                 {"npc_prefer_date_scene", Dictionary{{date, 5}}}});
    system->npc_pool = Dictionary{{"active", Array{path}}};
    int silent = 0;
    for (int i = 0; i < 40; ++i) {
        const size_t before = boxes().size();
        system->npc_invite_event();
        // Each call may open one box at most; a draw that fails must not fall through to a second
        // kind of invitation.
        const size_t shown = boxes().size() - before;
        ASSERT_LE(shown, 1u);
        if (shown == 0) {
            ++silent;
            continue;
        }
        // The boxes that do appear offer the date by name or a chat. A travel offer would match
        // neither text.
        const String text = boxes().back()->confirm_text;
        EXPECT_TRUE(text == format(tr(WarningText::npc_invite2), "NAME", "DATE_NAME") ||
                    text == format(tr(WarningText::npc_invite3), "NAME"))
            << text;
    }
    // Both bounds matter: some draws must end in silence, and not all of them, or the texts above
    // would go unchecked.
    EXPECT_GT(silent, 0) << "the travel draws end the invitation";
    EXPECT_LT(silent, 40);
}

TEST_F(NPCTest, EachConfirmStartsItsEventWithItsContext) {
    for (const char* e : {"event98", "event161", "event173"})
        write_content_record(String("resource/test/") + e, "EventData", {{"event_name", e}, {"event_time", "1"}});
    // Points the system at the small test events, so the names seen in the queue tell which of the
    // three was started.
    system->invite_travel_event_res = "resource/test/event98";
    system->invite_chat_event_res = "resource/test/event161";
    system->invite_date_event_res = "resource/test/event173";
    const String a = npc(60), b = npc(60);

    // The dictionary is what an invitation box carries along. The chosen NPC has to arrive in the
    // queued event's context under npc_data.
    system->confirm_chat(Dictionary{{"npc", a}});
    ASSERT_EQ(logic->event_queue.size(), 1u);
    EXPECT_EQ(logic->event_queue[0]->event_name, "event161");
    EXPECT_EQ(logic->event_queue[0]->event_context.get("npc_data"), Variant(a));
    EXPECT_EQ(gs->current_companion, "") << "a chat sets no companion";

    // A date joins the queue behind the chat and, unlike it, makes the NPC the current companion.
    system->confirm_date(Dictionary{{"npc", b}, {"date", "resource/test/date"}});
    ASSERT_EQ(logic->event_queue.size(), 2u);
    EXPECT_EQ(logic->event_queue[1]->event_name, "event173");
    EXPECT_EQ(logic->event_queue[1]->event_context.get("date"), Variant("resource/test/date"));
    EXPECT_EQ(gs->current_companion, b);

    // One photo is listed and no recipe, so the context must say that the photos are unfinished
    // and the recipes are not.
    player->travel_progress()->travel_progress()["resource/test/trip"] =
        Dictionary{{"photo", Dictionary{{"p1", 1}}}, {"recipe", Dictionary()}};
    // A travel does not join the queue: it becomes the current event straight away, with its
    // context on the game system.
    system->confirm_travel(Dictionary{{"npc", a}, {"travel", "resource/test/trip"}});
    ASSERT_TRUE(gs->current_event.is_valid());
    EXPECT_EQ(gs->current_event->event_name, "event98");
    for (const auto& [key, value] : Dictionary{{"travel", "resource/test/trip"},
                                               {"npc_data", a},
                                               {"context_photo_unfinished", true},
                                               {"context_recipe_unfinished", false}})
        EXPECT_EQ(gs->current_context.get(key), value) << key.to_string();
    EXPECT_EQ(gs->current_companion, a);

    // A failed prerequisite is told.
    system->invite_chat_event_res = write_content_record(
        "resource/test/locked", "EventData",
        {{"event_name", "locked"}, {"event_time", "1"}, {"prerequisite", "current_gold > 999999"}});
    // The event asks for more than 999999 gold, which the player lacks, so the confirmation ends
    // in a box with the general refusal.
    system->confirm_chat(Dictionary{{"npc", a}});
    ASSERT_FALSE(boxes().empty());
    EXPECT_EQ(boxes().back()->confirm_text, WarningText::general_req_not_statisfied);
}

TEST_F(NPCTest, ConfirmingAnOlderBoxStartsWhatThatBoxOffered) {
    write_content_record("resource/test/chat", "EventData", {{"event_name", "chat"}, {"event_time", "1"}});
    system->invite_chat_event_res = "resource/test/chat";
    const String first = npc(80), second = npc(80);
    // One NPC in the pool at a time fixes whose invitation each box holds: first the one, then the
    // other.
    system->npc_pool = Dictionary{{"active", Array{first}}};
    for (int i = 0; i < 20 && boxes().size() < 1; ++i) system->npc_invite_event();
    system->npc_pool = Dictionary{{"active", Array{second}}};
    for (int i = 0; i < 20 && boxes().size() < 2; ++i) system->npc_invite_event();
    ASSERT_EQ(boxes().size(), 2u);
    // The system's own cache has moved on to the second NPC, so a confirmation that read it would
    // invite the wrong one.
    EXPECT_EQ(system->cache_npc, second);

    // Presses the older box. The event must carry the NPC that was stored with this box when it
    // opened.
    boxes()[0]->on_confirm();
    ASSERT_EQ(logic->event_queue.size(), 1u);
    EXPECT_EQ(logic->event_queue[0]->event_context.get("npc_data"), Variant(first));
}

// ---- states -------------------------------------------------------------------------------------

TEST_F(NPCTest, StatesLeaveAfterTheirDurationAndPartyStatesToARandomOtherOne) {
    NonPlayerCharacter* v = body();
    NPCStateMachine1* m = v->npc_state_machine_1();
    // 2.9 seconds are still inside the state's 3 and a further 0.2 go past them, which pins the
    // moment of the change.
    m->change_state("npc_kiss");
    wait(2.9);
    EXPECT_EQ(state_of(v), "npc_kiss");
    wait(0.2);
    EXPECT_EQ(state_of(v), "npc_hp_idle") << "after 3 s to its next state";

    // From the three party states a leave never repeats the current one; with one name left it
    // is the only pick, with none the state runs on.
    for (int i = 0; i < 10; ++i) {
        // The current state is left out of the draw, so each of the ten changes must land
        // somewhere else, whatever the numbers.
        const String before = state_of(v);
        m->change_hp_state();
        EXPECT_NE(state_of(v), before);
    }
    // With two names and one of them current, a single candidate is left, so the result is
    // certain.
    m->npc_hp_actions = Array{"npc_hp_chat", "npc_hp_idle"};
    m->change_state("npc_hp_idle");
    m->change_hp_state();
    EXPECT_EQ(state_of(v), "npc_hp_chat");
    // Now the current state is the one name in the list. Leaving it out empties the choice, and
    // the state goes on instead of failing.
    m->npc_hp_actions = Array{"npc_hp_chat"};
    m->change_hp_state();
    EXPECT_EQ(state_of(v), "npc_hp_chat");
}

TEST_F(NPCTest, ADateChatsAndPosesFirstAfterFiveSecondsAndStopsChattingAfter75) {
    NonPlayerCharacter* v = body();
    v->npc_state_machine_1()->change_state("npc_date");
    // The waits of 4.9 and 0.2 seconds lie on either side of the 5-second mark of the first chat.
    wait(4.9);
    EXPECT_EQ(dialogs->chats, 0);
    wait(0.2);
    EXPECT_EQ(dialogs->chats, 1);
    // Brings the date to a little over 75 seconds. The number of chats in that time depends on the
    // draws, so only a lower bound is checked.
    wait(70);
    const int chats = dialogs->chats;
    EXPECT_GE(chats, 4);
    // Another full minute would be long enough for further chats if they had not stopped; the
    // count must stay exactly the same.
    wait(60);
    EXPECT_EQ(dialogs->chats, chats) << "no chat after 75 s";
    EXPECT_EQ(state_of(v), "npc_date") << "a date never ends by itself";
}

TEST_F(NPCTest, LeavingThePartyWalkClearsItsContextKeys) {
    NonPlayerCharacter* v = body();
    NPCStateMachine1* m = v->npc_state_machine_1();
    // The first two keys belong to the walk and tell it where to go and what comes next. The third
    // stands for context that other states share.
    m->change_state_with_context("npc_hp_walk",
                                 Dictionary{{"end_state", "npc_wf_hookup"}, {"end_pos", Vector2(50, 0)}, {"other", 1}});
    // Leaving early, before the walk has reached its goal, must clear the walk's keys as well, or
    // a later walk could pick up an old goal.
    m->change_state("npc_wf_kiss");
    EXPECT_FALSE(m->state_context.has("end_state"));
    EXPECT_FALSE(m->state_context.has("end_pos"));
    EXPECT_TRUE(m->state_context.has("other"));
}

TEST_F(NPCTest, TheStealingThiefTurnsThePetsAndIsCaughtAfterCalmingThem) {
    auto* pets = world->create_child<PetSystem>("pets");
    auto* pet = world->create_child<StubPet>("pet");
    // The stub is put into the pet list by hand, since the thief reaches the pets through this
    // list and not by looking in the tree.
    pets->pets = Array{Variant(static_cast<Object*>(pet))};
    step();
    auto* thief = object_cast<NPCThief>(body(NPCThief::SCENE));
    ASSERT_NE(thief, nullptr);
    // Starts with empty visitor lists, so anything found there at the end must have come from the
    // thief's body.
    system->safe_set_avanpc(Dictionary{});
    // Entering the state does two things at once: it turns the pets hostile and moves the nested
    // state machine to its own state of the same name.
    thief->npc_state_machine_1()->change_state("npc_stealing");
    EXPECT_TRUE(pet->hostile);
    EXPECT_EQ(thief->sub_statemachine()->get_current_state()->get_name(), "npc_stealing");
    // Defeat must undo both effects, or the pets would stay hostile after the thief is gone.
    thief->npc_state_machine_1()->change_state("thief_defeated");
    EXPECT_FALSE(pet->hostile);
    EXPECT_EQ(thief->sub_statemachine()->get_current_state()->get_name(), "idle");
    thief->queue_free();
    step();
    EXPECT_TRUE(system->available_npc.empty()) << "the thief never touches the visitor lists";
}

TEST_F(NPCTest, TheSkinOnlyFigureWearsTheBaseSkinWithItsPartsInOrder) {
    // The figure is not added to the tree, so the pointer owns it and frees it at the end of the
    // test.
    std::unique_ptr<Node> node(SceneRegistry::instantiate(PureSkin::SCENE));
    auto* figure = object_cast<PureSkin>(node.get());
    ASSERT_NE(figure, nullptr);
    const Ref<SkeletonData>& data = figure->get_skeleton_data();
    // Both parts fill the hair slot, so their order in the array decides which one is seen. The
    // body comes from the base skin, which neither part replaces.
    figure->register_skin_ani(Array{"hair1", "hair2"}, "walk");
    ASSERT_TRUE(figure->get_skin().is_valid());
    EXPECT_EQ(figure->get_skin()->name, PureSkin::CUSTOM_SKIN);
    const auto& worn = figure->get_skin()->attachments;
    EXPECT_EQ(worn.at("body"), data->find_skin(PureSkin::BASE_SKIN)->attachments.at("body"));
    EXPECT_EQ(worn.at("hair"), data->find_skin("hair2")->attachments.at("hair")) << "the later part wins";
    EXPECT_EQ(figure->get_slot_attachment("hair"), worn.at("hair")) << "slots back in their set-up pose";
    // Clearing leaves no skin at all; it does not fall back to the base skin.
    figure->clear_skin_ani();
    EXPECT_FALSE(figure->get_skin().is_valid());
}

}  // namespace
