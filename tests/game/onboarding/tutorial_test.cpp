// The tutorial: the sequencer's order and timing, the generic steps' thresholds, the watching
// steps and proxies against stand-ins of the real interface, and the shipped tutorial world.
#include <gtest/gtest.h>

#include "engine/core/print.h"
#include "engine/input/input.h"
#include "engine/input/input_router.h"
#include "engine/scene/canvas_layer.h"
#include "engine/scene/node_2d.h"
#include "engine/scene/scene_registry.h"
#include "engine/scene/scene_tree.h"
#include "engine/scene/timer.h"
#include "engine/ui/texture_button.h"
#include "game/activities/food_crafting/food_crafting.h"
#include "game/characters/player.h"
#include "game/interface/main_ui/main_ui.h"
#include "game/items/buff_handler.h"
#include "game/items/crafting/crafting_manager.h"
#include "game/items/item_manager.h"
#include "game/houses/house_manager.h"
#include "game/interface/menu_manager.h"
#include "game/simulation/services/transition_manager.h"
#include "game/onboarding/tutorial/tutorial_generic_steps.h"
#include "game/onboarding/tutorial/tutorial_proxy_buttons.h"
#include "game/onboarding/tutorial/tutorial_scene.h"
#include "game/onboarding/tutorial/tutorial_watch_steps.h"
#include "game/simulation/game_system.h"
#include "game/simulation/simulation_autoloads.h"
#include "game/simulation/world/camera_group.h"
#include "game/simulation/world/touch_camera_controller.h"

#include "tests/game/items/item_fixture.h"
#include "tests/game/simulation/menu/menu_test_world.h"

namespace {

// A step that is done in the first frame in which `ready` holds.
class ProbeStep : public TutorialStep {
    OBJ_CLASS(ProbeStep, TutorialStep)

public:
    // The scene registry builds probes through a factory without arguments, so the switch is
    // static and acts on every probe at once, including one the sequencer has yet to make. It
    // outlives a test, hence the reset in SetUp.
    static inline bool ready = false;
    void _process(double) override {
        // Nothing here stops a second call: a probe left in the tree would complete again in each
        // frame while the flag holds.
        if (ready) complete();
    }
    static void bind_members(ClassBinder&) {}
};
REGISTER_CLASS(ProbeStep);

// What the sequencer was told.
class DoneCounter : public Node {
    OBJ_CLASS(DoneCounter, Node)

public:
    int done = 0;
    void step_done() { ++done; }
    // register_action_done takes the receiver's method as a string, so the method has to be bound
    // under exactly the name that add_step and proxy_in pass.
    static void bind_members(ClassBinder& b) { b.method("step_done", &DoneCounter::step_done); }
};
REGISTER_CLASS(DoneCounter);

// The food panel as the coffee steps see it: a selected entry, a grid of entries and eating.
class FoodEntry : public Node {
    OBJ_CLASS(FoodEntry, Node)

public:
    static void bind_members(ClassBinder& b) { b.signal("item_pressed"); }
};
REGISTER_CLASS(FoodEntry);

// Stands in for the food panel. A test fills the chosen entry through select(), while eating takes
// a unit from the real ItemManager, so the drinking step can be judged by item counts before and
// after.
class FakeFoodPanel : public Control {
    OBJ_CLASS(FakeFoodPanel, Control)

public:
    Dictionary _selected_entry;
    // When set, eating returns without taking anything, which plays the case of a coffee that was
    // chosen but not consumed.
    bool refuse = false;
    void _on_eat_pressed() {
        if (refuse) return;
        ItemManager* items = ItemManager::get();
        // Walks a copy of the slot list, because a removal may change the manager's own list while
        // the loop still refers into it. The copy also keeps the slot alive through the call.
        for (const Ref<ItemSlot>& slot : std::vector<Ref<ItemSlot>>(items->get_all_item_slots()))
            if (slot.is_valid() && slot->item_id == _selected_entry.get("item_id", "").to_string()) {
                // Takes one unit from the first matching slot and stops, so two coffees become
                // one. Without a match the bag stays as it was.
                items->remove_item_slot(slot, 1);
                return;
            }
    }
    static void bind_members(ClassBinder& b) {
        // This class is local to the test, so the steps cannot know its type and can reach the
        // entry and the eat method only by their bound names.
        b.property("_selected_entry", &FakeFoodPanel::_selected_entry, PROPERTY_NONE);
        b.method("_on_eat_pressed", &FakeFoodPanel::_on_eat_pressed);
    }
};
REGISTER_CLASS(FakeFoodPanel);

class Tutorial : public ::testing::Test {
protected:
    void SetUp() override {
        // The tail shared by both item records. Coffee and tea are both potable and consumable and
        // differ in their first tag, so a step that accepted just any drink would fail on TEA.
        const String used = R"(, "properties": {"record_type": "ItemProperties", "use_consume": true})";
        root.item("resource/items_data/foods/WP104", "WP104", R"("tags": ["coffee", "potable"])" + used);
        root.item("resource/items_data/foods/TEA", "TEA", R"("tags": ["tea", "potable"])" + used);
        // The dish that the cook_03 test expects to find selected. Its empty ingredient list means
        // that it asks for nothing from the bag.
        root.write("resource/items_data/recipes/food/SP1.json",
                   R"({"record_type": "CraftingRecipe", "id": "SP1", "craft_type": 0, "display_name": "SP1_NAME",
                       "crafting_requirements": {"record_type": "CraftingRequirements", "ingredients": []},
                       "crafting_output": "WP104"})");
        // Keeps lines of the LINE channel only. The sink captures the fixture, so it has to be
        // removed before the fixture is destroyed.
        sink = add_print_sink([this](PrintChannel ch, const String& t) {
            if (ch == PrintChannel::LINE) lines.push_back(t);
        });
        tree = new SceneTree();
        // The autoloads come after the records are written and before any test node enters, so
        // that managers can find the content and steps can find the managers.
        register_simulation_autoloads(tree);
        world = new Node();
        world->set_name("World");
        tree->get_root()->add_child(world);
        tree->set_current_scene(world);
        counter = new DoneCounter();
        world->add_child(counter);
        // The probe flag and the input state are global to the process; without these resets one
        // test's press or finished probe would leak into the next.
        ProbeStep::ready = false;
        Input::get().reset();
    }
    void TearDown() override {
        Input::get().reset();
        // Deleting the tree frees the world, the counter and whatever steps a test left in it. The
        // sink goes afterwards, so output during that teardown still has a receiver.
        delete tree;
        remove_print_sink(sink);
    }

    // A step in the world, registered to the counter.
    template <typename T>
    T* add_step(T* step) {
        // Enter the tree first, register second: a step whose condition already holds reports
        // during registration, and it needs the tree by then to look up what it watches. Tests
        // therefore may read the counter straight after this call.
        world->add_child(step);
        step->register_action_done(counter, "step_done");
        return step;
    }
    TouchCameraController* add_camera() {
        auto* group = new CameraGroup();
        auto* cam = new TouchCameraController();
        cam->set_name("main_scene_cam");
        // A lookup by unique name goes through the owner, so the name, the flag and the owner are
        // all set before the group enters the tree.
        cam->set_unique_name_in_owner(true);
        group->add_child(cam);
        cam->set_owner(group);
        cam->can_pan = cam->can_zoom = true;
        // Wide limits keep the clamp out of the way: the offsets used by the tests stay within a
        // few hundred units.
        cam->min_pan = {-2000, -2000};
        cam->max_pan = {2000, 2000};
        world->add_child(group);
        return cam;
    }
    // Without the grid, the panel itself is still found by name but the lookup of its FoodGrid
    // child fails, which is a separate message of the coffee step.
    FakeFoodPanel* add_food_panel(bool with_grid = true) {
        auto* food = new FakeFoodPanel();
        food->set_name("UiFood");
        if (with_grid) {
            auto* grid = new Control();
            grid->set_name("FoodGrid");
            food->add_child(grid);
        }
        world->add_child(food);
        return food;
    }
    // Replaces the whole chosen entry. The custom properties come from a slot holding the id, the
    // last one if there are several, and stay empty if the item is not in the bag. Add items
    // before calling this if their properties matter.
    void select(FakeFoodPanel* food, const String& id) {
        Dictionary props;
        for (const Ref<ItemSlot>& slot : ItemManager::get()->get_all_item_slots())
            if (slot.is_valid() && slot->item_id == id) props = slot->custom_properties;
        food->_selected_entry = Dictionary{
            {"item_id", id}, {"item", Variant(ItemManager::get()->get_item_ref(id))}, {"custom_properties", props}};
    }
    // Counts lines that contain the text, not occurrences within a line. The list is not cleared
    // during a test, so an expected count of 1 also shows that no earlier or later step printed
    // the same message.
    int count_lines(const String& part) const {
        int n = 0;
        for (const String& l : lines) n += l.find(part) != String::npos;
        return n;
    }
    // At the default delta 60 frames make one second, which is how the frame counts in the timing
    // tests are to be read.
    void frames(int n, double delta = 1.0 / 60.0) { tree->step_frames(n, delta); }

    ItemContentRoot root{"tutorial"};
    SceneTree* tree = nullptr;
    // The tree owns the world and the world owns the counter; both pointers are dead once TearDown
    // has deleted the tree.
    Node* world = nullptr;
    DoneCounter* counter = nullptr;
    std::vector<String> lines;
    int sink = 0;
};

// ---- the sequencer -----------------------------------------------------------------------------

class Sequencer : public Tutorial {
protected:
    TutorialScene* make(const Array& list) {
        // Only these two paths are registered; any other test path in a list plays a scene that
        // cannot be loaded.
        for (const char* path : {"test/tutorial/probe_a", "test/tutorial/probe_b"})
            SceneRegistry::register_scene(path, [] { return static_cast<Node*>(new ProbeStep()); });
        auto* seq = dynamic_cast<TutorialScene*>(SceneRegistry::instantiate(TutorialScene::SCENE));
        // The list is replaced before the sequencer enters the tree, since an instantiated scene
        // already carries the shipped list.
        seq->tutorial_scene_list = list;
        world->add_child(seq);
        return seq;
    }
};

TEST_F(Sequencer, ShowsNothingBeforeItsTimerAndNothingForAnEmptyList) {
    TutorialScene* seq = make(Array());
    EXPECT_EQ(GameSystem::get()->tutorial_system.get(), seq);
    // 90 frames are 1.5 seconds, longer than the wait that the second half of this test measures,
    // so an empty list is seen after its timer would have fired.
    frames(90);
    EXPECT_EQ(seq->get_current_panel(), nullptr);
    EXPECT_EQ(seq->cache_scene_parent()->get_child_count(), 0);

    TutorialScene* other = make(Array{"test/tutorial/probe_a"});
    frames(30);  // the timer has not fired yet
    EXPECT_EQ(other->get_current_panel(), nullptr);
    // 70 frames in all, about 1.17 seconds. Together with the check at 30 frames this puts the
    // timer's wait between half a second and that.
    frames(40);
    EXPECT_NE(other->get_current_panel(), nullptr);
}

TEST_F(Sequencer, AStepAlreadyDoneGivesWayInItsFirstFrameAndTheLastLeavesNothing) {
    TutorialScene* seq = make(Array{"test/tutorial/probe_a", "test/tutorial/missing", "test/tutorial/probe_b"});
    // Called directly, so the test does not have to sit out the start timer.
    seq->show_current_step();
    Node* first = seq->get_current_panel();
    ASSERT_NE(first, nullptr);
    // The id is kept because the pointer dangles once the step is freed; looking the id up in
    // ObjectDB then gives null instead.
    const ObjectID first_id = first->get_instance_id();
    ProbeStep::ready = true;
    frames(1);
    // The missing scene was passed over with a warning; the third step stands already.
    EXPECT_EQ(count_lines("test/tutorial/missing"), 1);
    EXPECT_EQ(ObjectDB::get_instance(first_id), nullptr);
    frames(1);
    // Index 0 completes in the first frame, index 1 cannot be loaded and is skipped, and index 2
    // completes in the second frame. That leaves 3, one past the last entry, which is the finished
    // state.
    EXPECT_EQ(seq->current_step, 3);
    EXPECT_EQ(seq->get_current_panel(), nullptr);
    EXPECT_EQ(seq->cache_scene_parent()->get_child_count(), 0);
}

TEST_F(Sequencer, SavesTheIndexItIsAtAndEveryRunStartsAtTheFirstStep) {
    TutorialScene* seq = make(Array{"test/tutorial/probe_a"});
    // Beyond the end of this one-entry list on purpose: the saved value is the index as it stands,
    // not clamped to the list.
    seq->current_step = 5;
    EXPECT_EQ(seq->get_save_data(), (Dictionary{{"self", seq->get_path().str()}, {"current_step", 5}}));
    EXPECT_TRUE(seq->is_in_group("persist"));
    // A new instance starts at 0 whatever the other one holds, and brings the shipped list with
    // it.
    auto* fresh = dynamic_cast<TutorialScene*>(SceneRegistry::instantiate(TutorialScene::SCENE));
    EXPECT_EQ(fresh->current_step, 0);
    EXPECT_FALSE(fresh->tutorial_scene_list.empty());
    fresh->queue_free();
}

// ---- the generic steps -------------------------------------------------------------------------

TEST_F(Tutorial, ThresholdStepsAreStrict) {
    TouchCameraController* cam = add_camera();
    // Each row names a value exactly on the threshold, which must not complete the step, and one
    // just past it, which must. The setter turns that single number into a zoom or an offset.
    struct Case {
        const char* what;
        std::function<TutorialStep*()> make;
        std::function<void(double)> set;
        double at, past;
    };
    const Case cases[] = {
        {"zoom in", [] { return new TutorialStepZoomIn(); }, [cam](double v) { cam->set_zoom({v, v}); }, 1.4, 1.4001},
        {"zoom out", [] { return new TutorialStepZoomOut(); }, [cam](double v) { cam->set_zoom({v, v}); }, 1.1, 1.0999},
        {"move screen",
         [this] {
             auto* step = new TutorialStepMoveScreen();
             auto* marker = new Node2D();
             marker->set_name("target_marker");
             marker->set_unique_name_in_owner(true);
             step->add_child(marker);
             marker->set_owner(step);
             // The number in this row is the distance to the marker. 100 puts the camera at x =
             // 200, exactly 100 away and not done; 99.9 puts it at 200.1, inside the radius and
             // done.
             marker->set_position({300, 0});
             return step;
         },
         [cam](double v) { cam->set_offset({300 - v, 0}); }, 100, 99.9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        counter->done = 0;
        // Each case starts from neutral ground: zoom 1.2 lies between the two zoom limits of 1.1
        // and 1.4, and offset 0 is 300 units from the marker.
        cam->set_zoom({1.2, 1.2});
        cam->set_offset({0, 0});
        // Set before the step exists, so its very first frame already sees the limit value.
        c.set(c.at);
        TutorialStep* step = add_step(c.make());
        frames(3);
        EXPECT_EQ(counter->done, 0);
        c.set(c.past);
        frames(1);
        EXPECT_EQ(counter->done, 1);
        // Freed and flushed before the next row moves the camera, otherwise the old step could
        // report into the new row's count.
        step->queue_free();
        frames(1);
    }
}

TEST_F(Tutorial, TheMoveScreenStepPansTheCameraUnderItsCover) {
    TouchCameraController* cam = add_camera();
    cam->set_zoom({1, 1});
    cam->set_offset({0, 0});
    auto* step = add_step(new TutorialStepMoveScreen());
    (void)step;
    // The drag is sent as mouse events while the controller works on touches, so the emulation has
    // to be on before the first event.
    InputRouter::set_emulate_touch_from_mouse(true);
    InputRouter::dispatch(InputEvent::mouse_button({400, 300}, MOUSE_BUTTON_LEFT, true));
    InputRouter::dispatch(InputEvent::mouse_motion({500, 300}, {100, 0}, 1u));
    InputRouter::dispatch(InputEvent::mouse_button({500, 300}, MOUSE_BUTTON_LEFT, false));
    // No frame runs between the events and this check, so the pan is applied during dispatch.
    // Dragging 100 pixels to the right at zoom 1 moves the camera 100 units to the left, and the
    // picture follows the pointer.
    EXPECT_EQ(cam->get_offset(), Vector2(-100, 0));
}

TEST_F(Tutorial, TheZoomActionStepWaitsForAFreshPress) {
    Input::get().begin_frame();  // past any press of an earlier frame
    add_step(new TutorialStepMouseSu());
    frames(2);
    EXPECT_EQ(counter->done, 0);
    Input::get().action_press("zoom_in");
    frames(1);
    // Asks for at least one report, not exactly one, so this test makes no promise about repeated
    // reports.
    EXPECT_GE(counter->done, 1);
}

// ---- the watching steps ------------------------------------------------------------------------

TEST_F(Tutorial, FurnitureCountsRefreshOnceASecond) {
    // Clears the pieces of the previous row and runs a frame so that they really leave the group,
    // since a queued piece would still be counted. Call it before adding the step, or that frame
    // eats into the step's first second.
    auto place = [this](int n) {
        for (Node* f : tree->get_nodes_in_group("furniture")) f->queue_free();
        frames(1);
        for (int i = 0; i < n; ++i) {
            auto* piece = new Node2D();
            piece->add_to_group("furniture");
            world->add_child(piece);
        }
    };
    struct Case {
        bool exactly_five;
        int pieces;
        bool done;
    };
    // Step 23 accepts any count from four up, so 4 and 6 pass and 3 fails. Step 28 wants five
    // precisely, so both neighbours, 4 and 6, fail.
    for (const Case& c : {Case{false, 4, true}, Case{false, 6, true}, Case{false, 3, false}, Case{true, 4, false},
                          Case{true, 5, true}, Case{true, 6, false}}) {
        SCOPED_TRACE(format("%s with %d", c.exactly_five ? "exactly five" : "four or more", int64_t(c.pieces)));
        place(c.pieces);
        counter->done = 0;
        // The casts give both branches of the conditional one common type; two unrelated derived
        // pointers would not compile.
        TutorialStep* step = c.exactly_five ? static_cast<TutorialStep*>(new TutorialShoppingStep28())
                                            : static_cast<TutorialStep*>(new TutorialShoppingStep23());
        add_step(step);
        frames(55);  // under a second: the count is not taken yet
        EXPECT_EQ(counter->done, 0);
        // 65 frames are about 1.08 seconds, so exactly one count has been taken and a satisfied
        // step can have reported once.
        frames(10);
        EXPECT_EQ(counter->done, c.done ? 1 : 0);
        step->queue_free();
        frames(1);
    }
}

TEST_F(Tutorial, ACuttingBoardDropReportsOnceAndTheConnectionGoesWithTheStep) {
    // Placed before the step, which looks the board up by name when it is added.
    auto* board = new CuttingBoard();
    board->set_name("CuttingBoard");
    world->add_child(board);
    auto* step = add_step(new TutorialCook04());
    board->emit("dropped_data", Variant(), int64_t(1));
    board->emit("dropped_data", Variant(), int64_t(1));
    EXPECT_EQ(counter->done, 1);
    // The board outlives the step, so a connection left behind would be called on the next drop.
    // The emit after this frame shows that nothing arrives any more.
    step->queue_free();
    frames(1);
    board->emit("dropped_data", Variant(), int64_t(1));
    EXPECT_EQ(counter->done, 1);
}

TEST_F(Tutorial, TheCoffeeStepGivesACoffeeAndReportsTheFirstCoffeeChosen) {
    FakeFoodPanel* food = add_food_panel();
    // Hidden before the step registers, so that nothing can count as chosen at that moment.
    food->hide();
    auto* step = add_step(new TutorialCook10());
    EXPECT_EQ(ItemManager::get()->get_item_count("WP104"), 1);
    Node* grid = food->get_node(NodePath("FoodGrid"));
    // Added after the step has registered: presses must also be noticed from entries that the grid
    // gains later.
    auto* entry = new FoodEntry();
    grid->add_child(entry);
    // Tea chosen, or coffee in a hidden panel: nothing.
    select(food, "TEA");
    food->show();
    entry->emit("item_pressed", "TEA");
    // The frame gives a deferred check its chance to run, so a count of 0 is not merely read too
    // early.
    frames(1);
    EXPECT_EQ(counter->done, 0);
    food->hide();
    select(food, "WP104");
    entry->emit("item_pressed", "WP104");
    frames(1);
    EXPECT_EQ(counter->done, 0);
    // Coffee is still the chosen entry, so showing the panel completes the step within this call,
    // without a frame or a further press.
    food->show();
    EXPECT_EQ(counter->done, 1);
    entry->emit("item_pressed", "WP104");
    frames(1);
    EXPECT_EQ(counter->done, 1);
    // The step's own button handler leads to the same report, and it too must stay silent after
    // the first one.
    step->_on_step_button_pressed();
    EXPECT_EQ(counter->done, 1);

    // Open with coffee chosen already: done at registration; each showing gives one more coffee.
    counter->done = 0;
    // The first step is still in the world but has already reported, so this single report comes
    // from the new one. Nobody drank the first coffee, hence two in the bag.
    add_step(new TutorialCook10());
    EXPECT_EQ(counter->done, 1);
    EXPECT_EQ(ItemManager::get()->get_item_count("WP104"), 2);
}

TEST_F(Tutorial, TheStoreStepReportsOnceWhenAStorePanelShows) {
    auto* stores = new Node();
    stores->set_name("StorePanels");
    stores->add_to_group("store_group");
    world->add_child(stores);
    auto* open = new Control();
    open->set_name("UIStore");
    stores->add_child(open);
    add_step(new TutorialShoppingStep29());
    EXPECT_EQ(counter->done, 1) << "already open at registration";

    counter->done = 0;
    // Hidden before the second step registers, so that step has to wait for the signal. The first
    // step is still there, and the final count of 1 also shows that it does not report again.
    open->hide();
    auto* step = add_step(new TutorialShoppingStep29());
    EXPECT_EQ(counter->done, 0);
    auto* later = new Control();
    later->set_name("UIStore");
    later->hide();
    stores->add_child(later);  // a second store placed: named UIStore2 by the tree, not watched
    open->show();
    open->hide();
    open->show();
    EXPECT_EQ(counter->done, 1);
    (void)step;
}

// ---- the proxies -------------------------------------------------------------------------------

// A step root of the button-press kind with the proxy wired to it, as the step scenes do.
template <typename Proxy>
Proxy* proxy_in(Tutorial& t, Node* world, DoneCounter* counter) {
    // Pressing the proxy runs its own work and, through this connection, the step's handler, which
    // reports to the counter. A proxy that must hold the step back therefore has to deal with this
    // connection itself.
    auto* root = new TutorialStepButtonPress();
    auto* proxy = new Proxy();
    root->add_child(proxy);
    proxy->connect("pressed", Callable(root, "_on_step_button_pressed"));
    world->add_child(root);
    root->register_action_done(counter, "step_done");
    (void)t;
    return proxy;
}

TEST_F(Tutorial, DrinkingTheCoffeeMovesOnOnlyWhenOneWasDrunk) {
    FakeFoodPanel* food = add_food_panel();
    auto* drink = proxy_in<TutorialCook11>(*this, world, counter);
    // The helper wires the press straight to the step, so this proxy gets a frame to settle before
    // it is pressed; only then can a refused press be expected to leave the counter at 0.
    frames(1);
    ItemManager::get()->add_item("WP104", 2);
    ItemManager::get()->add_item("TEA", 1);
    struct Case {
        const char* chosen;
        bool refuse;
        const char* line;
        int done;
    };
    // Tea is turned away before eating, a refused coffee is noticed because the bag did not
    // change, and only the third press, with a coffee really gone, moves on.
    for (const Case& c : {Case{"TEA", false, "tutorial_cook_11: 当前选中食物不是咖啡", 0},
                          Case{"WP104", true, "tutorial_cook_11: 咖啡未成功食用", 0},
                          Case{"WP104", false, "", 1}}) {
        SCOPED_TRACE(c.chosen);
        select(food, c.chosen);
        food->refuse = c.refuse;
        counter->done = 0;
        drink->press();
        EXPECT_EQ(counter->done, c.done);
        // An empty text marks the row in which no message is expected.
        if (*c.line) EXPECT_EQ(count_lines(c.line), 1);
    }
    // Two coffees were added and one was drunk. The tea is untouched, so the wrong choice was
    // rejected without being eaten.
    EXPECT_EQ(ItemManager::get()->get_item_count("WP104"), 1);
    EXPECT_EQ(ItemManager::get()->get_item_count("TEA"), 1);
}

TEST_F(Tutorial, ChoosingTheDishSelectsItInTheCookingPanelAFrameLaterAfterTheStepHasGone) {
    auto* panel = dynamic_cast<FoodCrafting*>(SceneRegistry::instantiate(FoodCrafting::SCENE));
    ASSERT_NE(panel, nullptr);
    panel->set_name("FoodCrafting");
    world->add_child(panel);
    // Builds the cards now, so that there is one for SP1 to select.
    panel->rebuild_recipe_cards();
    // Nothing is connected to this button. It is there because the proxy looks it up by name and
    // gives up with a message if it is missing.
    auto* cook = new Button();
    cook->set_name("cook_button");
    world->add_child(cook);
    auto* choose = proxy_in<TutorialCook03>(*this, world, counter);
    choose->press();
    EXPECT_EQ(counter->done, 1) << "the same press moves on";
    // The parent is the step root, so the proxy is freed with it. The selection that follows must
    // therefore not depend on the proxy still being alive.
    choose->get_parent()->queue_free();  // the step leaves at the end of the frame
    frames(2);
    ASSERT_TRUE(panel->current_recipe.is_valid());
    EXPECT_EQ(panel->current_recipe->id, "SP1");
}

TEST_F(Tutorial, EachLookupThatFailsSaysWhatIsMissingAndTheStepStays) {
    struct Case {
        const char* what;
        std::function<void()> act;
        const char* line;
        int done;  // a proxy wired to its root still moves on
    };
    // The world holds none of the looked-up nodes, so each row fails at its first lookup. Watching
    // steps then do not report, and neither do cook_08 and cook_11, which hold back the wired
    // press; the other proxies print their message and still move on.
    const Case cases[] = {
        {"cook_02", [this] { proxy_in<TutorialCook02>(*this, world, counter)->press(); }, "tutorial_cook_02: 未找到 cook_button", 1},
        {"cook_09", [this] { proxy_in<TutorialCook09>(*this, world, counter)->press(); }, "tutorial_cook_09: 未找到 eat_food_button", 1},
        {"craft_02", [this] { proxy_in<TutorialCraft02>(*this, world, counter)->press(); }, "tutorial_craft_02: 未找到 craft_button", 1},
        {"cook_03", [this] { proxy_in<TutorialCook03>(*this, world, counter)->press(); },
         "tutorial_cook_03: 未找到 cook_button，无法打开烹饪界面", 1},
        {"cook_08",
         [this] {
             auto* p = proxy_in<TutorialCook08>(*this, world, counter);
             // As with cook_11, the proxy needs a frame in the tree before its press can be held
             // back.
             frames(1);
             p->press();
         },
         "tutorial_cook_08: 未找到 FoodCrafting，无法关闭烹饪界面", 0},
        {"cook_11",
         [this] {
             auto* p = proxy_in<TutorialCook11>(*this, world, counter);
             frames(1);
             p->press();
         },
         "tutorial_cook_11: 未找到 UiFood，无法食用咖啡", 0},
        {"cook_04", [this] { add_step(new TutorialCook04()); }, "tutorial_cook_04: 未找到 CuttingBoard，无法监听拖拽成功事件", 0},
        {"cook_10", [this] { add_step(new TutorialCook10()); }, "tutorial_cook_10: 未找到 UiFood，无法监听咖啡选择", 0},
        {"shopping_29", [this] { add_step(new TutorialShoppingStep29()); },
         "tutorial_shopping_step_29: 未找到 store_parent，无法监听 UIStore", 0},
        {"shop_22", [this] { proxy_in<TutoralShop22>(*this, world, counter)->press(); }, "MainUI not found in group: main_ui", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        counter->done = 0;
        c.act();
        frames(2);
        // The steps of earlier rows stay in the world, so a count of 1 also means that none of
        // them repeats its message in later frames.
        EXPECT_EQ(count_lines(c.line), 1);
        EXPECT_EQ(counter->done, c.done);
    }
    // The food grid missing, and a cooking panel without its close method.
    auto* food = add_food_panel(false);
    add_step(new TutorialCook10());
    EXPECT_EQ(count_lines("tutorial_cook_10: 未找到 FoodGrid，无法监听咖啡选择"), 1);
    food->queue_free();
    // Carries the right name but is a plain node without _on_right_pressed, so the lookup succeeds
    // and the check for the method fails.
    auto* not_a_panel = new Node();
    not_a_panel->set_name("FoodCrafting");
    world->add_child(not_a_panel);
    auto* close = proxy_in<TutorialCook08>(*this, world, counter);
    frames(1);
    counter->done = 0;
    close->press();
    EXPECT_EQ(count_lines("tutorial_cook_08: FoodCrafting 缺少关闭方法 _on_right_pressed"), 1);
    EXPECT_EQ(counter->done, 0);
}

// ---- the shipped tutorial world ----------------------------------------------------------------

class TutorialWorld : public ::testing::Test {
protected:
    // Declared before the menu world so that the shipped content is in place while that world is
    // built, and is released only after it.
    ShippedContent content;
    MenuTestWorld w;
    void SetUp() override {
        w.saving()->set_slot("tutorial");
        w.tree.change_scene_to_file(TutorialWorldRoot::SCENE);
        // Lets the scene change and the start of the new scene finish before a test looks for
        // nodes.
        w.step(30);
    }
    Node* scene() const { return w.tree.get_current_scene(); }
    Node* named(const String& name) const { return scene()->find_child(name, true); }
};

TEST_F(TutorialWorld, TheRealElementsCarryTheNamesTheStepsLookFor) {
    // The steps find these nodes by name alone. Renaming one in a scene would still build and
    // would only show as a step that cannot go on, so the names are checked here.
    for (const char* name : {"cook_button", "eat_food_button", "craft_button", "FoodCrafting", "GFoodRecipe",
                             "CuttingBoard", "UiFood", "FoodGrid", "UIStore", "BottomRightMenu",
                             "replacement01_button"})
        EXPECT_NE(named(name), nullptr) << name;
    EXPECT_NE(w.tree.get_first_node_in_group("store_group"), nullptr) << "store_parent";
    Node* ui = w.tree.get_first_node_in_group("main_ui");
    ASSERT_NE(ui, nullptr);
    EXPECT_NE(ui->get_node_or_null(NodePath(String(TutoralShop22::MENU_PATH) + "/" + TutoralShop22::BUTTON_PATH)),
              nullptr);

    // The HUD's buttons open their screens: the food panel, the crafting bag; cooking asks for a
    // stove first.
    auto* eat = dynamic_cast<BaseButton*>(named("eat_food_button"));
    eat->press();
    w.step(3);
    EXPECT_TRUE(dynamic_cast<CanvasItem*>(named("UiFood"))->is_visible());
    auto* craft = dynamic_cast<BaseButton*>(named("craft_button"));
    craft->press();
    w.step(3);
    EXPECT_GT(MenuManager::get()->loadout_parent.get()->get_child_count(), 0);
    dynamic_cast<BaseButton*>(named("cook_button"))->press();
    w.step(3);
    EXPECT_FALSE(dynamic_cast<CanvasItem*>(named("FoodCrafting"))->is_visible()) << "no stove at hand";
}

TEST_F(TutorialWorld, TheSequencerStartsAtTheFirstStepAndThePlacementProxySwitchesBothWays) {
    auto* seq = dynamic_cast<TutorialScene*>(named("tutorial_scene"));
    ASSERT_NE(seq, nullptr);
    // The sequencer shows its first step only after its start timer, so a panel cannot be expected
    // straight after SetUp.
    w.step(60);
    EXPECT_EQ(seq->current_step, 0);
    ASSERT_NE(seq->get_current_panel(), nullptr);
    EXPECT_EQ(seq->get_current_panel()->get_name(), "tutorial_welcome");

    auto* toggle = new TutoralShop22();
    // Added on its own, without a step root, so the switch to decorating comes from the proxy's
    // own work and not from a step.
    scene()->add_child(toggle);
    Node* decorate = GameSystem::get()->decorate_manager.get();
    ASSERT_NE(decorate, nullptr);
    toggle->press();
    w.step(2);
    EXPECT_TRUE(decorate->get("is_decor_mode").to_bool());
    w.step(30);  // past the main interface's debounce
    toggle->press();
    w.step(2);
    EXPECT_FALSE(decorate->get("is_decor_mode").to_bool());
}

TEST_F(TutorialWorld, TheReturnToTheMenuResetsWhatTheTutorialChanged) {
    ItemManager* items = ItemManager::get();
    EXPECT_FALSE(items->item_slots.empty()) << "the nine starting items";
    // Gives the reset something to undo: afterwards only SP1 and SP2 may be unlocked.
    CraftingManager::get()->unlock_recipe("SP3");
    auto* back = new TutorialSmallshop09();
    scene()->add_child(back);
    back->press();
    // At once, while the fade runs.
    EXPECT_TRUE(items->item_slots.empty());
    EXPECT_TRUE(BuffHandler::get()->buff_list.empty());
    EXPECT_EQ(HouseManager::get()->current_house_id, "");
    const Array unlocked = CraftingManager::get()->unlocked_recipes;
    EXPECT_EQ(unlocked, (Array{"SP1", "SP2"}));
    EXPECT_TRUE(TransitionManager::get()->is_transitioning());
    // Two seconds' worth of frames at 60 a second, enough for the fade to end and the main menu to
    // become the current scene.
    w.step(120);
    EXPECT_NE(dynamic_cast<MainMenu*>(w.tree.get_current_scene()), nullptr);
    EXPECT_EQ(w.saving()->save_slot, "tutorial");
}

}  // namespace
