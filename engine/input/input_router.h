// Delivers every input event: first _input of nodes, then the interface (the hook the UI layer
// registers), then _unhandled_input of nodes in reverse tree order until one takes it, then
// the world's pointer picking. Also
// makes touches from the mouse and mouse events from touches, and lets tests inject events.
#pragma once

#include <deque>
#include <functional>

#include "engine/core/object.h"
#include "engine/input/input_event.h"

class Node;
class SceneTree;

class InputRouter {
public:
    using GuiHandler = std::function<bool(const InputEvent&)>;

    // The interface's entry: returns true when a control took the event.
    static void set_gui_handler(GuiHandler handler);
    // The world's pointer picking (bodies and areas under the pointer): sees the events no node
    // and no control took, after _unhandled_input.
    static void set_picking_handler(std::function<void(const InputEvent&)> handler);
    // Marks the event being delivered as taken; later stages do not see it.
    static void set_input_as_handled();
    static bool is_input_handled();

    // While an owner holds the block (and lives), no event reaches a node, the interface or the
    // back request; the pointer and key state still follow the events. A scene transition
    // holds it from its start until its cover has faded out. One owner at a time; a later
    // block replaces it, and unblock by another owner does nothing.
    static void block_input(ObjectID owner);
    static void unblock_input(ObjectID owner);
    static bool is_input_blocked();

    // Delivers one event now (with its emulated twin, when emulation is on).
    static void dispatch(const InputEvent& event);
    // Queues an event for the next frame's input phase (what the SDL pump does too).
    static void inject(const InputEvent& event);
    // Delivers the queued events (the frame hook calls this; tests may call it by hand).
    static void flush_injected();

    // Mouse-to-touch emulation: a left button press, motion and release also arrive as finger 0
    // touch and drag (on by default). Touch-to-mouse: finger 0 also arrives as the left button
    // (on by default). Emulated events carry emulated = true.
    static void set_emulate_touch_from_mouse(bool on);
    static bool is_emulating_touch_from_mouse();
    static void set_emulate_mouse_from_touch(bool on);
    static bool is_emulating_mouse_from_touch();

    // Hooks the tree's frame: before process, starts the input frame, pumps SDL events (when
    // poll_sdl) and delivers the injected ones. A window close request quits the tree.
    static void attach(SceneTree* tree, bool poll_sdl);
    static void detach();

private:
    static void deliver(const InputEvent& event);
};
