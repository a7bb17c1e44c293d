/*
 * Takes queued or directly dispatched events through the delivery stages and makes the emulated
 * twins. The frame hook set by attach() starts the input frame, polls SDL if asked, and flushes
 * the queue into dispatch(), which hands each event to deliver(). Handlers, queue, block and the
 * handled flag live in one process-wide state. Nodes and the tree are remembered by ObjectID and
 * looked up again before use, so they may be freed between steps.
 */
#include "engine/input/input_router.h"

#include "engine/input/input.h"
#include "engine/input/input_listener.h"
#include "engine/input/sdl_input.h"
#include "engine/scene/scene_tree.h"

namespace {

struct RouterState {
    InputRouter::GuiHandler gui;
    std::function<void(const InputEvent&)> picking;
    std::deque<InputEvent> queue;
    bool handled = false;
    bool touch_from_mouse = true;
    bool mouse_from_touch = true;
    ObjectID tree = 0;
    int hook = 0;
    ObjectID blocker = 0;
};

RouterState& state() {
    static RouterState s;
    return s;
}

// Adds a parent before its children; listeners() reverses the list, so children and later siblings
// are called first.
void collect(Node* node, std::vector<ObjectID>& out) {
    if (dynamic_cast<InputListener*>(node)) out.push_back(node->get_instance_id());
    for (Node* c : node->get_children()) collect(c, out);
}

// Listeners in reverse tree order: the last drawn (topmost) first.
std::vector<ObjectID> listeners() {
    std::vector<ObjectID> out;
    SceneTree* tree = SceneTree::get_or_null();
    if (!tree || !tree->get_root()) return out;
    collect(tree->get_root(), out);
    return {out.rbegin(), out.rend()};
}

// Every node is checked again just before its call, because an earlier callback may have freed it,
// removed it from the tree or paused it. The handled flag is read before each call too, so the
// first listener to take the event ends the pass, and a pass begun with the flag set calls nobody.
template <typename F>
void call_listeners(const std::vector<ObjectID>& ids, F fn) {
    for (ObjectID id : ids) {
        if (state().handled) return;
        Node* node = dynamic_cast<Node*>(ObjectDB::get_instance(id));
        if (!node || !node->is_inside_tree() || node->is_queued_for_deletion() || !node->can_process()) continue;
        if (auto* l = dynamic_cast<InputListener*>(node)) fn(l);
    }
}

}  // namespace

void InputRouter::set_gui_handler(GuiHandler handler) { state().gui = std::move(handler); }
void InputRouter::set_picking_handler(std::function<void(const InputEvent&)> handler) {
    state().picking = std::move(handler);
}
void InputRouter::set_input_as_handled() { state().handled = true; }
bool InputRouter::is_input_handled() { return state().handled; }

void InputRouter::set_emulate_touch_from_mouse(bool on) { state().touch_from_mouse = on; }
bool InputRouter::is_emulating_touch_from_mouse() { return state().touch_from_mouse; }
void InputRouter::set_emulate_mouse_from_touch(bool on) { state().mouse_from_touch = on; }
bool InputRouter::is_emulating_mouse_from_touch() { return state().mouse_from_touch; }

// A callback may dispatch another event and so enter here again. The inner delivery starts with a
// clear flag and puts the outer value back at the end, so taking the inner event does not mark the
// outer one as taken.
void InputRouter::deliver(const InputEvent& event) {
    RouterState& s = state();
    bool outer_handled = s.handled;  // an event delivered from inside a callback
    s.handled = false;
    // Runs before any callback, so code that polls Input during delivery sees the state with this
    // event included.
    Input::get().update_from_event(event);
    // Both listener passes share this list: a node added during _input gets no _unhandled_input
    // for the same event.
    std::vector<ObjectID> ids = listeners();
    call_listeners(ids, [&](InputListener* l) { l->_input(event); });
    if (!s.handled && s.gui) {
        GuiHandler gui = s.gui;  // the handler may replace itself
        if (gui(event)) s.handled = true;
    }
    call_listeners(ids, [&](InputListener* l) { l->_unhandled_input(event); });
    if (!s.handled && s.picking) {
        auto picking = s.picking;
        picking(event);
    }
    s.handled = outer_handled;
}

void InputRouter::block_input(ObjectID owner) { state().blocker = owner; }

void InputRouter::unblock_input(ObjectID owner) {
    if (state().blocker == owner) state().blocker = 0;
}

// A blocker that no longer exists is cleared here, so an owner freed without unblocking does not
// block input for good.
bool InputRouter::is_input_blocked() {
    RouterState& s = state();
    if (s.blocker && !ObjectDB::get_instance(s.blocker)) s.blocker = 0;
    return s.blocker != 0;
}

// Delivers the event first and then, as a separate delivery, its twin. Each has its own handled
// flag, so taking a mouse press does not stop the touch made from it.
void InputRouter::dispatch(const InputEvent& event) {
    RouterState& s = state();
    if (is_input_blocked()) {
        // Keeps held keys and buttons right during the block; otherwise a key released meanwhile
        // would still count as held afterwards.
        Input::get().update_from_event(event);
        return;
    }
    deliver(event);
    // An event that is itself emulated gets no twin. Twins made below go straight to deliver(), so
    // they cannot produce twins in turn.
    if (event.emulated) return;
    // The platform's back key is the window's back request, whoever saw the key.
    if (event.is_key() && event.pressed && !event.echo && event.keycode == SDLK_AC_BACK)
        if (SceneTree* tree = SceneTree::get_or_null()) tree->request_go_back();
    if (s.touch_from_mouse) {
        if (event.type == InputEvent::MOUSE_BUTTON && event.button_index == MOUSE_BUTTON_LEFT) {
            InputEvent t = InputEvent::touch(0, event.position, event.pressed);
            t.emulated = true;
            deliver(t);
        } else if (event.type == InputEvent::MOUSE_MOTION && (event.button_mask & 1u)) {
            // Only motion with the left button held (bit 0 of the mask) becomes a drag, as a
            // finger has no hovering state.
            InputEvent d = InputEvent::drag(0, event.position, event.relative);
            d.emulated = true;
            deliver(d);
        }
    }
    // finger_index is 0 by default, so mouse and key events pass this test too; the type checks
    // inside sort them out.
    if (s.mouse_from_touch && event.finger_index == 0) {
        if (event.type == InputEvent::SCREEN_TOUCH) {
            InputEvent m = InputEvent::mouse_button(event.position, MOUSE_BUTTON_LEFT, event.pressed);
            m.emulated = true;
            deliver(m);
        } else if (event.type == InputEvent::SCREEN_DRAG) {
            InputEvent m = InputEvent::mouse_motion(event.position, event.relative, 1u);
            m.emulated = true;
            deliver(m);
        }
    }
}

void InputRouter::inject(const InputEvent& event) { state().queue.push_back(event); }

// The queue is swapped out first, so an event injected by a callback waits for the next flush and
// cannot disturb this loop or keep it running forever.
void InputRouter::flush_injected() {
    std::deque<InputEvent> pending;
    pending.swap(state().queue);
    for (const InputEvent& e : pending) dispatch(e);
}

// Detaches first, so at most one tree drives the input. A null tree only detaches.
void InputRouter::attach(SceneTree* tree, bool poll_sdl) {
    detach();
    if (!tree) return;
    RouterState& s = state();
    s.tree = tree->get_instance_id();
    // The order matters: the frame number goes up before events arrive, so presses are stamped
    // with the new frame, and polling comes before the flush, so SDL events are delivered in the
    // frame that read them.
    s.hook = tree->add_frame_hook(
        [poll_sdl, tree_id = s.tree](double) {
            Input::get().begin_frame();
            if (poll_sdl && !SdlInput::poll()) {
                if (auto* t = dynamic_cast<SceneTree*>(ObjectDB::get_instance(tree_id))) t->quit(0);
            }
            flush_injected();
        },
        SceneTree::FRAME_BEFORE_PROCESS);
}

void InputRouter::detach() {
    RouterState& s = state();
    // If the tree is already gone there is no hook to remove, and only the stored ids are reset.
    if (s.hook)
        if (auto* t = dynamic_cast<SceneTree*>(ObjectDB::get_instance(s.tree))) t->remove_frame_hook(s.hook);
    s.hook = 0;
    s.tree = 0;
}
