/*
 * Builds small interface trees by hand and checks what button presses, buff changes and placement
 * calls do to nodes, groups, the event queue and the shared managers. The nodes go below the
 * interface before it enters the world, because its wiring runs a moment later and looks them up
 * by name. Tests therefore step time past that delay, emit the pressed signals and read the result
 * back from the interface or from a manager. The placement tests extend the same fixture with a
 * toggle and its label and record the announced mode changes, while the buff and decoration tests
 * work without a main interface.
 */
#include "game/interface/main_ui/main_ui.h"

#include "engine/core/json.h"
#include "engine/scene/canvas_layer.h"
#include "engine/ui/box_container.h"
#include "engine/ui/button.h"
#include "engine/ui/check_button.h"
#include "engine/ui/label.h"
#include "engine/ui/texture_button.h"
#include "engine/ui/texture_rect.h"
#include "game/houses/house_manager.h"
#include "game/interface/confirm_panel.h"
#include "game/interface/hud/reading_button.h"
#include "game/interface/hud/sleep_button.h"
#include "game/interface/hud/walk_pet_button.h"
#include "game/interface/loadout/loadout_ui.h"
#include "game/interface/main_ui/bottom_right_menu.h"
#include "game/items/buff_data.h"
#include "game/items/buff_info.h"
#include "game/simulation/services/signal_manager.h"

#include "tests/game/interface/interface_world.h"

namespace {

// Names the node before adding it, so it can be found by name from the moment it enters the
// parent. The pointer is handed back for further setup and the helper never deletes it; from here
// on the node belongs to the parent's tree.
template <typename T>
T* child(Node* parent, const String& name) {
    auto* n = new T();
    n->set_name(name);
    parent->add_child(n);
    return n;
}

// One menu tree: a top without a button, a submenu with a button (and a deeper one inside),
// a connected panel that starts open, a button that opens a panel and queues an event, a bag
// button, and a connected panel that does not exist.
const char* TREE = R"({
  "node_name": "tree",
  "submenu": [
    {"node_name": "a", "button_text": "A", "submenu": [
      {"node_name": "a1", "button_text": "A1", "connect_event": 901},
      {"node_name": "a2", "button_text": "A2", "submenu": []}
    ]},
    {"node_name": "b", "connect_ui": "panel_b", "default": true},
    {"node_name": "c", "connect_ui": "panel_c", "connect_event": "901"},
    {"node_name": "d", "connect_loadout_event": 902, "bag_name": "WorkBag"},
    {"node_name": "e", "connect_ui": "missing_panel"}
  ]
})";

// Tests that need a different set of nodes build their own MainUI and use just node(), press() and
// shown() from here.
class MainUiTest : public InterfaceWorld {
protected:
    // A main interface with the nodes the tree names, wired 0.1 s after it starts.
    MainUI* add_menu_ui() {
        auto* ui = new MainUI();
        auto* layer = child<CanvasLayer>(ui, "CanvasLayer");
        // No control is called missing_panel, so the last entry of the tree points at a node that
        // cannot be found.
        for (const char* panel : {"tree", "a", "a2", "panel_b", "panel_c"}) child<Control>(layer, panel);
        // A button is named after its entry plus "_button", so entry a1 is pressed through
        // a1_button. Toggle mode lets a button keep a pressed state, which is how b_button can
        // show that its default panel is open.
        for (const char* button :
             {"a_button", "a1_button", "a2_button", "b_button", "c_button", "d_button", "e_button"})
            child<Button>(layer, button)->set_toggle_mode(true);
        // The parents the interface hands to MenuManager.
        for (const char* parent : {"loadout_parent", "onetime_confirm_panel_parent", "custom_preview_parent"}) {
            // The node is already below ui when it gets ui as its owner. Owner and unique name
            // together make it reachable by name from the interface.
            Control* p = child<Control>(layer, parent);
            p->set_owner(ui);
            p->set_unique_name_in_owner(true);
        }
        ui->menu_data_list.push_back(JSON::parse(TREE));
        // Entering the world comes last: the definition and the named nodes must be in place
        // before the interface starts.
        world->add_child(ui);
        return ui;
    }
    // The result may be null, as it is for missing_panel. press() and shown() use it unchecked, so
    // they may be called just with names that exist, and shown() just with names of controls.
    Node* node(MainUI* ui, const char* name) { return ui->find_menu_node(name); }
    void press(MainUI* ui, const char* button) { node(ui, button)->emit_signal("pressed"); }
    bool shown(MainUI* ui, const char* name) { return dynamic_cast<Control*>(node(ui, name))->is_visible(); }
};

// The parts of this test build on each other: first the delay and the wiring, then groups and
// default state, then a row of presses whose effects add up, and last the loadout button.
TEST_F(MainUiTest, MenuDefinitionsAreWiredToGroupsAndConnections) {
    event_record(901);
    event_record(902);
    MainUI* ui = add_menu_ui();
    // Its click sound is the only connection before the wiring.
    const auto unwired = ui->find_menu_node("a_button")->connection_count("pressed");
    // 0.05 s stays below the delay of 0.1 s. The next step brings the total to 0.2 s, well past
    // it, so the number of connections must have grown by then.
    step_seconds(0.05);
    ASSERT_EQ(ui->find_menu_node("a_button")->connection_count("pressed"), unwired) << "wired before 0.1 s";
    step_seconds(0.15);
    EXPECT_GT(ui->find_menu_node("a_button")->connection_count("pressed"), unwired);

    // The digit in the group name is the depth in the menu. Panels opened from the root's entries
    // a, b and c are in tree2, and a2, which lies inside a, is in tree3. The root itself joins no
    // group.
    struct Member {
        const char* node;
        const char* group;  // "" for none
    };
    for (const Member& m : {Member{"a", "tree2"},
                            {"panel_b", "tree2"},
                            {"panel_c", "tree2"},
                            {"a2", "tree3"},
                            {"tree", ""},
                            {"missing_panel", ""}}) {
        SCOPED_TRACE(m.node);
        Node* n = node(ui, m.node);
        // A missing node passes just where the row expects no group. If a2 were not found, its
        // "tree3" would differ from "" and the row would fail.
        if (!n) {
            EXPECT_STREQ(m.group, "");
            continue;
        }
        // Testing against all three names also catches a node that sits in two groups at once. For
        // an expected "" all three answers must be false.
        for (const char* g : {"tree1", "tree2", "tree3"}) EXPECT_EQ(n->is_in_group(g), String(g) == m.group) << g;
    }
    // A default submenu shows in three places that must agree: the manager's record, the visible
    // panel and the pressed button.
    EXPECT_TRUE(menus->default_submenu.has("panel_b"));
    EXPECT_TRUE(shown(ui, "panel_b"));
    EXPECT_TRUE(dynamic_cast<BaseButton*>(node(ui, "b_button"))->is_pressed());
    EXPECT_FALSE(shown(ui, "a"));
    EXPECT_FALSE(shown(ui, "panel_c"));

    // Opening one submenu of a group closes the others; the click-away after an event leaves
    // a group alone while it holds a default submenu.
    struct Press {
        const char* button;
        std::vector<const char*> shown;
        std::vector<const char*> hidden;
        // A running total, because the queue is not emptied between the rows.
        size_t queued;  // events queued after the press
    };
    // Traced: a_button closes panel_b even though it is the default. a1_button queues the first
    // event, and a stays open because tree2 holds a default. c_button swaps a for panel_c and
    // queues the second event. e_button finds no panel, so panel_c stays and the total remains 2.
    for (const Press& p : {Press{"a_button", {"a"}, {"panel_b", "panel_c"}, 0},
                           {"a1_button", {"a"}, {}, 1},
                           {"c_button", {"panel_c"}, {"a", "panel_b"}, 2},
                           {"e_button", {"panel_c"}, {}, 2}}) {
        SCOPED_TRACE(p.button);
        press(ui, p.button);
        for (const char* s : p.shown) EXPECT_TRUE(shown(ui, s)) << s;
        for (const char* h : p.hidden) EXPECT_FALSE(shown(ui, h)) << h;
        EXPECT_EQ(logic->event_queue.size(), p.queued);
    }
    // Entry a1 gives the event id as the number 901 and entry c as the text "901"; both must lead
    // to the same event.
    for (const auto& e : logic->event_queue) EXPECT_EQ(e->event_name, "e901");

    EXPECT_EQ(menus->loadout_parent.get(), node(ui, "loadout_parent"));
    EXPECT_EQ(menus->onetime_confirm_panel_parent.get(), node(ui, "onetime_confirm_panel_parent"));
    EXPECT_EQ(menus->custom_preview_parent.get(), node(ui, "custom_preview_parent"));
    // Unlike the entries before it, this one makes its event the current one during the press,
    // with no time step in between. The bag name from the menu definition travels on to the panel
    // that opens below loadout_parent.
    press(ui, "d_button");
    ASSERT_TRUE(gs->current_event.is_valid());
    EXPECT_EQ(gs->current_event->event_name, "e902");
    Node* ui_bags = node(ui, "loadout_parent");
    ASSERT_EQ(ui_bags->get_child_count(), 1);
    auto* panel = dynamic_cast<LoadoutUI*>(ui_bags->get_child(0));
    ASSERT_TRUE(panel);
    EXPECT_EQ(panel->bag_name, "WorkBag");
}

TEST_F(MainUiTest, WithoutGameLogicEventButtonsStayUnwiredAndSubmenusAreWired) {
    event_record(901);
    event_record(902);
    // Cleared before the interface is built, so the wiring that runs during the 0.2 s step already
    // finds no logic.
    gs->game_logic = WeakRef<GameLogic>();
    MainUI* ui = add_menu_ui();
    step_seconds(0.2);
    EXPECT_EQ(count_lines("no game logic yet"), 3);  // a1, c, d
    EXPECT_EQ(count_lines("button connection failed: c_button <-> e901"), 1);
    EXPECT_EQ(count_lines("button connection failed: d_button <-> e902"), 1);
    // Missing logic must cost an entry just its event. Entry c names both a panel and an event, so
    // its button still opens panel_c, while d, which has nothing but a loadout event, does nothing
    // when pressed.
    EXPECT_TRUE(node(ui, "a")->is_in_group("tree2"));
    press(ui, "c_button");
    EXPECT_TRUE(shown(ui, "panel_c"));
    press(ui, "d_button");
    EXPECT_EQ(node(ui, "loadout_parent")->get_child_count(), 0);
}

// The same activity can be started from a menu entry and from a HUD button. Each row presses both
// and expects the same refusal text and an empty queue, so the two ways cannot drift apart.
TEST_F(MainUiTest, MenuEntriesAreRefusedByTheChecksOfTheirHudButtons) {
    for (int id : {151, 231, 141, 901}) event_record(id);
    auto* ui = new MainUI();
    auto* layer = child<CanvasLayer>(ui, "CanvasLayer");
    child<Control>(layer, "home");
    for (const char* button : {"sleep_button", "reading_button", "walk_pet_button", "self_work_button"})
        child<Button>(layer, button);
    Control* box_parent = child<Control>(layer, "onetime_confirm_panel_parent");
    box_parent->set_owner(ui);
    box_parent->set_unique_name_in_owner(true);
    ui->menu_data_list.push_back(JSON::parse(R"({"node_name": "home", "submenu": [
        {"node_name": "sleep", "connect_event": 151}, {"node_name": "reading", "connect_event": 231},
        {"node_name": "walk_pet", "connect_event": 141}, {"node_name": "self_work", "connect_event": 901}]})"));
    world->add_child(ui);
    step_seconds(0.2);
    // Index -1 takes the last child, which is the newest box. When that is not a confirm panel the
    // text is empty, so a missing box fails the comparison instead of crashing.
    auto last_box = [&] {
        auto* box = dynamic_cast<ConfirmPanel*>(box_parent->get_child(-1));
        return box ? box->confirm_text : String();
    };

    struct Case {
        const char* entry;
        // A function instead of a ready button, so the HUD button of a row does not exist until
        // the menu entry has been pressed and checked.
        std::function<HudActivityButton*()> hud_button;
        const char* refusal;
    };
    for (const Case& c : {Case{"sleep_button", [] { return new SleepButton(); }, "INFO_NO_BED_TEXT"},
                          {"reading_button", [] { return new ReadingButton(); }, "FURNITURE_REQUIREMENT_BOOKSHELF"},
                          {"walk_pet_button", [] { return new WalkPetButton(); }, "INFO_NO_PET_TO_WALK"}}) {
        SCOPED_TRACE(c.entry);
        press(ui, c.entry);
        EXPECT_EQ(last_box(), c.refusal);
        HudActivityButton* hud = c.hud_button();
        world->add_child(hud);
        hud->press();
        EXPECT_EQ(last_box(), c.refusal) << "the HUD's button refuses alike";
        EXPECT_TRUE(logic->event_queue.empty());
    }

    // An entry without a rule is offered as it stands; with a bed, sleep is offered too.
    press(ui, "self_work_button");
    // The item has to be in the inventory first, since placing a piece takes it from there. The
    // room is set as the current one before the bed is placed.
    ASSERT_TRUE(items->add_item("BED", 1));
    auto* room = child<Node2D>(world, "Room");
    room->add_to_group("room");
    gs->current_room = WeakRef<Node>(room);
    ASSERT_TRUE(decor->place_furniture(items->get_item_ref("BED"), {0, 0}));
    // Refusals from the rows above are still below the parent, so the count is compared and not
    // expected to be zero. A new refusal would raise it by one.
    const int shown_boxes = box_parent->get_child_count();
    press(ui, "sleep_button");
    EXPECT_EQ(box_parent->get_child_count(), shown_boxes) << "no refusal";
    // The queue was empty after the refusals, so it holds exactly the two entries pressed since
    // then: self_work with id 901 first, sleep second.
    ASSERT_EQ(logic->event_queue.size(), 2u) << "the entry and the sleep are offered";
    EXPECT_EQ(logic->event_queue[0]->eid, "901");
}

// --- Placement toggle ------------------------------------------------------------------------

class PlacementTest : public MainUiTest {
protected:
    // The interface enters the world after its nodes are complete, and the 0.2 s step carries it
    // past its delayed wiring. The recorder is connected before that step, so a mode change
    // announced during startup would show up in mode_changes as well.
    void SetUp() override {
        MainUiTest::SetUp();
        ui = new MainUI();
        auto* layer = child<CanvasLayer>(ui, "CanvasLayer");
        menu = child<BottomRightMenu>(layer, "BottomRightMenu");
        auto* row = child<HBoxContainer>(menu, "HBoxContainer");
        button = child<TextureButton>(row, "replacement01_button");
        // Hidden from the start, so a visible panel later on can come just from entering placement
        // mode.
        child<Control>(layer, "furniture_panel")->hide();
        toggle = child<CheckButton>(layer, "replacement_mode_change_button");
        toggle->set_toggle_mode(true);
        toggle->set_unique_name_in_owner(true);
        toggle->set_owner(ui);
        label = child<Label>(toggle, "PlaceModeLabel");
        label->set_unique_name_in_owner(true);
        label->set_owner(ui);
        world->add_child(ui);
        SignalManager::get()->connect(SignalManager::PLACEMENT_MODE_CHANGED,
                                      Callable([this](const Array& a) { mode_changes.push_back(a.get(0).to_bool()); }));
        step_seconds(0.2);
    }
    // Emits the signal directly instead of calling press() on the button.
    void click() { button->emit_signal("pressed"); }
    bool has_copy() const {
        return ui->get_canvas_layer()->get_node_or_null(NodePath(MainUI::PLACEMENT_COPY)) != nullptr;
    }

    // Plain pointers into the world's tree. The fixture does not delete them, and they hold for
    // one test, as SetUp builds new nodes each time.
    MainUI* ui = nullptr;
    BottomRightMenu* menu = nullptr;
    TextureButton* button = nullptr;
    CheckButton* toggle = nullptr;
    Label* label = nullptr;
    // The announced values in the order they arrived, so a test can check both how many changes
    // there were and when they came.
    std::vector<bool> mode_changes;
};

TEST_F(PlacementTest, PressesWithinADebounceAreIgnored) {
    click();
    EXPECT_TRUE(ui->is_placement_mode());
    EXPECT_TRUE(decor->get_is_decor_mode());
    EXPECT_TRUE(ui->get_furniture_panel()->is_visible());
    EXPECT_TRUE(toggle->is_visible());
    EXPECT_EQ(label->get_text(), "PLACEMENT_FURNITURE_MODE_PLACEMENT");
    // The second click comes 0.1 s after the first and falls inside the lock. After another 0.3 s
    // the accepted click lies 0.4 s back, so the press on the copy counts and leaves the mode.
    step_seconds(0.1);
    click();  // within 0.3 s: ignored
    EXPECT_TRUE(ui->is_placement_mode());
    step_seconds(0.3);
    // The copy on the canvas layer presses like the button.
    ui->get_canvas_layer()->get_node(NodePath(MainUI::PLACEMENT_COPY))->emit_signal("pressed");
    EXPECT_FALSE(ui->is_placement_mode());
    EXPECT_FALSE(decor->get_is_decor_mode());
    EXPECT_FALSE(ui->get_furniture_panel()->is_visible());
    EXPECT_FALSE(toggle->is_visible());
    EXPECT_EQ(label->get_text(), "PLACEMENT_FURNITURE_MODE_RECYCLY");
}

TEST_F(PlacementTest, RefusedEntryLogsAndTakesNoLock) {
    HouseManager::get()->set_furniture_placement_enabled(false);
    click();
    EXPECT_FALSE(ui->is_placement_mode());
    EXPECT_FALSE(decor->get_is_decor_mode());
    EXPECT_EQ(count_lines("[MainUI] 当前不允许放置家具"), 1);
    // If the refused click had taken the lock, the click below would be ignored, since no time is
    // stepped between the two.
    EXPECT_FALSE(ui->placement_debounce);
    HouseManager::get()->set_furniture_placement_enabled(true);
    click();  // at once: no lock was taken
    EXPECT_TRUE(ui->is_placement_mode());
}

TEST_F(PlacementTest, CopyIsDisabledWhilePlacingAndLeavingTurnsRecycleOff) {
    click();
    // The signals are emitted by hand, so no real piece has to be placed. The copy must follow
    // both of them: disabled from the start of a placement, enabled again on cancel.
    decor->emit("placement_started");
    EXPECT_TRUE(
        dynamic_cast<BaseButton*>(ui->get_canvas_layer()->get_node(NodePath(MainUI::PLACEMENT_COPY)))->is_disabled());
    decor->emit("placement_cancel");
    EXPECT_FALSE(
        dynamic_cast<BaseButton*>(ui->get_canvas_layer()->get_node(NodePath(MainUI::PLACEMENT_COPY)))->is_disabled());

    // The label and the disabled state change at once, but the new mode is announced later. The
    // toggle stays disabled until then, so it cannot be switched again in between.
    toggle->set_pressed(true);
    EXPECT_TRUE(toggle->is_disabled());
    EXPECT_EQ(label->get_text(), "PLACEMENT_FURNITURE_MODE_RECYCLY");
    step_seconds(0.4);
    EXPECT_EQ(mode_changes, std::vector<bool>{true});
    // The first click lies 0.4 s back, so the lock has run out. Leaving releases the toggle, and
    // that release takes the same delayed path: after 0.2 s the list still holds one value, after
    // 0.4 s false has been added and the toggle is enabled again.
    click();  // leave with recycling on
    EXPECT_FALSE(toggle->is_pressed());
    EXPECT_FALSE(ui->is_placement_mode());
    step_seconds(0.2);
    EXPECT_EQ(mode_changes, std::vector<bool>{true});
    step_seconds(0.2);
    // The extra parentheses keep the comma inside the braces from splitting the macro's arguments.
    EXPECT_EQ(mode_changes, (std::vector<bool>{true, false}));
    EXPECT_FALSE(toggle->is_disabled());
}

// --- Buff icons -------------------------------------------------------------------------------

TEST_F(MainUiTest, BuffIconsFollowAddedStackedUpdatedAndRemovedBuffs) {
    // Two menus listen to the same buffs. The one with a BuffPanelV row must show icons, the one
    // without it must get by with a warning.
    auto* left = new MainMenuNode();
    left->set_name("LeftMenu");
    child<HBoxContainer>(left, "BuffPanelV");
    world->add_child(left);
    auto* bare = new MainMenuNode();  // no buff row: warns
    world->add_child(bare);

    Ref<BuffData> data(new BuffData());
    data->id = "BUFF_T";
    // Leaves room for the second add of the same buff to stack.
    data->max_stack = 3;
    data->duration = 100;
    data->description = "DESC";
    Node* row = left->get_buff_row();
    buffs->add_buff(BuffInfo::make(data, Variant(), player));
    buffs->add_buff(BuffInfo::make(data, Variant(), player));
    EXPECT_EQ(row->get_child_count(), 1) << "a stacked buff keeps one icon";
    EXPECT_GE(count_lines("buff_panel_v is null, cannot add buff to panel"), 1);
    TextureRect* icon = left->get_buff_icon("BUFF_T");
    ASSERT_TRUE(icon);
    EXPECT_EQ(icon->get_tooltip_text(), "DESC");
    EXPECT_EQ(icon->get_custom_minimum_size(), Vector2(64, 64));
    EXPECT_TRUE(icon->find_child("TouchTooltipTrigger", false));

    // queue_free() deletes later, so a frame is stepped before the update. After it the icon is
    // really gone, and the update has to make a new one instead of writing to the old.
    icon->queue_free();
    tree->step_frames(1);
    left->_update_buff_in_panel(buffs->find_buff("BUFF_T"));
    ASSERT_TRUE(left->get_buff_icon("BUFF_T")) << "an icon freed meanwhile is made anew";
    EXPECT_EQ(row->get_child_count(), 1);

    buffs->clear_all_buffs();
    // Freed icons leave the row with the frame, so the children are counted after it.
    tree->step_frames(1);
    EXPECT_FALSE(left->get_buff_icon("BUFF_T"));
    EXPECT_EQ(row->get_child_count(), 0);
    left->_remove_buff_from_panel(BuffInfo::make(data));  // no icon: nothing
}

// --- Decoration queries -------------------------------------------------------------------------

TEST_F(MainUiTest, BedsOutdoorPiecesAndRandomRecycleAnswerFromPlacedFurniture) {
    // Room and yard are siblings below one house and differ by their group, which decides where a
    // placed piece ends up.
    auto* room = new Node2D();
    room->set_name("Room");
    room->add_to_group("room");
    auto* yard = new Node2D();
    yard->set_name("Yard");
    yard->add_to_group("outdoor");
    auto* house = new Node2D();
    house->set_name("House");
    house->add_child(room);
    house->add_child(yard);
    world->add_child(house);
    gs->current_room = WeakRef<Node>(room);
    // With nothing placed, both queries must answer empty instead of failing.
    EXPECT_EQ(decor->get_random_bed(), nullptr);
    EXPECT_FALSE(decor->random_recycle_furniture().is_valid());

    ASSERT_TRUE(items->add_item("BED", 1));
    ASSERT_TRUE(items->add_item("BENCH", 1));
    GenericEntity* bed = decor->place_furniture(items->get_item_ref("BED"), {10, 20});
    GenericEntity* bench = decor->place_furniture(items->get_item_ref("BENCH"), {50, 20});
    ASSERT_TRUE(bed && bench);
    EXPECT_EQ(items->get_item_count("BED"), 0);
    EXPECT_EQ(bed->get_parent(), room);
    EXPECT_EQ(bench->get_parent(), yard) << "outdoor pieces stand in the yard";
    // The item record can still be looked up although the last piece is in use; what counts is the
    // number owned, which is 0.
    EXPECT_EQ(decor->place_furniture(items->get_item_ref("BED"), {}), nullptr) << "none left to place";
    EXPECT_EQ(decor->get_outdoor_furniture(), std::vector<GenericEntity*>{bench});
    EXPECT_EQ(decor->get_random_bed(), bed);

    // Putting the bed to sleep returns it. Ending the sleep returns null and leaves no current
    // bed.
    EXPECT_EQ(decor->set_bed_sleeping(true), bed);
    EXPECT_EQ(decor->set_bed_sleeping(false), nullptr);
    EXPECT_EQ(decor->get_current_bed(), nullptr);

    // The pick is random, but the result is certain: of the two placed pieces the bench stands
    // outdoors and is left out, so just the bed remains.
    Ref<Item> stolen = decor->random_recycle_furniture();
    ASSERT_TRUE(stolen.is_valid());
    EXPECT_EQ(stolen->id, "BED") << "outdoor pieces are never taken";
    EXPECT_EQ(items->get_item_count("BED"), 0) << "no refund";
    tree->step_frames(1);
    EXPECT_FALSE(decor->random_recycle_furniture().is_valid());

    // With true the piece goes back to the inventory, so the count is 1 again. The random recycle
    // above left the count of BED at 0.
    decor->recycle_entity(bench, true);
    EXPECT_EQ(items->get_item_count("BENCH"), 1);
}

TEST_F(MainUiTest, DecorModeOffFreesTheGhostAndRoomVisibilityIsAnnouncedFirst) {
    std::vector<bool> seen;
    // The handler reads the manager while the signal is still running and must find the old value.
    // A listener can thus compare old and new, but has to take the new one from the argument.
    decor->connect("room_visible_changed", Callable([&](const Array& a) {
                       seen.push_back(a.get(0).to_bool());
                       EXPECT_FALSE(decor->get_room_visible()) << "announced before it is stored";
                   }));
    decor->set_room_visible(true);
    EXPECT_EQ(seen, std::vector<bool>{true});
    auto* ghost = new Node2D();
    world->add_child(ghost);
    decor->fur_bp = WeakRef<Node>(ghost);
    decor->set_is_decor_mode(true);
    // The state is set by hand after the mode is on, which imitates a placement that was never
    // finished. Leaving the mode has to clean it up: back to IDLE, with the ghost queued for
    // deletion.
    decor->current_state = DecorateManager::PLACING_NEW;
    decor->set_is_decor_mode(false);
    EXPECT_EQ(decor->current_state, DecorateManager::IDLE);
    EXPECT_TRUE(ghost->is_queued_for_deletion());
}

}  // namespace
