#include "engine/core/random.h"

#include "gift_world.h"

namespace {

// A group that always draws the same item: the pick "P/T [A1:1]".
String group_of(const char* item, int pick, int total, int amount = 1) {
    return format(R"({"group1": {"pick_amount": %d, "total_amount": %d, "%s": {"amount": %d, "chance": 1.0}}})", pick,
                  total, item, amount);
}

}  // namespace

TEST_F(GiftWorld, EventsFireInOrderAfterTheirHourAcrossTicks) {
    const String first = time_event(2, group_of("A1", 1, 2));
    const String second = time_event(30, group_of("A2", 1, 1));
    index(Array{first, second});

    logic->set_last_update_time(30);  // hour 2 itself: not yet
    EXPECT_TRUE(panels().empty());
    logic->set_last_update_time(31);
    ASSERT_EQ(panels().size(), 1u);
    logic->set_last_update_time(500);  // the second is due, but only the head is looked at
    ASSERT_EQ(panels().size(), 1u);
    EXPECT_EQ(panels()[0]->tile(1)->item_id, "A1");
    EXPECT_EQ(panels()[0]->tile(2)->item_id, "A1");  // draws may repeat

    panels()[0]->accept();
    EXPECT_EQ(queue(), Array{second});
    EXPECT_TRUE(panels().empty());
    logic->set_last_update_time(449);  // hour 29.93: not past 30
    EXPECT_TRUE(panels().empty());
    logic->set_last_update_time(451);
    ASSERT_EQ(panels().size(), 1u);
    panels()[0]->accept();
    EXPECT_TRUE(queue().empty());
}

TEST_F(GiftWorld, PickKeepsAtMostTheLimitOldestOut) {
    const String path = time_event(0, group_of("A1", 2, 4, 3));
    index(Array{path});
    logic->set_last_update_time(1);
    ASSERT_EQ(panels().size(), 1u);
    TimeEventResult* panel = panels()[0];
    panel->tile(1)->toggle_button()->set_pressed(true);
    panel->tile(2)->toggle_button()->set_pressed(true);
    panel->tile(3)->toggle_button()->set_pressed(true);  // the first picked goes back
    EXPECT_EQ(panel->cart, (Array{2, 3}));
    EXPECT_FALSE(panel->tile(1)->toggle_button()->is_pressed());
    panel->tile(3)->toggle_button()->set_pressed(false);
    EXPECT_EQ(panel->cart, Array{2});
    panel->tile(4)->toggle_button()->set_pressed(true);

    panel->accept();
    EXPECT_EQ(ItemManager::get()->get_item_count("A1"), 6);  // two tiles of 3
    std::vector<ConfirmPanel*> shown = boxes();
    ASSERT_EQ(shown.size(), 1u);
    Array rows = shown[0]->get("custom_data").as_dict().get("show_item").as_array();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows.get(0).as_dict(), (Dictionary{{"icon", "resource/pic/A1"}, {"name", "NAME_A1"}, {"amount", 3}}));
}

TEST_F(GiftWorld, AcceptingWithoutGainShowsNoRewardAndMovesOn) {
    struct Case {
        const char* name;
        const char* item;
        bool pick;
    };
    const Case cases[] = {{"nothing picked", "A1", false}, {"every pick refused", "NOPE", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const String path = time_event(0, group_of(c.item, 1, 1));
        index(Array{path});
        events->time_event_progress = Dictionary();
        logic->set_last_update_time(logic->get_last_update_time() + 1);
        ASSERT_EQ(panels().size(), 1u);
        if (c.pick) panels()[0]->tile(1)->toggle_button()->set_pressed(true);
        panels()[0]->accept();
        EXPECT_TRUE(boxes().empty());
        EXPECT_TRUE(queue().empty());
        step();
    }
}

TEST_F(GiftWorld, NothingDrawsAddNoTile) {
    Random::seed(7);
    const String path =
        time_event(0, R"({"group1": {"pick_amount": 2, "total_amount": 40, "A1": {"amount": 1, "chance": 50.0},
                                          "nothing": {"amount": 1, "chance": 50.0},
                                          "A2": {"amount": 1, "chance": 50.0, "condition": "x > 1"}}})");
    index(Array{path});
    logic->set_last_update_time(1);
    ASSERT_EQ(panels().size(), 1u);
    TimeEventResult* panel = panels()[0];
    int tiles = 0;
    while (panel->tile(tiles + 1)) ++tiles;
    EXPECT_GT(tiles, 5);
    EXPECT_LT(tiles, 35);
    for (int i = 1; i <= tiles; ++i) EXPECT_EQ(panel->tile(i)->item_id, "A1");  // a condition on a variable never holds
}

// A record that cannot be offered is skipped with a warning instead of holding back every later
// event.
TEST_F(GiftWorld, AnEventWithoutPickGroupIsSkipped) {
    const String empty = time_event(1, R"({"A1": 1})");
    const String good = time_event(1, group_of("A2", 1, 1));
    index(Array{"resource/time_event/missing", empty, good});
    logic->set_last_update_time(10);
    EXPECT_TRUE(root.logged("resource/time_event/missing is no timed event; skipped"));
    EXPECT_TRUE(panels().empty());
    logic->set_last_update_time(20);
    EXPECT_TRUE(root.logged("holds no pick group; skipped"));
    EXPECT_EQ(queue(), Array{good});
    logic->set_last_update_time(30);
    ASSERT_EQ(panels().size(), 1u);
    EXPECT_EQ(panels()[0]->tile(1)->item_id, "A2");
}

// Before the interface hands over its parent the panel goes where the message boxes go; an
// event opened once in a run does not open again in it.
TEST_F(GiftWorld, WithoutTheInterfaceThePanelOpensOnTheBoxLayer) {
    const String path = time_event(0, group_of("A1", 1, 1));
    index(Array{path});
    MenuManager::get()->onetime_confirm_panel_parent = WeakRef<Node>();
    logic->set_last_update_time(1);
    EXPECT_TRUE(panels().empty());
    Node* layer = world->find_child(MenuManager::FALLBACK_BOX_LAYER, false);
    ASSERT_NE(layer, nullptr);
    ASSERT_EQ(layer->get_child_count(), 1);
    EXPECT_NE(dynamic_cast<TimeEventResult*>(layer->get_child(0)), nullptr);
    logic->set_last_update_time(2);
    EXPECT_EQ(layer->get_child_count(), 1);
    EXPECT_EQ(queue(), Array{path});
}

// The queue travels with the save: an event left open fires again in the next run, and the
// progress is exactly the saved one.
TEST_F(GiftWorld, QueueIsRestoredFromTheSaveAndOpenEventsFireAgain) {
    const String first = time_event(1, group_of("A1", 1, 1));
    const String second = time_event(1, group_of("A2", 1, 1));
    const String later = time_event(1, group_of("A3", 1, 1));
    index(Array{first, second});
    SavingManager* saving = SavingManager::get();
    saving->set_slot("1");
    saving->load_game();
    step(2);
    logic->set_last_update_time(20);
    panels()[0]->accept();
    logic->set_last_update_time(21);  // the second opens and is left open
    ASSERT_EQ(panels().size(), 1u);
    saving->save_game();
    step();
    saving->flush_pending_writes();

    index(Array{first, second, later});  // the index gained an event after the save
    build_world();
    saving->load_game();
    for (int i = 0; i < 10 && saving->is_loading(); ++i) step();
    ASSERT_FALSE(saving->is_loading());
    EXPECT_EQ(queue(), Array{second});
    logic->set_last_update_time(30);
    ASSERT_EQ(panels().size(), 1u);
    EXPECT_EQ(panels()[0]->tile(1)->item_id, "A2");
    panels()[0]->accept();
    logic->set_last_update_time(31);
    EXPECT_TRUE(panels().empty());
}

// Gifts come one at a time: after a jump past several, the next waits until the reward box of
// the last one (or any other box) is answered, instead of opening over it.
TEST_F(GiftWorld, TheNextGiftWaitsUntilTheBoxesBeforeItAreAnswered) {
    const String first = time_event(0, group_of("A1", 1, 1));
    const String second = time_event(0, group_of("A2", 1, 1));
    index(Array{first, second});
    logic->set_last_update_time(1000);
    ASSERT_EQ(panels().size(), 1u);
    panels()[0]->tile(1)->toggle_button()->set_pressed(true);
    panels()[0]->accept();
    ASSERT_EQ(boxes().size(), 1u);
    logic->set_last_update_time(1001);
    EXPECT_TRUE(panels().empty()) << "the reward box is still open";
    boxes()[0]->on_confirm();
    logic->set_last_update_time(1002);
    ASSERT_EQ(panels().size(), 1u);
    EXPECT_EQ(panels()[0]->tile(1)->item_id, "A2");
}
