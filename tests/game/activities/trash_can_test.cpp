/*
 * Exercises searching a trash can, the cooldown kept per can id, the weighted drop and the ring
 * menu, all in a headless world stepped frame by frame. The fixture builds the street first and
 * then adds one cooldown service; the tests place cans after that, with a known pool in place of
 * the scene's own. Days are set by writing the logic clock. Item counts and captured log lines
 * show what a search did, and the service shows which day was recorded. The menu tests reuse this
 * fixture with a can already placed, and step frames to let animations and the hide delay run out.
 */
#include <gtest/gtest.h>

#include "engine/input/input_router.h"
#include "engine/scene/canvas_layer.h"
#include "engine/scene/scene_registry.h"
#include "game/activities/trash_can/trash_bin.h"
#include "game/activities/trash_can/trash_can_service.h"
#include "game/activities/trash_can/trash_radial_menu_button.h"

#include "tests/game/activities/street_world.h"

namespace {

Ref<TrashCanDropEntry> entry(const char* item, int64_t weight, int64_t quantity = 1) {
    return Ref<TrashCanDropEntry>(new TrashCanDropEntry(item, weight, quantity));
}

class TrashCanTest : public StreetWorld {
protected:
    void SetUp() override {
        StreetWorld::SetUp();
        // A can refuses to search while no service exists, so the service enters the tree before
        // any can is made.
        service = dynamic_cast<TrashCanService*>(SceneRegistry::instantiate(TrashCanService::SCENE));
        world->add_child(service);
        step();
    }

    // A can of the trash-can scene with a one-item pool of A1.
    TrashBin* add_can(const String& name = "Can", int64_t cooldown = 1) {
        auto* can = dynamic_cast<TrashBin*>(SceneRegistry::instantiate(TrashBin::SCENE));
        can->set_name(name);
        // Name, cooldown and pool are set before add_child, so the can enters the tree with them.
        // The quantity of 2 makes one successful search raise the count of A1 by exactly 2, which
        // the tests rely on.
        can->search_cooldown_days = cooldown;
        can->drop_pool = {entry("A1", 1, 2)};
        world->add_child(can);
        step(2);
        return can;
    }
    // One day is 360 units of the logic clock, so set_day(5) writes 1800. The clock is written
    // directly, so a test can move between days without stepping frames.
    void set_day(int64_t day) { logic->set_last_update_time(double(day) * 360.0); }

    TrashCanService* service = nullptr;
};

TEST_F(TrashCanTest, CooldownInWholeDaysPerId) {
    struct Row {
        int64_t cooldown, searched, asked;
        bool allowed;
    };
    // A search on day D with a cooldown of N is allowed again from day D + N: with 3 days after
    // day 5, day 7 is refused and day 8 allowed.
    const Row rows[] = {
        {1, 5, 5, false}, {1, 5, 6, true}, {3, 5, 7, false}, {3, 5, 8, true},
        {0, 5, 5, false},  // a cooldown of 0 acts as 1
        {0, 5, 6, true},
    };
    TrashBin* can = add_can();
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << r.cooldown << " days after day " << r.searched << ", day " << r.asked);
        // Loading an empty record wipes the service. Without it the day left by the row before,
        // such as 6 from the second row, could refuse the first search of this one.
        service->load_save_data(Dictionary());
        can->search_cooldown_days = r.cooldown;
        set_day(r.searched);
        ASSERT_TRUE(can->search());
        set_day(r.asked);
        // Counted after the first search, so the difference below belongs to the second search
        // alone.
        const int64_t before = items->get_item_count("A1");
        EXPECT_EQ(can->search(), r.allowed);
        EXPECT_EQ(items->get_item_count("A1") - before, r.allowed ? 2 : 0);
        // A refused search must leave the recorded day alone; otherwise every failed try would
        // push the next allowed day further away.
        EXPECT_EQ(service->get_last_search_day(TrashBin::DEFAULT_TRASH_CAN_ID), r.allowed ? r.asked : r.searched);
    }
    EXPECT_GE(logged("TRASH_CAN_SEARCH_TIP1"), 3);  // the refusals' info toast
    // The message gives the days left, not the full cooldown. All three refusals leave one day: 5
    // + 1 - 5, 5 + 3 - 7, and 5 + 1 - 5 again for the cooldown of 0. Printing the cooldown itself
    // would show 3 for the second of them.
    EXPECT_EQ(logged("垃圾桶还需要 3 天后才能再次搜寻"), 0);
    EXPECT_EQ(logged("垃圾桶还需要 1 天后才能再次搜寻"), 3);
}

TEST_F(TrashCanTest, CansShareTheCooldownOfTheirId) {
    TrashBin* a = add_can("A");
    TrashBin* b = add_can("B");
    TrashBin* own = add_can("Own");
    own->trash_can_id = "corner_can";
    TrashBin* blank = add_can("Blank");
    blank->trash_can_id = "";  // the default id
    set_day(2);
    ASSERT_TRUE(a->search());
    EXPECT_FALSE(b->search());
    EXPECT_FALSE(blank->search());
    EXPECT_TRUE(own->search());
    // The shared record says day 2, so with a cooldown of 1 the id opens again on day 3 for
    // whichever can asks.
    set_day(3);
    EXPECT_TRUE(b->search());
}

TEST_F(TrashCanTest, LegacyDayFillsOnlyAnEmptyRecord) {
    struct Row {
        int64_t held;  // -1: the service holds none
        Variant legacy;
        int64_t expected;
    };
    // A can's own record may carry a last_search_day. It counts only when the service holds no day
    // for the id and the value is a non-negative integer: 4 is taken over, while 7 already held
    // wins over 4. A negative day, a missing key or the text "4" leaves the service at -1, its
    // answer for no record.
    const Row rows[] = {{-1, int64_t(4), 4}, {7, int64_t(4), 7}, {-1, int64_t(-1), -1}, {-1, Variant(), -1},
                        {-1, "4", -1}};
    TrashBin* can = add_can();
    for (const Row& r : rows) {
        SCOPED_TRACE(r.legacy.stringify());
        service->load_save_data(Dictionary());
        if (r.held >= 0) service->mark_searched(TrashBin::DEFAULT_TRASH_CAN_ID, r.held);
        Dictionary record = can->get_save_data();
        // A nil row leaves the key out altogether, which stands for a can record without the old
        // field.
        if (!r.legacy.is_nil()) record["last_search_day"] = r.legacy;
        can->load_save_data(record);
        EXPECT_EQ(service->get_last_search_day(TrashBin::DEFAULT_TRASH_CAN_ID), r.expected);
        EXPECT_FALSE(service->has_search_record("other"));
    }
}

TEST_F(TrashCanTest, DrawLandsOnTheRunningSumOfWeights) {
    // Weights 3 and 1 give running sums 3 and 4. Rolls start at 1, so 1 to 3 fall on A1 and 4
    // falls on A2; an entry is chosen when the roll is not above its sum.
    const std::vector<Ref<TrashCanDropEntry>> pool = {entry("A1", 3), entry("A2", 1)};
    for (int64_t roll = 1; roll <= 4; ++roll) {
        SCOPED_TRACE(roll);
        Ref<TrashCanDropEntry> got = TrashBin::entry_for_roll(pool, roll);
        ASSERT_TRUE(got.is_valid());
        EXPECT_EQ(got->item_id, roll <= 3 ? "A1" : "A2");
    }
    // Many draws of the real roll reach both entries and nothing else.
    TrashBin* can = add_can();
    can->drop_pool = pool;
    int first = 0, second = 0;
    // The roll is random, so only the order of the two counts is checked. About 300 against 100 is
    // expected from the weights.
    for (int i = 0; i < 400; ++i) (can->roll_drop()->item_id == "A1" ? first : second) += 1;
    EXPECT_GT(first, second);
    EXPECT_GT(second, 0);
    // Each draw logs its total weight once, so 400 lines with a total of 4 show that both entries
    // were counted in every draw.
    EXPECT_EQ(logged("TrashCan 掉落池总权重: 4, 掷骰结果: "), 400);
}

TEST_F(TrashCanTest, BadPoolEntriesAreSkippedWithTheirLines) {
    TrashBin* can = add_can();
    // Only A2 is usable. The null entry has a log line of its own, zero weight, empty id and zero
    // quantity share the invalid line three times, and NOPE is well formed but unknown to the item
    // world.
    can->drop_pool = {Ref<TrashCanDropEntry>(), entry("A1", 0), entry("", 2), entry("A1", 2, 0), entry("NOPE", 5),
                      entry("A2", 3)};
    const std::vector<Ref<TrashCanDropEntry>> valid = can->valid_entries();
    ASSERT_EQ(valid.size(), 1u);
    EXPECT_EQ(valid[0]->item_id, "A2");
    // The log is counted before the search below, so the numbers come from the single
    // valid_entries call.
    EXPECT_EQ(logged("TrashCan 掉落池存在空条目"), 1);
    EXPECT_EQ(logged("TrashCan 掉落池条目无效: "), 3);
    EXPECT_EQ(logged("TrashCan 掉落池物品不存在: NOPE"), 1);
    set_day(1);
    EXPECT_TRUE(can->search());
    EXPECT_EQ(items->get_item_count("A2"), 1);
}

// A search that stops before giving anything starts no cooldown and saves nothing.
TEST_F(TrashCanTest, StoppedSearchesLeaveTheCanSearchable) {
    TrashBin* can = add_can();
    set_day(1);
    // A pool with entries but no usable one must end like an empty pool, so the same line is
    // expected again after the clear and its count goes from 1 to 2.
    can->drop_pool = {entry("NOPE", 1), entry("A1", 0)};
    EXPECT_FALSE(can->search());
    EXPECT_EQ(logged("垃圾桶掉落池未配置有效物品"), 1);
    can->drop_pool.clear();
    EXPECT_FALSE(can->search());
    EXPECT_EQ(logged("垃圾桶掉落池未配置有效物品"), 2);
    EXPECT_FALSE(service->has_search_record(TrashBin::DEFAULT_TRASH_CAN_ID));

    // The service pointer dangles from here on, so the rest of the test reads only the items, the
    // log and the save file.
    service->free();
    // The pool is valid again, which leaves the missing service as the only reason for the
    // refusal.
    can->drop_pool = {entry("A1", 1)};
    EXPECT_FALSE(can->search());
    EXPECT_EQ(logged("TrashCanService 未初始化，无法访问垃圾桶冷却状态"), 1);
    EXPECT_EQ(items->get_item_count("A1"), 0);
    // Saves are written on another thread. Flushing first makes the missing file mean that no save
    // was requested, not that one was still under way.
    saving->flush_pending_writes();
    EXPECT_FALSE(std::filesystem::exists(SavingManager::slot_file_path("1")));
}

// The can is saved as a spawn record and the service keeps the days: after a load the cans
// are made again and still refuse a second search the same day.
TEST_F(TrashCanTest, SearchSavesAtOnceAndTheCooldownSurvivesALoad) {
    TrashBin* can = add_can();
    // A position away from the origin, so finding it again after the load shows that the spawn
    // record carried it.
    can->set_position({120, 40});
    step();
    set_day(5);
    // Taken as a baseline, since earlier steps may have logged toasts of their own.
    const int toasts = logged("[ToastManager] 显示消息");
    ASSERT_TRUE(can->search());
    EXPECT_EQ(logged("[ToastManager] 显示消息"), toasts + 1);  // the find
    saving->flush_pending_writes();
    ASSERT_TRUE(std::filesystem::exists(SavingManager::slot_file_path("1")));

    // The service is emptied so that the day 5 found after the load can only have come from the
    // file.
    service->load_save_data(Dictionary());
    // The load deletes the old can, leaving its raw pointer dangling. The weak reference can still
    // be asked whether the node is gone.
    WeakRef<Node> old(can);
    saving->load_game();
    // Loading runs over several frames. The limit of 30 lets a load that never finishes fail the
    // checks below instead of hanging the test.
    for (int i = 0; i < 30 && saving->is_loading(); ++i) step();
    step(2);
    EXPECT_FALSE(old.get());
    std::vector<Node*> cans = world->find_children_of_class("TrashBin");
    ASSERT_EQ(cans.size(), 1u);
    auto* again = static_cast<TrashBin*>(cans[0]);
    EXPECT_EQ(again->get_global_position(), Vector2(120, 40));
    EXPECT_EQ(service->get_last_search_day(TrashBin::DEFAULT_TRASH_CAN_ID), 5);
    again->drop_pool = {entry("A1", 1)};  // the scene's own pool names the game's items
    EXPECT_FALSE(again->search());
    set_day(6);
    EXPECT_TRUE(again->search());
}

// ---------------------------------------------------------------------------------------------
// The ring menu

class TrashMenuTest : public TrashCanTest {
protected:
    void SetUp() override {
        TrashCanTest::SetUp();
        can = add_can();
        menu = can->menu();
        ASSERT_TRUE(menu);
    }
    TrashBin* can = nullptr;
    TrashRadialMenuButton* menu = nullptr;
};

TEST_F(TrashMenuTest, ButtonsLiveInTheSharedOverlayAndSpringOutFromTheTop) {
    // A second can shows that the overlay is shared: one layer and one root hold the button
    // containers of both.
    TrashBin* other = add_can("Other");
    auto* layer = world->get_node_as<CanvasLayer>(NodePath(TrashRadialMenuButton::OVERLAY_LAYER_NAME));
    ASSERT_TRUE(layer);
    EXPECT_EQ(layer->get_layer(), TrashRadialMenuButton::OVERLAY_LAYER_INDEX);
    Node* root = layer->get_node_or_null(NodePath(TrashRadialMenuButton::OVERLAY_ROOT_NAME));
    ASSERT_TRUE(root);
    EXPECT_EQ(root->get_child_count(), 2);  // both cans' containers
    EXPECT_EQ(menu->buttons()->get_parent(), root);
    EXPECT_EQ(other->menu()->buttons()->get_parent(), root);

    ASSERT_EQ(menu->action_buttons().size(), 1u);
    EXPECT_EQ(menu->action_buttons()[0]->get_name(), "TRASH_CAN_SEARCHButton");
    EXPECT_FALSE(menu->buttons()->is_visible());
    // Three actions: the first straight up, the next clockwise on screen.
    EXPECT_NEAR(menu->open_position(0, 3).y, -88, 1e-9);
    // Screen y grows downwards, so a y of -88 with x at 0 is straight up, 88 pixels from the
    // centre.
    EXPECT_NEAR(menu->open_position(0, 3).x, 0, 1e-9);
    EXPECT_GT(menu->open_position(1, 3).x, 0);

    menu->toggle_menu();
    EXPECT_TRUE(menu->active);
    // This is 18 frames, enough for the opening animation to end. A lone action takes the first
    // place of the ring, the top one.
    step_seconds(0.3);
    EXPECT_FALSE(menu->_is_animating);
    EXPECT_NEAR(menu->action_buttons()[0]->get_position().y, -88, 1e-6);
    // The container is centred on the menu button, 64 pixels above the can on screen.
    const Vector2 can_on_screen = can->get_global_transform_with_canvas().get_origin();
    // The container sits in the overlay layer and not under the can, so both are compared in
    // screen coordinates, the can's through its canvas transform.
    const Rect2 box(menu->buttons()->get_global_position(), menu->buttons()->get_size());
    EXPECT_NEAR(box.center().x, can_on_screen.x, 1.5);
    EXPECT_NEAR(box.center().y, can_on_screen.y - 64, 1.5);

    other->free();
    step();
    EXPECT_EQ(root->get_child_count(), 1);  // the freed can's container went with it
}

TEST_F(TrashMenuTest, PressesDuringAnAnimationAreIgnored) {
    // The active flag flips as soon as a toggle is accepted, before the animation ends. The
    // opening is still running at 0.1 s and done by 0.3 s, so the presses at 0 and 0.1 s are
    // dropped and the one at 0.3 s closes. The closing half repeats the same timing.
    menu->toggle_menu();
    ASSERT_TRUE(menu->_is_animating);
    menu->toggle_menu();  // while opening
    step_seconds(0.1);
    menu->toggle_menu();
    EXPECT_TRUE(menu->active);
    step_seconds(0.2);
    menu->toggle_menu();
    EXPECT_FALSE(menu->active);
    step_seconds(0.1);
    menu->toggle_menu();  // while closing
    EXPECT_FALSE(menu->active);
    step_seconds(0.2);
    EXPECT_FALSE(menu->buttons()->is_visible());
}

// The action is reported even while the ring opens; the ring then stays open.
TEST_F(TrashMenuTest, ActionPressedWhileOpeningReportsAndLeavesItOpen) {
    set_day(1);
    menu->toggle_menu();
    menu->action_buttons()[0]->emit("pressed");
    // The search runs inside the emit, so the two items are there before any frame is stepped.
    EXPECT_EQ(items->get_item_count("A1"), 2);
    step_seconds(0.3);
    EXPECT_TRUE(menu->active);
    EXPECT_TRUE(menu->buttons()->is_visible());
    // It is still day 1, so this second search is refused. That is the single refusal toast
    // counted at the end.
    menu->action_buttons()[0]->emit("pressed");  // open now: reports, then closes
    step_seconds(0.3);
    EXPECT_FALSE(menu->active);
    EXPECT_FALSE(menu->buttons()->is_visible());
    EXPECT_EQ(logged("TRASH_CAN_SEARCH_TIP1"), 1);
}

TEST_F(TrashMenuTest, DefaultActionsNeverSearch) {
    auto* plain = new TrashRadialMenuButton();
    // This menu is not made from a scene, so the button container and the template it needs are
    // built by hand before it enters the tree.
    auto* buttons = plain->create_child<Control>(TrashRadialMenuButton::BUTTONS_NAME);
    buttons->create_child<Button>(TrashRadialMenuButton::TEMPLATE_NAME);
    EXPECT_FALSE(plain->menu_actions.has(TrashBin::SEARCH_ACTION));
    world->add_child(plain);
    // The presses do reach the can's handler. Only the action ids, none of which is the search
    // action, keep it from searching.
    plain->connect("action_selected", Callable(can, "_on_action_selected"));
    step();
    // The can has no record on this day, so a search would succeed and show up in the item count.
    set_day(1);
    ASSERT_EQ(plain->action_buttons().size(), 3u);
    for (Button* b : plain->action_buttons()) b->emit("pressed");
    EXPECT_EQ(items->get_item_count("A1"), 0);
    EXPECT_FALSE(service->has_search_record(TrashBin::DEFAULT_TRASH_CAN_ID));
}

TEST_F(TrashMenuTest, AutoHidesAfterItsDelayOfRealTime) {
    tree->set_time_scale(4.0);
    menu->toggle_menu();
    step_seconds(2.3);  // 9.2 s of game time
    EXPECT_TRUE(menu->active);
    // At 2.6 s of stepped time the delay has passed. Had it been counted in scaled time, the menu
    // would already have closed before the check at 2.3 s.
    step_seconds(0.3);
    EXPECT_FALSE(menu->active);
    step_seconds(0.3);
    EXPECT_FALSE(menu->buttons()->is_visible());
}

TEST_F(TrashMenuTest, TappingTheCanTogglesItsMenuAndHoverLiftsIt) {
    const Vector2 on_screen = can->get_global_transform_with_canvas().get_origin();
    InputRouter::dispatch(InputEvent::mouse_motion(on_screen, {}));
    EXPECT_TRUE(can->is_hovered());
    InputRouter::dispatch(InputEvent::mouse_motion(on_screen + Vector2(200, 0), {}));
    EXPECT_FALSE(can->is_hovered());
    // A press 200 pixels to the side misses the can, so the menu stays closed. The same press on
    // the can opens it.
    InputRouter::dispatch(InputEvent::mouse_button(on_screen + Vector2(200, 0), MOUSE_BUTTON_LEFT, true));
    EXPECT_FALSE(menu->active);
    InputRouter::dispatch(InputEvent::mouse_button(on_screen, MOUSE_BUTTON_LEFT, true));
    EXPECT_TRUE(menu->active);  // one toggle, although the press also arrives as a touch
}

}  // namespace
