// Shared fixture for interface tests: a scene tree with a GuiRouter in the input chain and
// helpers that send pointer and key events through the InputRouter.
#pragma once

#include <gtest/gtest.h>

#include "engine/input/input_listener.h"
#include "engine/input/input_router.h"
#include "engine/scene/scene_tree.h"
#include "engine/ui/gui_input_event.h"
#include "engine/ui/gui_router.h"

// Records the events that reach unhandled input.
class UnhandledRecorder : public Node, public InputListener {
public:
    std::vector<InputEvent> events;
    void _unhandled_input(const InputEvent& e) override { events.push_back(e); }
};

class GuiFixture : public ::testing::Test {
protected:
    SceneTree tree;
    GuiRouter router;
    UnhandledRecorder* unhandled = nullptr;

    void SetUp() override {
        InputRouter::set_emulate_touch_from_mouse(false);
        InputRouter::set_emulate_mouse_from_touch(false);
        router.attach(&tree);
        unhandled = new UnhandledRecorder();
        tree.get_root()->add_child(unhandled);
    }
    void TearDown() override {
        router.detach();
        InputRouter::set_emulate_touch_from_mouse(true);
        InputRouter::set_emulate_mouse_from_touch(true);
    }

    Node* root() { return tree.get_root(); }
    static void send(const InputEvent& e) { InputRouter::dispatch(e); }
    static void click(Vector2 at) {
        send(InputEvent::mouse_button(at, MOUSE_BUTTON_LEFT, true));
        send(InputEvent::mouse_button(at, MOUSE_BUTTON_LEFT, false));
    }
    static void move(Vector2 from, Vector2 to, uint32_t mask = 0) {
        send(InputEvent::mouse_motion(to, to - from, mask));
    }
    static void key(Key k) {
        send(InputEvent::key(k, true));
        send(InputEvent::key(k, false));
    }
};

// Counts a signal's emissions and keeps the last arguments.
struct SignalProbe {
    int count = 0;
    Array last;
    void watch(Object* o, const String& signal) {
        o->connect(signal, Callable([this](const Array& a) {
                       ++count;
                       last = a;
                   }));
    }
};
