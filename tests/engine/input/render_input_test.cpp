/*
 * Follows events from InputRouter::dispatch through the nodes' _input, the interface handler and
 * then _unhandled_input, and checks who hears them and in what order. Other tests cover the action
 * state kept in Input and the mouse and touch copies the router makes of real events. Router and
 * Input are shared by the whole process, so the fixture resets both around each test. Settings it
 * does not reset, such as touch emulation, have to be restored by the test that changes them.
 */
#include <gtest/gtest.h>

#include "engine/input/input.h"
#include "engine/input/input_listener.h"
#include "engine/input/input_map.h"
#include "engine/input/input_router.h"
#include "engine/scene/scene_tree.h"

namespace {

// A plain node that logs what reaches it and can take events.
class Probe : public Node, public InputListener {
public:
    // The log is borrowed; probes of one tree share it, so the order of its entries is the order
    // of delivery.
    Probe(std::vector<String>* log, String name, bool take_unhandled = false, bool take_input = false)
        : log_(log), take_unhandled_(take_unhandled), take_input_(take_input) {
        set_name(name);
    }
    void _input(const InputEvent& e) override {
        // Skips the copies the router makes, such as the touch that accompanies a mouse click;
        // otherwise one click would be logged twice.
        if (e.emulated) return;
        log_->push_back(get_name() + ":input");
        // Comes after the log entry, so the node that takes an event still shows up as its last
        // listener.
        if (take_input_) InputRouter::set_input_as_handled();
    }
    void _unhandled_input(const InputEvent& e) override {
        if (e.emulated) return;
        log_->push_back(get_name() + ":unhandled");
        if (take_unhandled_) InputRouter::set_input_as_handled();
    }

private:
    std::vector<String>* log_;
    bool take_unhandled_;
    bool take_input_;
};

class InputRouting : public ::testing::Test {
protected:
    void SetUp() override {
        Input::get().reset();
        InputRouter::set_gui_handler(nullptr);
    }
    void TearDown() override {
        // A test's handler may refer to its local log, so it must not outlast the test.
        InputRouter::set_gui_handler(nullptr);
        Input::get().reset();
    }
};

}  // namespace

TEST_F(InputRouting, GuiFirstThenUnhandledInReverseTreeOrder) {
    SceneTree tree;
    std::vector<String> log;
    auto* a = new Probe(&log, "A");
    auto* b = new Probe(&log, "B", /*take_unhandled=*/true);
    auto* c = new Probe(&log, "C");
    tree.get_root()->add_child(a);
    tree.get_root()->add_child(b);
    b->add_child(c);
    // The interface takes clicks inside its panel only.
    InputRouter::set_gui_handler([&log](const InputEvent& e) {
        // Copies are neither logged nor taken, so "gui" appears once per real event.
        if (e.emulated) return false;
        log.push_back("gui");
        return e.is_mouse_button() && Rect2(0, 0, 100, 100).has_point(e.position);
    });

    // (50, 50) lies in the panel, so the handler returns true and no node gets the unhandled
    // round. The _input round comes earlier and reaches all three nodes regardless.
    InputRouter::dispatch(InputEvent::mouse_button({50, 50}, MOUSE_BUTTON_LEFT, true));
    EXPECT_EQ(log, (std::vector<String>{"C:input", "B:input", "A:input", "gui"}));

    log.clear();
    InputRouter::dispatch(InputEvent::mouse_button({500, 500}, MOUSE_BUTTON_LEFT, false));
    // C is after B in tree order, so it hears first; B takes it and A never sees it.
    EXPECT_EQ(log, (std::vector<String>{"C:input", "B:input", "A:input", "gui", "C:unhandled", "B:unhandled"}));

    // An _input handler stops the event before the interface.
    log.clear();
    // Added last, so it is first in reverse tree order and stops the key before C, B, A and the
    // interface hear it.
    auto* top = new Probe(&log, "Top", false, /*take_input=*/true);
    tree.get_root()->add_child(top);
    InputRouter::dispatch(InputEvent::key(SDLK_a, true));
    EXPECT_EQ(log, (std::vector<String>{"Top:input"}));

    // Paused: pausable nodes hear nothing, an always-processing one still does.
    log.clear();
    top->free();
    // B and C keep their default mode and fall silent. B would take the unhandled event ahead of
    // A, so A:unhandled also shows that B was passed over. The interface handler still runs while
    // paused.
    a->set_process_mode(Node::PROCESS_MODE_ALWAYS);
    tree.set_paused(true);
    InputRouter::dispatch(InputEvent::key(SDLK_a, false));
    EXPECT_EQ(log, (std::vector<String>{"A:input", "gui", "A:unhandled"}));
}

TEST_F(InputRouting, ActionsPressedJustPressedAndReleased) {
    Input& in = Input::get();
    // One key can drive several actions: Escape presses both ESC and ui_cancel.
    InputRouter::dispatch(InputEvent::key(SDLK_ESCAPE, true));
    EXPECT_TRUE(in.is_action_pressed("ESC"));
    EXPECT_TRUE(in.is_action_pressed("ui_cancel"));
    EXPECT_TRUE(in.is_action_just_pressed("ESC"));
    InputRouter::dispatch(InputEvent::key(SDLK_ESCAPE, true, 0, /*echo=*/true));
    // A new frame drops the just-pressed mark but keeps the held state.
    in.begin_frame();
    EXPECT_TRUE(in.is_action_pressed("ESC"));
    EXPECT_FALSE(in.is_action_just_pressed("ESC"));
    InputRouter::dispatch(InputEvent::key(SDLK_ESCAPE, false));
    EXPECT_FALSE(in.is_action_pressed("ESC"));
    EXPECT_TRUE(in.is_action_just_released("ESC"));

    // A wheel step presses and releases within one frame and still counts as just pressed.
    in.begin_frame();
    InputRouter::dispatch(InputEvent::wheel({10, 10}, MOUSE_BUTTON_WHEEL_UP, true));
    EXPECT_TRUE(in.is_action_pressed("zoom_in"));
    InputRouter::dispatch(InputEvent::wheel({10, 10}, MOUSE_BUTTON_WHEEL_UP, false));
    EXPECT_FALSE(in.is_action_pressed("zoom_in"));
    // The mark outlives the release and lasts until the next begin_frame, so code that polls once
    // per frame does not miss a wheel step.
    EXPECT_TRUE(in.is_action_just_pressed("zoom_in"));
    EXPECT_FALSE(in.is_action_just_pressed("zoom_out"));

    // Two bindings held: the action stays pressed until both let go.
    InputRouter::dispatch(InputEvent::key(SDLK_EQUALS, true));
    InputRouter::dispatch(InputEvent::key(SDLK_KP_PLUS, true));
    InputRouter::dispatch(InputEvent::key(SDLK_EQUALS, false));
    EXPECT_TRUE(in.is_action_pressed("zoom_in"));
    InputRouter::dispatch(InputEvent::key(SDLK_KP_PLUS, false));
    EXPECT_FALSE(in.is_action_pressed("zoom_in"));

    // Checks only that these names exist, so renaming or dropping one in the map fails here by
    // name.
    for (const char* action : {"leftClick", "ESC", "zoom_in", "zoom_out", "set_goal", "pick_fur", "ui_cancel",
                               "ui_accept", "ui_left", "ui_right", "ui_up", "ui_down"})
        EXPECT_TRUE(InputMap::get().has_action(action)) << action;
}

TEST_F(InputRouting, MouseAndTouchEmulationCountOnce) {
    SceneTree tree;
    // Unlike Probe it keeps the emulated copies too, since they are what this test is about.
    struct Recorder : Node, InputListener {
        std::vector<InputEvent> seen;
        void _unhandled_input(const InputEvent& e) override { seen.push_back(e); }
    };
    auto* r = new Recorder();
    tree.get_root()->add_child(r);

    InputRouter::dispatch(InputEvent::mouse_button({30, 40}, MOUSE_BUTTON_LEFT, true));
    InputRouter::dispatch(InputEvent::mouse_motion({35, 42}, {5, 2}, 1u));
    // Two events arrive as four, each real one followed by its copy: button, touch, motion, drag.
    ASSERT_EQ(r->seen.size(), 4u);
    EXPECT_EQ(r->seen[1].type, InputEvent::SCREEN_TOUCH);
    EXPECT_TRUE(r->seen[1].emulated);
    EXPECT_EQ(r->seen[1].finger_index, 0);
    EXPECT_EQ(r->seen[3].type, InputEvent::SCREEN_DRAG);
    EXPECT_EQ(r->seen[3].relative, Vector2(5, 2));
    int presses = 0;
    // The emulated touch must not count as a second leftClick press, or one click would act twice.
    for (const InputEvent& e : r->seen) presses += e.is_action_pressed("leftClick") ? 1 : 0;
    EXPECT_EQ(presses, 1);
    EXPECT_EQ(Input::get().get_touches().size(), 1u);

    // A real finger makes a mouse click for the interface.
    r->seen.clear();
    // Lifts the emulated finger 0 before a real finger 0 goes down. The release and its copy fill
    // places 0 and 1, so the real touch is at 2 and its mouse copy at 3.
    InputRouter::dispatch(InputEvent::mouse_button({35, 42}, MOUSE_BUTTON_LEFT, false));
    InputRouter::dispatch(InputEvent::touch(0, {200, 100}, true));
    ASSERT_EQ(r->seen.size(), 4u);
    EXPECT_EQ(r->seen[3].type, InputEvent::MOUSE_BUTTON);
    EXPECT_TRUE(r->seen[3].emulated);
    // The copied click also moves the known mouse position to the finger.
    EXPECT_EQ(Input::get().get_mouse_position(), Vector2(200, 100));

    // Injected events wait for the next frame's input phase.
    InputRouter::attach(&tree, false);
    r->seen.clear();
    // With the mouse copy switched off, the injected release arrives as one event, not two.
    InputRouter::set_emulate_mouse_from_touch(false);
    InputRouter::inject(InputEvent::touch(0, {200, 100}, false));
    EXPECT_TRUE(r->seen.empty());
    tree.step(1.0 / 60);
    EXPECT_EQ(r->seen.size(), 1u);
    EXPECT_TRUE(Input::get().is_action_just_released("leftClick"));
    // The fixture does not restore this setting, so later tests would run without emulation.
    InputRouter::set_emulate_mouse_from_touch(true);
    // The router was given a pointer to this local tree and must let go of it before the tree is
    // destroyed.
    InputRouter::detach();
}
