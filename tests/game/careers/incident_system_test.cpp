// The incident system in the main world with the shipped incidents: who is too poor for a hack or
// an investment, how the chance is made, and the flow from the pick through the decision, the bag
// and the incident event to the results.
#include <gtest/gtest.h>

#include "engine/core/translation.h"
#include "engine/ui/base_button.h"
#include "game/careers/incident_system.h"
#include "game/careers/ui/incident_info_panel.h"
#include "game/characters/character_status.h"
#include "game/characters/course_progress.h"
#include "game/characters/npc_state_machine1.h"
#include "game/characters/npc_thief.h"
#include "game/characters/player.h"
#include "game/characters/player_state_machine.h"
#include "game/houses/decorate_manager.h"
#include "game/interface/hud/marquee_scroll_container.h"
#include "game/interface/loadout/loadout_ui.h"
#include "game/interface/menu_manager.h"
#include "game/interface/widget_layout.h"
#include "game/items/item_manager.h"
#include "game/simulation/event_data.h"
#include "game/simulation/game_logic.h"
#include "game/simulation/game_system.h"
#include "game/simulation/timers/update_time_data.h"

#include "tests/game/simulation/menu/menu_test_world.h"

namespace {

const String BASKETBALL = "resource/incident/incident1";  // plain, with the bag, through the event
const String THIEF = "resource/incident/incident3";
const String HACK = "resource/incident/incident4";
const String ELDER = "resource/incident/incident5";  // its child is the downpour
const String DOWNPOUR = "resource/incident/incident9";
const String STARTUP = "resource/incident/incident14";

// Opens a fresh main world for each test and keeps shortcuts into it. `content` is declared before
// `w`, so the shipped content is set up before the menu world is built and torn down after it.
struct IncidentWorld {
    ShippedContent content;
    MenuTestWorld w;
    GameSystem* gs = nullptr;
    IncidentSystem* incidents = nullptr;
    Player* player = nullptr;
    GameLogic* logic = nullptr;

    IncidentWorld() {
        // The save slot is chosen before the world opens, and the pointers are fetched only
        // afterwards, when the game system and the player exist.
        w.saving()->set_slot("1");
        w.open_world(12);
        gs = GameSystem::get();
        incidents = object_cast<IncidentSystem>(gs->incident_system.get());
        player = Player::current();
        logic = gs->game_logic.get();
    }
    UpdateTimeData* timer() const { return logic->get_timer(IncidentSystem::TIMER); }
    // The decision panels shown and not yet chosen.
    std::vector<IncidentInfoPanel*> panels() {
        // A panel that has been answered may stay in the tree until the end of the frame, so
        // hidden and queued ones are left out; otherwise the counts of 1 and 0 would be off.
        std::vector<IncidentInfoPanel*> out;
        for (Node* n : w.tree.get_root()->find_children_of_class("IncidentInfoPanel"))
            if (auto* p = object_cast<IncidentInfoPanel>(n); p && p->is_visible() && !p->is_queued_for_deletion())
                out.push_back(p);
        return out;
    }
    // Returns the first loadout under the menu manager that is not being deleted, or null when no
    // bag is open.
    LoadoutUI* bag() {
        Node* parent = MenuManager::get()->loadout_parent.get();
        for (Node* n : parent->get_children())
            if (auto* l = object_cast<LoadoutUI>(n); l && !l->is_queued_for_deletion()) return l;
        return nullptr;
    }
    // The marquee lines of incidents (the scratch-card booth may add its own).
    Array marquee() const {
        // rfind with position 0 tests for a prefix: a line starting with SCRATCH_CARD gives 0 and
        // is dropped, another gives npos and stays. If the container is absent, the result is an
        // empty array.
        auto* m = object_cast<MarqueeScrollContainer>(MenuManager::get()->marquee_scroll_container.get());
        Array lines;
        if (m)
            for (const Variant& line : m->content_list())
                if (line.to_string().rfind("SCRATCH_CARD", 0) != 0) lines.push_back(line);
        return lines;
    }
    void set_money(int64_t gold, int64_t investment) const {
        player->set_current_gold(gold);
        player->set_current_investment(investment);
    }
};

// Builds an incident in memory with exact odds and results. The iid matters even here, because
// item bonuses are matched by it; the tests change it to see a different bonus.
Ref<IncidentData> record(double base, Dictionary success, Dictionary fail) {
    Ref<IncidentData> d = Ref<IncidentData>::make();
    d->iid = "1";
    d->incident_name = "made_here";
    d->base_success_chance = base;
    d->success_result = success;
    d->fail_result = fail;
    return d;
}

TEST(IncidentSystem, StartsInTheWorldWithTheTimerAndThePool) {
    IncidentWorld world;
    ASSERT_NE(world.incidents, nullptr);
    ASSERT_NE(world.timer(), nullptr);
    // A chance of 100 makes the pick certain, and a time just below zero makes check_and_update
    // treat the period as over.
    world.incidents->incident_happen_chance = 100;
    world.timer()->set("current_time", -0.01);
    world.timer()->check_and_update();
    EXPECT_FALSE(world.incidents->current_incident.empty()) << "the timer's period end picks";
    EXPECT_FALSE(world.timer()->enabled);
    const Dictionary pool = world.incidents->incident_pool;
    EXPECT_TRUE(pool.has(world.incidents->current_incident));
    // The elder incident is a parent and may be drawn, while its child can only follow from it.
    EXPECT_TRUE(pool.has(ELDER));
    EXPECT_FALSE(pool.has(DOWNPOUR)) << "a child is never picked";
}

TEST(IncidentSystem, TooPoorForAHackOrAnInvestmentEndsAtOnceWithoutAPanel) {
    IncidentWorld world;
    // Rows sit right on and just under the limits. The hack opens with 600 gold or 3000
    // investment, either one being enough; the startup looks at gold alone, so 2999 gold is
    // refused despite an investment of 99999.
    struct Case {
        const String* incident;
        int64_t gold, investment;
        bool shown;
    };
    const Case cases[] = {
        {&HACK, 599, 2999, false}, {&HACK, 600, 0, true},     {&HACK, 0, 3000, true},
        {&STARTUP, 2999, 99999, false}, {&STARTUP, 3000, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(*c.incident + " gold " + std::to_string(c.gold) + " investment " + std::to_string(c.investment));
        world.set_money(c.gold, c.investment);
        world.incidents->execute_incident(*c.incident);
        world.w.step();
        // Panel, current incident and marquee line have to agree: all three present when shown,
        // all three gone when the player is too poor.
        EXPECT_EQ(world.panels().size(), c.shown ? 1u : 0u);
        EXPECT_EQ(world.incidents->ci_data.is_valid(), c.shown);
        EXPECT_EQ(world.marquee().size(), c.shown ? 1u : 0u);
        // Declining ends the shown incident, so the next row starts with no panel, no current
        // incident and an empty marquee.
        if (c.shown) {
            IncidentInfoPanel* panel = world.panels()[0];
            EXPECT_TRUE(panel->is_deny_visible());
            panel->on_deny();
            world.w.step();
        }
        // Both ways out have to restart the timer, or no further incident would be picked.
        EXPECT_TRUE(world.timer()->enabled);
        EXPECT_TRUE(world.marquee().empty());
    }
}

TEST(IncidentSystem, TheBestHoldingCourseBonusAndTheChosenItemsMakeTheChance) {
    IncidentWorld world;
    CourseProgress* ledger = CourseProgress::of_player();
    ASSERT_NE(ledger, nullptr);
    // Writes into the player's own ledger, which the conditions below are evaluated against.
    ledger->course_progress()["resource/course/course1"] = 40;
    Ref<IncidentData> d = record(40, Dictionary(), Dictionary());
    // At 40 points both course1 conditions hold, worth 10 and 25, and the larger one counts: 40 +
    // 25 = 65. The 50 fails its condition, and the 60 is skipped because its key cannot be parsed,
    // though it is the largest.
    d->course_progress_effect = Dictionary{{"course_progress[\"resource/course/course1\"] >= 10", 10.0},
                                           {"course_progress[\"resource/course/course1\"] >= 30", 25.0},
                                           {"course_progress[\"resource/course/course2\"] >= 30", 50.0},
                                           {"not an expression ((", 60.0}};
    EXPECT_DOUBLE_EQ(world.incidents->success_chance(d), 65.0) << "only the largest bonus that holds";

    // WP619 helps incidents 1 and 6 (+15); WP610 only the thief (3); unknown ids are skipped.
    const Dictionary carried{{"selected_item_ids", Array{"WP619", "WP610", "NO_SUCH_ITEM"}}};
    // For iid 1 only WP619 applies: 65 + 15 = 80. For iid 3 only WP610 does, adding 10 to make 75.
    EXPECT_DOUBLE_EQ(world.incidents->success_chance(d, carried), 80.0);
    d->iid = "3";
    EXPECT_DOUBLE_EQ(world.incidents->success_chance(d, carried), 75.0);
}

TEST(IncidentSystem, ACertainSuccessFailsWhenForced) {
    IncidentWorld world;
    world.set_money(1000, 0);
    // A base of 110 is above any roll, so only force_fail can turn it into a failure. Gold then
    // goes 1000 to 999 by force, back to 1000 on the plain success, and to 999 again once the base
    // is 0.
    Ref<IncidentData> d = record(110, Dictionary{{"gold", 1}}, Dictionary{{"gold", -1}});
    world.incidents->calculate_result(d, Dictionary{{"force_fail", 1}});
    EXPECT_EQ(world.player->current_gold(), 999);
    world.incidents->calculate_result(d);
    EXPECT_EQ(world.player->current_gold(), 1000);
    d->base_success_chance = 0;
    world.incidents->calculate_result(d);
    EXPECT_EQ(world.player->current_gold(), 999);
}

TEST(IncidentSystem, KeysAfterReputationArriveASecondAfterTheMessageAndTheEnd) {
    IncidentWorld world;
    world.set_money(0, 0);
    CharacterStatus* status = world.player->character_status();
    status->set_current_emotion(50);
    const double reputation = world.player->current_reputation();
    // Gold stands first in this dictionary, yet reputation is paid at once and gold later, so the
    // order of payment does not follow the order written here.
    Ref<IncidentData> d = record(100, Dictionary{{"gold", 100}, {"reputation", 5}}, Dictionary());
    d->success_text = "INCIDENT_SUCCESS_1";
    d->participate_result = Dictionary{{"emotion", -10}};
    // Made the current incident so that its end can be seen: calculate_result has to clear ci_data
    // without waiting for the delayed gold.
    world.incidents->ci_data = d;
    world.incidents->calculate_result(d);
    EXPECT_DOUBLE_EQ(world.player->current_reputation(), reputation + 5);
    EXPECT_DOUBLE_EQ(status->current_emotion(), 40) << "the participation result comes first";
    EXPECT_EQ(world.player->current_gold(), 0);
    EXPECT_TRUE(world.incidents->ci_data.is_null()) << "the incident has ended";
    // The gold is still missing after 45 steps and there after 75, which brackets the delay from
    // both sides.
    world.w.step(45);
    EXPECT_EQ(world.player->current_gold(), 0);
    world.w.step(30);
    EXPECT_EQ(world.player->current_gold(), 100);
}

TEST(IncidentSystem, APickWaitsForAnIdleTickWithTheTimerStopped) {
    IncidentWorld world;
    // A pool with a single entry makes the pick predictable.
    world.incidents->incident_pool = Dictionary{{ELDER, 1}};
    world.incidents->random_pick_execute();
    EXPECT_EQ(world.incidents->current_incident, ELDER);
    EXPECT_FALSE(world.timer()->enabled);
    // Remembered to show that the stopped timer does not run on while the pick is pending.
    const double left = world.timer()->get_current_time();
    // Any state but idle would hold the incident back; reading keeps the player busy for all 150
    // steps.
    world.player->character_sm()->change_state("reading");
    world.w.step(150);
    EXPECT_TRUE(world.incidents->ci_data.is_null()) << "not while the player is busy";
    EXPECT_DOUBLE_EQ(world.timer()->get_current_time(), left);
    world.incidents->random_pick_execute();
    EXPECT_EQ(world.incidents->current_incident, ELDER) << "a pending incident is kept";

    // Nothing else is called from here on: going idle is enough for a later tick to start the
    // pending incident, with its panel and its marquee line.
    world.player->character_sm()->change_state("idle");
    world.w.step(150);
    ASSERT_TRUE(world.incidents->ci_data.is_valid());
    EXPECT_EQ(world.incidents->ci_data->get_path(), ELDER);
    ASSERT_EQ(world.panels().size(), 1u);
    EXPECT_EQ(world.marquee(), (Array{tr("INCIDENT_DESC_5")}));
}

TEST(IncidentSystem, DecliningAppliesOnlyTheDeclineResult) {
    IncidentWorld world;
    // 5000 clears the gold limits of both incidents used here, 3000 and 600, so each one gets as
    // far as its panel.
    world.set_money(5000, 0);
    world.incidents->execute_incident(STARTUP);  // declining it has an empty result
    world.w.step();
    ASSERT_EQ(world.panels().size(), 1u);
    world.panels()[0]->on_deny();
    EXPECT_EQ(world.player->current_gold(), 5000);
    EXPECT_TRUE(world.incidents->ci_data.is_null());
    EXPECT_TRUE(world.timer()->enabled);

    world.incidents->execute_incident(HACK);  // declining costs 200
    world.w.step();
    world.panels()[0]->on_deny();
    // 5000 - 200, which also shows that declining the startup took nothing.
    EXPECT_EQ(world.player->current_gold(), 4800);
}

TEST(IncidentSystem, TheBagOpensFromTheDecisionAndBackingOutShowsItAgain) {
    IncidentWorld world;
    // The money is left alone here because this incident has no wealth limit to pass in the flow
    // below.
    world.incidents->execute_incident(BASKETBALL);
    world.w.step();
    ASSERT_EQ(world.panels().size(), 1u);
    // Kept for its address: after the bag is closed it is only compared, never read, since the
    // panel may be gone by then.
    IncidentInfoPanel* first = world.panels()[0];
    EXPECT_EQ(first->confirm_button()->get_text(), "INCIDENT_JOIN_1");
    EXPECT_EQ(first->deny_button()->get_text(), "INCIDENT_SKIP_1");
    EXPECT_EQ(widget_layout::unique<Label>(first, "title_label")->get_text(), "INCIDENT_DESC_1");
    EXPECT_TRUE(widget_layout::unique<Control>(first, "confirm_picture")->is_visible());
    first->on_confirm();
    world.w.step();
    LoadoutUI* bag = world.bag();
    ASSERT_NE(bag, nullptr);
    EXPECT_EQ(bag->bag_name, "IncidentBag");
    // The system remembers the open bag, and after backing out it remembers the new decision panel
    // in the same way.
    EXPECT_EQ(world.incidents->cache_loadout_panel.get(), bag);
    EXPECT_TRUE(bag->get_hint_items().size() >= 2u) << "the items that help show as hints";
    bag->_on_back_button_pressed();
    world.w.step();
    ASSERT_EQ(world.panels().size(), 1u);
    EXPECT_NE(world.panels()[0], first);
    EXPECT_EQ(world.incidents->cache_incident_info_panel.get(), world.panels()[0]);
}

TEST(IncidentSystem, TheIncidentEventCarriesTheItemsAndAChildsForcedFailure) {
    IncidentWorld world;
    world.set_money(0, 0);
    // Two are owned and one is packed, so the slot can be filled from the stock.
    ItemManager::get()->add_item("WP619", 2);
    world.incidents->execute_incident(BASKETBALL);
    world.w.step();
    world.panels()[0]->on_confirm();
    world.w.step();
    LoadoutUI* bag = world.bag();
    ASSERT_NE(bag, nullptr);
    ASSERT_TRUE(bag->get_bag()->assign_item_slot(Ref<ItemSlot>(new ItemSlot("WP619", 1))));
    // Leaves the queue empty, so the single entry counted below has to be the one the start button
    // adds.
    world.logic->clear_events();
    bag->_on_start_button_pressed();
    ASSERT_EQ(world.logic->event_queue.size(), 1u);
    // The context nests two levels: the incident's path on the outside, and under i_context what
    // the result needs, here the chosen item ids without their amounts.
    const Dictionary ctx = world.logic->event_queue[0]->event_context;
    EXPECT_EQ(ctx.get("incident"), Variant(BASKETBALL));
    EXPECT_EQ(ctx.get("i_context").as_dict().get("selected_item_ids"), Variant(Array{"WP619"}));
    EXPECT_TRUE(world.marquee().empty());

    // A child's forced failure marks the queued event; its result then fails whatever the chance.
    world.incidents->execute_result(Dictionary{{"force_fail", 1}});
    EXPECT_TRUE(world.logic->event_queue[0]->event_context.get("i_context").as_dict().has("force_fail"));
    CharacterStatus* status = world.player->character_status();
    status->set_current_health(80);
    // Called directly with the forced context instead of running the queue, so only the result is
    // measured: 80 - 8 = 72.
    world.incidents->calculate_incident_result(BASKETBALL, Dictionary{{"force_fail", 1}});
    EXPECT_DOUBLE_EQ(status->current_health(), 72) << "the failure's -8 health";
}

TEST(IncidentSystem, TakingPartWithoutTheBagStartsTheFirstChildInTheMarquee) {
    IncidentWorld world;
    // An in-memory parent with a child and no bag, which makes confirming move straight on to the
    // child. It borrows the elder's description so that it has a marquee line to lose.
    Ref<IncidentData> parent = record(50, Dictionary(), Dictionary());
    parent->description = "INCIDENT_DESC_5";
    parent->child_incident = Array{DOWNPOUR};
    world.incidents->ci_data = parent;
    // execute_incident is bypassed, so the parent's line is put up by hand; afterwards the marquee
    // has to hold the child's line alone.
    world.incidents->add_current_marquee();
    world.incidents->confirm_participate();
    world.w.step();
    ASSERT_TRUE(world.incidents->ci_data.is_valid());
    EXPECT_EQ(world.incidents->ci_data->get_path(), DOWNPOUR);
    EXPECT_EQ(world.marquee(), (Array{tr("INCIDENT_DESC_9")}));
    // The handling state withdraws it by name near its end.
    world.incidents->remove_incident(ELDER);
    EXPECT_TRUE(world.incidents->ci_data.is_valid()) << "another incident's name withdraws nothing";
    world.incidents->remove_incident(DOWNPOUR);
    EXPECT_TRUE(world.incidents->ci_data.is_null());
    EXPECT_TRUE(world.marquee().empty());
}

// Runs the same theft twice in one world, once for each ending, so everything the first round
// changes has to be settled before the second.
TEST(IncidentSystem, TheThiefWaitsToBeTappedAndIsCaughtOrGetsAwayWithAPiece) {
    IncidentWorld world;
    auto* decor = object_cast<DecorateManager>(world.gs->decorate_manager.get());
    ASSERT_NE(decor, nullptr);
    for (bool caught : {true, false}) {
        SCOPED_TRACE(caught ? "caught" : "got away");
        world.incidents->execute_incident(THIEF);
        world.w.step();
        EXPECT_TRUE(world.panels().empty()) << "the decision waits for a tap";
        // The thief stands in the world as a character, and pressing its interact button is what
        // opens the decision panel.
        auto* thief = object_cast<NPCThief>(world.incidents->thief_node.get());
        ASSERT_NE(thief, nullptr);
        EXPECT_EQ(thief->get_parent(), world.gs->character_parent.get());
        EXPECT_EQ(world.marquee(), (Array{tr("INCIDENT_DESC_3")}));
        thief->interact_button()->emit("pressed");
        world.w.step();
        ASSERT_EQ(world.panels().size(), 1u);
        // Taken just before the decision, because the second round starts from what the first has
        // left.
        const size_t pieces = decor->get_placed_furniture().size();
        const double reputation = world.player->current_reputation();
        if (caught) {
            // Swaps in a copy with a chance of 100 and the shipped results, so the catch does not
            // depend on luck. The description is carried over because the marquee line still on
            // show was made from it.
            Ref<IncidentData> shipped = world.incidents->ci_data;
            Ref<IncidentData> d = record(100, shipped->success_result, shipped->fail_result);  // a certain catch
            d->description = shipped->description;
            world.incidents->ci_data = d;
            world.incidents->checkdo_participate_short();
            EXPECT_EQ(thief->npc_state_machine_1()->get_current_state()->get_name(), "thief_defeated");
            EXPECT_DOUBLE_EQ(world.player->current_reputation(), reputation + 5);
            EXPECT_EQ(decor->get_placed_furniture().size(), pieces);
        } else {
            // Declining lets the thief escape with exactly one placed piece; the caught branch has
            // to leave the count unchanged.
            world.panels()[0]->on_deny();
            EXPECT_EQ(decor->get_placed_furniture().size(), pieces - 1) << "the escape takes a piece";
        }
        // Both endings clean up alike: the thief is on its way out, no incident is current and the
        // marquee is empty.
        EXPECT_TRUE(thief->is_queued_for_deletion());
        EXPECT_TRUE(world.incidents->ci_data.is_null());
        EXPECT_TRUE(world.marquee().empty());
        // Gives the queued thief time to go and late result keys time to arrive before the next
        // round reads its starting values.
        world.w.step(70);
    }
}

}  // namespace
