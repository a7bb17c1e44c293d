/*
 * Checks the travel menu from price to registered trip, using trip, progress, menu and price
 * records written to a test content folder. The fixture writes these before the world starts, then
 * adds the menu and waits for its panels to bind their destinations. A test sets the companion,
 * the job perks and the gold, calls the panel's check, and reads the outcome from the current
 * event and context and from two plain nodes that collect the popups. The companion is shared
 * state that changes prices, so it is cleared after each test.
 */
#include "game/careers/travel/travel_choice_panel.h"

#include <gtest/gtest.h>

#include "engine/scene/scene_registry.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "game/careers/job_data.h"
#include "game/careers/travel/travel_address_choice_panel.h"
#include "game/careers/travel/travel_price_button.h"
#include "game/characters/current_job.h"
#include "game/interface/menu_manager.h"

#include "tests/game/items/item_world.h"

namespace {

// All trips made here share one event and one cost level, so they differ just in id, name and
// cost.
String travel(const char* id, int64_t cost) {
    return format(R"({"record_type": "TravelData", "tid": "%s", "travel_name": "T_%s", "cost_level": "price1",
                     "cost": %d, "bind_event": "resource/event/event_choice_test"})",
                  id, id, cost);
}

class TravelChoiceTest : public ItemWorld {
protected:
    TravelChoiceTest() : ItemWorld("travel_choice") {}
    // The content must be on disk before start_world, and the parent nodes must be registered
    // before a test can trigger a popup.
    void SetUp() override {
        root.write("resource/event/event_choice_test.json", R"({"record_type": "EventData", "eid": "9", "type": "travel"})");
        // Five trips, one more than a panel has buttons. The odd cost of 333 makes halving end in
        // a fraction, which the rounding check on final_cost uses as well.
        for (const auto& [id, cost] : {std::pair{"1", 500}, {"2", 333}, {"3", 10}, {"4", 10}, {"5", 10}})
            root.write(String("resource/travel/choice_test_trip") + id + ".json", travel(id, cost));
        // Trip 1 has a photo left to collect and no recipe, trip 2 the reverse, and trip 3 has no
        // entry at all.
        root.write("resource/travel/travel_progress.json",
                   R"({"resource/travel/choice_test_trip1": {"photo": {"resource/travel/photo/p": 1}, "recipe": {}},
                       "resource/travel/choice_test_trip2": {"photo": {}, "recipe": {"R1": 1}}})");
        root.write("resource/travel/travel_menu.json",
                   R"({"travel_address_choice_panel8_1": ["resource/travel/choice_test_trip1", "resource/travel/choice_test_trip2"],
                       "travel_address_choice_panel8_2": ["resource/travel/choice_test_trip1", "resource/travel/choice_test_trip2",
                           "resource/travel/choice_test_trip3", "resource/travel/choice_test_trip4", "resource/travel/choice_test_trip5"]})");
        root.write("resource/travel/travel_price_data.json",
                   R"({"price1": {"icon": "", "base": 500}, "price2": {"icon": "", "base": 40}})");
        start_world();
        // Empty nodes that take the place of the real popup parents, so counting their children
        // shows whether a confirm box or a loadout was opened.
        boxes = new Node();
        world->add_child(boxes);
        bags = new Node();
        world->add_child(bags);
        MenuManager::get()->onetime_confirm_panel_parent = boxes;
        MenuManager::get()->loadout_parent = bags;
        menu = dynamic_cast<TravelChoicePanel*>(SceneRegistry::instantiate(TravelChoicePanel::SCENE));
        // A fatal failure in SetUp keeps the test body from running, so the tests may use menu
        // without checking it.
        ASSERT_NE(menu, nullptr);
        world->add_child(menu);
        // The panels bind their destinations a frame after they enter the tree, so the tests must
        // not look before that.
        tree->step_frames(2, 1.0 / 60.0);
    }
    void TearDown() override {
        gs->current_companion = "";
        ItemWorld::TearDown();
    }
    TravelAddressChoicePanel* panel(const char* name) const {
        return dynamic_cast<TravelAddressChoicePanel*>(menu->travel_address_choice_panels.get(name).as_object());
    }
    String price_shown(const char* level) const {
        auto* button = dynamic_cast<TravelPriceButton*>(menu->price_buttons.get(level).as_object());
        auto* label = button ? button->get_node_as<Label>(NodePath("Row/price_label")) : nullptr;
        return label ? label->get_text() : String("<none>");
    }
    // Puts a job with the given perks straight in place of the current one, without starting it,
    // so no job record or progress entry is needed. A second call replaces the earlier perks
    // entirely.
    void give_job(const Dictionary& perks) {
        Ref<JobData> job = Ref<JobData>::make();
        job->job_context = perks;
        player->current_job()->current_job_data = job;
    }

    Node* boxes = nullptr;
    Node* bags = nullptr;
    TravelChoicePanel* menu = nullptr;
};

TEST(TravelCost, APerkLowersItAndACompanionDoublesIt) {
    const struct {
        int64_t cost;
        double perk;
        int64_t alone, together;
    } cases[] = {{500, 0.25, 375, 750}, {333, 0.5, 167, 334}, {333, 0.0, 333, 666}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.cost);
        const Dictionary perks{{"travel_cost_reduce", c.perk}};
        EXPECT_EQ(TravelAddressChoicePanel::final_cost(c.cost, perks, false), c.alone);
        EXPECT_EQ(TravelAddressChoicePanel::final_cost(c.cost, perks, true), c.together);
    }
    // Without the perk key the full cost applies.
    EXPECT_EQ(TravelAddressChoicePanel::final_cost(500, Dictionary(), false), 500);
}

TEST_F(TravelChoiceTest, TheMenuRegistersAndBindsItsPanelsAFrameLater) {
    EXPECT_EQ(MenuManager::get()->travel_menus.get("travel_choice_panel").as_object(), menu);
    EXPECT_EQ(menu->price_buttons.size(), 4u);
    EXPECT_EQ(menu->travel_address_choice_panels.size(), 4u);
    auto* first = panel("travel_address_choice_panel8_1");
    ASSERT_NE(first, nullptr);
    ASSERT_TRUE(first->travel_event.is_valid());
    EXPECT_EQ(first->travel_event->get_path(), "resource/event/event_choice_test");
    // The panel lists two trips, so the first button is bound and the third has nothing to show
    // and stays disabled.
    auto* b1 = first->get_node_as<Button>(NodePath("ButtonParent/destination1"));
    auto* b3 = first->get_node_as<Button>(NodePath("ButtonParent/destination3"));
    EXPECT_EQ(b1->get_text(), "T_1");
    EXPECT_FALSE(b1->is_disabled());
    EXPECT_TRUE(b3->is_disabled());

    // Five destinations on four buttons: none is bound.
    auto* crowded = panel("travel_address_choice_panel8_2");
    // Too many destinations leave the whole panel unbound; it does not fall back to the first
    // four.
    EXPECT_TRUE(crowded->travel_event.is_null());
    for (Node* b : crowded->get_node_or_null(NodePath("ButtonParent"))->get_children())
        EXPECT_TRUE(static_cast<Button*>(b)->is_disabled());

    // Shown prices ignore the perk and double with a companion.
    give_job(Dictionary{{"travel_cost_reduce", 0.25}});
    menu->update_ui();
    // The base price of 500 would be 375 with the perk, but the button still shows 500. With a
    // companion it shows 1000, and price2 goes from 40 to 80.
    EXPECT_EQ(price_shown("price1"), "500");
    gs->current_companion = "resource/npc_data/npc1";
    menu->update_ui();
    EXPECT_EQ(price_shown("price1"), "1000");
    EXPECT_EQ(price_shown("price2"), "80");
}

// The panel's check is called directly with the context a destination button would pass on.
TEST_F(TravelChoiceTest, PressingADestinationRegistersTheTripOrRefusesWithoutTheGold) {
    auto* first = panel("travel_address_choice_panel8_1");
    // The final_cost perk is there to collide with the computed price: the context must end up
    // with 750, not 1.
    give_job(Dictionary{{"travel_cost_reduce", 0.25}, {"travel_2event_chance", 0.5}, {"final_cost", 1}});

    // The trip costs 500 less a quarter, doubled for the companion, which is 750, so 749 is one
    // short. The refusal opens a box and leaves event, loadout and gold untouched.
    player->set_current_gold(749);
    gs->current_companion = "resource/npc_data/npc1";
    first->checkdo_valid_travel(Dictionary{{"travel", "resource/travel/choice_test_trip1"}});
    EXPECT_TRUE(gs->current_event.is_null());
    EXPECT_EQ(boxes->get_child_count(), 1u);
    EXPECT_EQ(bags->get_child_count(), 0u);
    EXPECT_EQ(player->current_gold(), 749);

    player->set_current_gold(750);  // exactly the final cost
    first->checkdo_valid_travel(Dictionary{{"travel", "resource/travel/choice_test_trip1"}});
    ASSERT_TRUE(gs->current_event.is_valid());
    EXPECT_EQ(gs->current_event, first->travel_event);
    // The context carries the computed price for the event to charge later, together with the
    // companion and the job perk.
    EXPECT_EQ(gs->current_context.get("final_cost"), Variant(int64_t(750)));
    EXPECT_EQ(gs->current_context.get("npc_data"), Variant("resource/npc_data/npc1"));
    EXPECT_EQ(gs->current_context.get("context_photo_unfinished"), Variant(true));
    EXPECT_EQ(gs->current_context.get("context_recipe_unfinished"), Variant(false));
    EXPECT_EQ(gs->current_context.get("travel_2event_chance"), Variant(0.5));
    EXPECT_EQ(bags->get_child_count(), 1u);
    EXPECT_EQ(player->current_gold(), 750) << "the trip's reward charges it";

    // Alone, from the same button: no companion in the context; a destination the progress
    // lacks has nothing left to collect.
    gs->current_companion = "";
    // With the perks gone the context must lose travel_2event_chance as well, which shows that it
    // is built anew for each trip and keeps nothing from the last one. The cost is the full 333,
    // within the 750 still held.
    give_job(Dictionary());
    first->checkdo_valid_travel(Dictionary{{"travel", "resource/travel/choice_test_trip2"}});
    EXPECT_FALSE(gs->current_context.has("npc_data"));
    EXPECT_FALSE(gs->current_context.has("travel_2event_chance"));
    EXPECT_EQ(gs->current_context.get("final_cost"), Variant(int64_t(333)));
    EXPECT_EQ(gs->current_context.get("context_recipe_unfinished"), Variant(true));
    // The flags were just true for trip 2's recipe, so a false here is set for this trip and not
    // left over.
    first->checkdo_valid_travel(Dictionary{{"travel", "resource/travel/choice_test_trip3"}});
    EXPECT_EQ(gs->current_context.get("context_photo_unfinished"), Variant(false));
    EXPECT_EQ(gs->current_context.get("context_recipe_unfinished"), Variant(false));
}

}  // namespace
