/*
 * Takes input events from InputRouter and decides which control gets them. Pointer events go
 * through the drag in progress, then the control holding the press, then the pop-ups, then a hit
 * test; keys go to the focused control. Whatever is chosen, deliver() walks from it up the parent
 * chain until something consumes the event. Handlers may free or hide controls at any moment, so
 * state between calls is held in weak references or object ids and read again after each callback.
 * Frame hooks flush the layout and time the tooltips, which share an overlay layer with drag
 * previews.
 */
#include "engine/ui/gui_router.h"

#include <algorithm>

#include "engine/core/print.h"
#include "engine/input/input_router.h"
#include "engine/scene/canvas_layer.h"
#include "engine/scene/scene_tree.h"
#include "engine/ui/base_button.h"
#include "engine/ui/gui_input_event.h"
#include "engine/ui/label.h"
#include "engine/ui/panel_container.h"

REGISTER_CLASS(GuiRouter);

namespace {

// Holds the router constructed last, which get() returns.
GuiRouter*& current() {
    static GuiRouter* router = nullptr;
    return router;
}

// The range test relies on the wheel constants lying side by side from UP to RIGHT.
bool is_wheel(const InputEvent& e) {
    return e.type == InputEvent::MOUSE_BUTTON && e.button_index >= MOUSE_BUTTON_WHEEL_UP &&
           e.button_index <= MOUSE_BUTTON_WHEEL_RIGHT;
}

// A press, motion or release of the pointer that drives drag and drop: the left button or finger 0.
bool is_primary_pointer(const InputEvent& e) {
    if (e.type == InputEvent::MOUSE_BUTTON) return e.button_index == MOUSE_BUTTON_LEFT;
    if (e.type == InputEvent::SCREEN_TOUCH || e.type == InputEvent::SCREEN_DRAG) return e.finger_index == 0;
    return e.type == InputEvent::MOUSE_MOTION;
}

// A control under no canvas layer belongs to the world, which has no layer to hide it.
bool layer_visible(const CanvasItem* item) {
    const CanvasLayer* layer = item->get_canvas_layer_node();
    return !layer || layer->is_visible();
}

}  // namespace

// Layers are compared as the renderer draws them: by number, the world (under no layer) below
// every canvas layer of its own number.
static int layer_key(const CanvasLayer* layer) { return layer ? layer->get_layer() * 2 + 1 : 0; }

// One control with its drawing position: layer first, then z, then tree order. With layer_key the
// world is 0, canvas layer 0 is 1 and canvas layer -1 is -1, so the world sits between the last
// two.
struct GuiRouter::HitEntry {
    Control* control;
    int layer;  // layer_key
    int z;
    int order;
};

GuiRouter::GuiRouter() { current() = this; }

// The pointer is cleared only if it still names this router, so destroying an older one leaves a
// newer one in place.
GuiRouter::~GuiRouter() {
    detach();
    if (current() == this) current() = nullptr;
}

GuiRouter* GuiRouter::get() { return current(); }

// Detaching first keeps hooks from being registered twice when the router moves to another tree. A
// null tree just leaves it detached.
void GuiRouter::attach(SceneTree* tree) {
    detach();
    if (!tree) return;
    tree_ = tree->get_instance_id();
    ObjectID self = get_instance_id();
    // The callbacks capture the object id instead of this, so one that runs after the router is
    // gone finds nothing and does nothing.
    InputRouter::set_gui_handler([self](const InputEvent& e) {
        auto* r = dynamic_cast<GuiRouter*>(ObjectDB::get_instance(self));
        return r ? r->handle_input(e) : false;
    });
    hook_ = tree->add_frame_hook(
        [self](double delta) {
            if (auto* r = dynamic_cast<GuiRouter*>(ObjectDB::get_instance(self))) r->process(delta);
        },
        SceneTree::FRAME_AFTER_PROCESS);
    // Again just before drawing, for changes made by deferred calls.
    draw_hook_ = tree->add_frame_hook([](double) { Control::flush_layout(); }, SceneTree::FRAME_END);
}

void GuiRouter::detach() {
    // A router that is not attached stops here, before it could clear a handler installed by
    // another one.
    if (!tree_) return;
    // The tree may have been destroyed first, hence the lookup by id; the input handler is cleared
    // either way.
    if (auto* tree = dynamic_cast<SceneTree*>(ObjectDB::get_instance(tree_))) {
        tree->remove_frame_hook(hook_);
        tree->remove_frame_hook(draw_hook_);
    }
    InputRouter::set_gui_handler(nullptr);
    tree_ = 0;
    hook_ = 0;
    draw_hook_ = 0;
}

// --- Hit testing ----------------------------------------------------------------------------

void GuiRouter::collect_controls(Node* node, int layer, std::vector<HitEntry>& out, int& order) const {
    if (auto* cl = dynamic_cast<CanvasLayer*>(node)) {
        // A hidden layer or item prunes its whole subtree. A nested canvas layer replaces the key
        // inherited from above.
        if (!cl->is_visible()) return;
        layer = layer_key(cl);
    }
    if (auto* item = dynamic_cast<CanvasItem*>(node)) {
        if (!item->is_visible()) return;
        // The order number is taken before the children are visited, so at equal layer and z a
        // child counts as drawn over its parent.
        if (auto* c = dynamic_cast<Control*>(node)) out.push_back({c, layer, c->get_effective_z_index(), order++});
    }
    // The overlay's contents are skipped, so a tooltip or drag preview under the pointer cannot be
    // hit.
    if (node == overlay_.get()) return;
    for (Node* child : node->get_children()) collect_controls(child, layer, out, order);
}

// Tells whether an ancestor that clips its children cuts the point off. The point is taken into
// each ancestor's own space, where its clip rectangle is given.
bool GuiRouter::point_clipped(const Control* control, Vector2 screen_pos) const {
    if (control->is_set_as_top_level()) return false;
    for (CanvasItem* p = control->get_parent_item(); p; p = p->get_parent_item()) {
        Rect2 clip;
        if (p->_clips_children(clip)) {
            Vector2 local = p->get_global_transform_with_canvas().affine_inverse().xform(screen_pos);
            if (!clip.has_point(local)) return true;
        }
        // A top-level ancestor still applies its own clip, tested above, but is not subject to
        // those further up.
        if (p->is_set_as_top_level()) break;
    }
    return false;
}

// Lists the visible controls of a subtree from back to front, so the last entry is the topmost.
std::vector<GuiRouter::HitEntry> GuiRouter::drawn_controls(Node* subtree) const {
    std::vector<HitEntry> entries;
    if (!subtree) return entries;
    int order = 0;
    int base_layer = 0;
    // The subtree may start below a canvas layer that the walk itself does not pass, as with a
    // pop-up, so its layer is looked up here.
    if (auto* item = dynamic_cast<CanvasItem*>(subtree))
        base_layer = layer_key(item->get_canvas_layer_node());
    collect_controls(subtree, base_layer, entries, order);
    std::stable_sort(entries.begin(), entries.end(), [](const HitEntry& a, const HitEntry& b) {
        if (a.layer != b.layer) return a.layer < b.layer;
        if (a.z != b.z) return a.z < b.z;
        return a.order < b.order;
    });
    return entries;
}

// Goes through the drawn controls from the front and returns the first that accepts the point.
// Ignoring controls are transparent: the search goes on to whatever lies behind them.
Control* GuiRouter::hit_test(Vector2 screen_pos, Node* subtree) const {
    if (!subtree) return nullptr;
    const std::vector<HitEntry> entries = drawn_controls(subtree);
    for (auto it = entries.rbegin(); it != entries.rend(); ++it) {
        Control* c = it->control;
        if (c->get_mouse_filter() == Control::MOUSE_FILTER_IGNORE) continue;
        // The collecting walk checked visibility only from the subtree's root downwards; this also
        // covers its ancestors and the layer above it.
        if (!c->is_visible_in_tree() || !layer_visible(c) || !c->can_process()) continue;
        Vector2 local = c->get_global_transform_with_canvas().affine_inverse().xform(screen_pos);
        if (!c->has_point(local)) continue;
        if (point_clipped(c, screen_pos)) continue;
        return c;
    }
    return nullptr;
}

Control* GuiRouter::find_control_at(Vector2 screen_pos) const {
    // While a pop-up is visible, only its own subtree can be hit.
    if (Control* popup = get_top_popup()) return hit_test(screen_pos, popup);
    SceneTree* tree = SceneTree::get_or_null();
    return tree ? hit_test(screen_pos, tree->get_root()) : nullptr;
}

// --- Delivery -------------------------------------------------------------------------------

bool GuiRouter::send_gui_input(Control* control, const InputEvent& event) {
    InputEvent local = event;
    if (event.is_pointer()) {
        Transform2D inv = control->get_global_transform_with_canvas().affine_inverse();
        local.position = inv.xform(event.position);
        // Movement takes the scale and rotation but not the offset. For a control at (100, 50)
        // with scale 2, position (120, 70) becomes (10, 10) and a movement of (4, 0) becomes (2,
        // 0).
        local.relative = inv.basis_xform(event.relative);
    }
    ObjectID id = control->get_instance_id();
    // The signal goes first, and if its handlers accept the event the control's own _gui_input is
    // skipped.
    accepted_ = false;
    control->emit_signal("gui_input", Array{Variant(Ref<GuiInputEvent>(new GuiInputEvent(local)))});
    // The control was freed by a signal handler, so its pointer must not be used again; the event
    // counts as consumed.
    if (!ObjectDB::get_instance(id)) return true;
    if (!accepted_) control->_gui_input(local);
    return accepted_;
}

// Sends the event to the target and then to its parents, until one accepts it or a stopping
// control ends the climb. Returns whether the event is consumed, which a stopping control causes
// even if it made no use of it.
bool GuiRouter::deliver(Control* target, const InputEvent& event) {
    // Wheel steps climb past stopping controls until one uses them (a list of buttons in a
    // scroll container still scrolls), but they stay consumed.
    const bool climbs = is_wheel(event);
    bool stopped = false;
    WeakRef<Control> c(target);
    while (Control* ctl = c.get()) {
        // Mouse filters apply to pointer events only; a key climbs from the focused control
        // through all its parents.
        Control::MouseFilter filter = event.is_pointer() ? ctl->get_mouse_filter() : Control::MOUSE_FILTER_PASS;
        if (filter != Control::MOUSE_FILTER_IGNORE) {
            // The parent is noted before the handler runs, since the handler may move or free the
            // control.
            WeakRef<Control> parent(ctl->get_parent_control());
            if (send_gui_input(ctl, event)) return true;
            ctl = c.get();
            if (!ctl) return true;  // freed by its own handler
            if (event.is_pointer() && filter == Control::MOUSE_FILTER_STOP) {
                if (!climbs) return true;
                // A button has no use for the wheel: over one alone the wheel still zooms the view.
                if (!dynamic_cast<BaseButton*>(ctl)) stopped = true;
            }
            c = parent;
            continue;
        }
        c = WeakRef<Control>(ctl->get_parent_control());
    }
    // Reached with true only for a wheel step that passed a stopping control other than a button
    // and found no taker.
    return stopped;
}

bool GuiRouter::handle_input(const InputEvent& event) {
    // Positions and sizes must be up to date before any hit test or local transform is made.
    Control::flush_layout();
    if (event.is_key() || event.is_text()) return handle_key(event);
    if (event.is_pointer()) return handle_pointer(event);
    return false;
}

// Escape is tried in a fixed order: cancel the drag, close the top pop-up unless it is exclusive,
// offer the key to the focused control, then ask the controls on screen to go back. Tab moves the
// focus only after the focused control has declined it.
bool GuiRouter::handle_key(const InputEvent& event) {
    if (event.is_key() && event.pressed && event.keycode == SDLK_ESCAPE) {
        if (dragging_) {
            cancel_drag();
            return true;
        }
        if (!popups_.empty()) {
            const PopupEntry& top = popups_.back();
            if (Control* p = top.control.get(); p && !top.exclusive) {
                close_popup(p);
                return true;
            }
        }
    }
    Control* owner = focus_.get();
    // A hidden or paused owner keeps the focus but gets no keys, and Tab does not move on from it.
    if (owner && (!owner->is_visible_in_tree() || !owner->can_process())) owner = nullptr;
    if (owner && deliver(owner, event)) return true;
    // Echoes are left out so that holding Escape down does not step back several times.
    if (event.is_key() && event.pressed && !event.echo && event.keycode == SDLK_ESCAPE && close_top_on_back())
        return true;
    if (event.is_key() && event.pressed && event.keycode == SDLK_TAB && owner) {
        move_focus(!(event.modifiers & KEY_MOD_SHIFT));
        return true;
    }
    return false;
}

// Returns true if the open pop-up settles the event, with the answer for the caller in consumed.
// False means normal routing goes on.
bool GuiRouter::handle_popups(const InputEvent& event, bool& consumed) {
    while (!popups_.empty() && !popups_.back().control.get()) popups_.pop_back();
    if (popups_.empty()) return false;
    // A copy, because close_popup() erases the entry from the list.
    PopupEntry top = popups_.back();
    Control* popup = top.control.get();
    Vector2 local = popup->get_global_transform_with_canvas().affine_inverse().xform(event.position);
    if (popup->has_point(local)) return false;  // inside: normal routing within the pop-up
    // Outside a pop-up nothing underneath sees the pointer.
    bool press = (event.type == InputEvent::MOUSE_BUTTON || event.type == InputEvent::SCREEN_TOUCH) && event.pressed;
    // An exclusive pop-up stays open, yet the press outside it is still consumed.
    if (press && !top.exclusive && !event.emulated) {
        close_popup(popup);
        // The emulated twin of this press would otherwise find the pop-up gone and land on
        // whatever was beneath it.
        swallow_emulated_ = true;
    }
    set_hovered(nullptr);
    consumed = true;
    return true;
}

// Handles an event in stages: drag, held receiver, pop-ups, target, delivery, release, start of a
// drag. An event may be followed by an emulated twin, which is delivered too but does not touch
// focus, hover, tooltip timing or drag state.
bool GuiRouter::handle_pointer(const InputEvent& event) {
    const bool original = !event.emulated;
    if (original) {
        last_pointer_ = event.position;
        // The swallowing lasts until the next original event.
        swallow_emulated_ = false;
    } else if (swallow_emulated_) {
        return true;
    }
    const bool is_press =
        (event.type == InputEvent::MOUSE_BUTTON || event.type == InputEvent::SCREEN_TOUCH) && event.pressed;
    const bool is_release =
        (event.type == InputEvent::MOUSE_BUTTON || event.type == InputEvent::SCREEN_TOUCH) && !event.pressed;

    // A drag in progress owns the pointer.
    if (dragging_) {
        // The twins are consumed unseen, so that a drag does not advance twice for one movement.
        if (!original) return true;
        // A right press gives the drag up without dropping.
        if (event.type == InputEvent::MOUSE_BUTTON && event.button_index == MOUSE_BUTTON_RIGHT && event.pressed) {
            cancel_drag();
            swallow_emulated_ = true;
            return true;
        }
        if (event.type == InputEvent::MOUSE_MOTION || event.type == InputEvent::SCREEN_DRAG) {
            if (is_primary_pointer(event)) update_drag(event.position);
            update_cursor(event.position);
            return true;
        }
        if (is_release && is_primary_pointer(event)) {
            finish_drag(event.position);
            // This path returns before the release handling further down, so the held state must
            // be cleared here.
            mouse_buttons_held_ = 0;
            mouse_focus_.reset();
            touch_focus_.reset();
            swallow_emulated_ = true;
            return true;
        }
        // Other buttons, the wheel and other fingers are swallowed while the drag lasts.
        return true;
    }

    if (original && (is_press || event.type == InputEvent::MOUSE_MOTION)) {
        hover_time_ = 0.0;
        // After a press the tooltip waits for the pointer to move again.
        tooltip_after_press_ = is_press;
        if (is_press) hide_tooltip();
    }

    // Held presses keep their receiver even outside it.
    const bool is_mouse = event.type == InputEvent::MOUSE_BUTTON || event.type == InputEvent::MOUSE_MOTION;
    // The control that keeps receiving this pointer. Wheel steps are left out and go to what lies
    // under the pointer, even while a button is down; of the fingers, only finger 0 is held.
    Control* held = nullptr;
    if (is_mouse && !is_wheel(event)) {
        if (event.type == InputEvent::MOUSE_MOTION || is_release) held = mouse_focus_.get();
    } else if (event.type == InputEvent::SCREEN_DRAG || (event.type == InputEvent::SCREEN_TOUCH && !event.pressed)) {
        if (event.finger_index == 0) held = touch_focus_.get();
    }

    // A press of the primary pointer starts a gesture; its release belongs to the same receiver.
    const bool gesture_event = (is_press || is_release) && is_primary_pointer(event);
    if (original && is_press && gesture_event) {
        // Numbers the presses, so that shown_since_press() can tell which controls appeared after
        // this one began.
        ++press_serial_;
        press_target_.reset();
    }

    // A held press skips the pop-up check, so a drag begun inside a pop-up can leave its area
    // without being cut off.
    if (!held) {
        bool consumed = false;
        if (handle_popups(event, consumed)) return consumed;
    }

    Control* target = held ? held : find_control_at(event.position);
    if (gesture_event) {
        if (is_press && !original)
            target = press_target_.get();  // the twin of a press goes where the press went
        else if (is_release && !held)
            target = nullptr;  // a release whose press no control kept reaches none
        // Nothing that came into view after the press began takes it: a pop-up that opened by
        // itself, or one the press itself opened, under the pointer.
        if (target && shown_since_press(target)) target = nullptr;
        // Stored after the check above, so a press that was refused leaves null here and its twin
        // is refused as well.
        if (is_press && original) press_target_ = WeakRef<Control>(target);
    }

    // While a mouse press is held the hovered control stays as it was; the release below brings it
    // up to date.
    if (original && event.type == InputEvent::MOUSE_MOTION && !mouse_focus_.get()) set_hovered(target);

    bool consumed = false;
    if (target) {
        if (is_press && !is_wheel(event)) {
            if (is_mouse) {
                // The first button down chooses the receiver, and further buttons leave it alone.
                if (!mouse_focus_.get()) mouse_focus_ = WeakRef<Control>(target);
                // One bit per button: index 1 sets bit 0, index 2 sets bit 1. The receiver is let
                // go when the mask returns to 0.
                mouse_buttons_held_ |= 1u << (event.button_index - 1);
            } else if (event.finger_index == 0) {
                touch_focus_ = WeakRef<Control>(target);
            }
            if (original) {
                // The first focusable control of the chain takes focus; otherwise focus goes.
                Control* f = target;
                while (f && f->get_focus_mode() == Control::FOCUS_NONE) f = f->get_parent_control();
                set_focus(f);
                if (is_primary_pointer(event)) {
                    // Only notes that a drag may follow; it starts once the pointer has moved far
                    // enough from press_position_.
                    drag_attempt_ = true;
                    drag_from_ = WeakRef<Control>(target);
                    press_position_ = event.position;
                }
            }
        }
        // Delivered after the press state is recorded, so that a handler calling force_drag() can
        // clear that state again.
        consumed = deliver(target, event);
    } else if (original && is_press && !is_wheel(event)) {
        // A press that reaches no control takes the focus away.
        set_focus(nullptr);
    }

    // Runs after delivery, because the release itself had to reach the held receiver.
    if (is_release) {
        if (is_mouse) {
            mouse_buttons_held_ &= ~(1u << (event.button_index - 1));
            if (!mouse_buttons_held_) {
                mouse_focus_.reset();
                if (original) set_hovered(find_control_at(event.position));
            }
        } else if (event.finger_index == 0) {
            touch_focus_.reset();
        }
        if (original && is_primary_pointer(event)) drag_attempt_ = false;
    }

    // The motion that crosses the threshold has already been delivered normally; the drag begins
    // after it. A mouse must also still report its first button as down.
    if (original && drag_attempt_ &&
        (event.type == InputEvent::MOUSE_MOTION || event.type == InputEvent::SCREEN_DRAG) &&
        is_primary_pointer(event) && (event.type == InputEvent::SCREEN_DRAG || (event.button_mask & 1u)) &&
        event.position.distance_to(press_position_) >= DRAG_THRESHOLD) {
        try_start_drag(event.position);
        if (dragging_) {
            update_cursor(event.position);
            return true;
        }
    }
    if (original && is_mouse) update_cursor(event.position);
    return consumed;
}

// During a drag the shape shows whether a drop is possible. Otherwise the control holding the
// mouse decides before the hovered one, so the shape does not change when a held pointer leaves
// it.
void GuiRouter::update_cursor(Vector2 screen_pos) {
    CursorShape shape = CURSOR_ARROW;
    if (dragging_) {
        shape = drop_target_.get() ? CURSOR_CAN_DROP : CURSOR_FORBIDDEN;
    } else if (Control* c = mouse_focus_.get() ? mouse_focus_.get() : hovered_.get()) {
        shape = c->_get_cursor_shape(c->get_global_transform_with_canvas().affine_inverse().xform(screen_pos));
    }
    MouseCursor::set_shape(shape);
}

// --- Focus and hover ------------------------------------------------------------------------

void GuiRouter::set_focus(Control* control) {
    Control* old = focus_.get();
    if (old == control) return;
    // Stored before anyone is told, so handlers of the exit notification already see the new
    // owner.
    focus_ = WeakRef<Control>(control);
    if (old) {
        old->_notification(Control::NOTIFICATION_FOCUS_EXIT);
        old->emit_signal("focus_exited");
    }
    // Read again, because an exit handler may have freed the new owner.
    if (Control* now = focus_.get()) {
        now->_notification(Control::NOTIFICATION_FOCUS_ENTER);
        now->emit_signal("focus_entered");
    }
    // The argument is a null object when nothing has the focus.
    emit_signal("focus_changed", Array{Variant(static_cast<Object*>(focus_.get()))});
}

// Follows the same steps as set_focus(). The hover time restarts, so each newly hovered control
// waits the full tooltip delay.
void GuiRouter::set_hovered(Control* control) {
    Control* old = hovered_.get();
    if (old == control) return;
    hovered_ = WeakRef<Control>(control);
    hover_time_ = 0.0;
    if (old) {
        old->_notification(Control::NOTIFICATION_MOUSE_EXIT);
        old->emit_signal("mouse_exited");
    }
    if (Control* now = hovered_.get()) {
        now->_notification(Control::NOTIFICATION_MOUSE_ENTER);
        now->emit_signal("mouse_entered");
    }
    // Skipped when the tooltip already belongs to the control now hovered.
    if (tooltip_for_.get() != hovered_.get()) hide_tooltip();
}

// Steps through the controls in tree order and wraps at both ends. Controls with a focus mode
// other than FOCUS_ALL are passed over.
void GuiRouter::move_focus(bool forward) {
    SceneTree* tree = SceneTree::get_or_null();
    if (!tree) return;
    std::vector<Control*> all;
    // Pre-order walk of focusable, visible controls.
    std::function<void(Node*)> walk = [&](Node* n) {
        if (auto* c = dynamic_cast<Control*>(n)) {
            // Leaving here also skips the children of a hidden control.
            if (!c->is_visible_in_tree()) return;
            if (c->get_focus_mode() == Control::FOCUS_ALL) all.push_back(c);
        }
        for (Node* ch : n->get_children()) walk(ch);
    };
    walk(tree->get_root());
    if (all.empty()) return;
    auto it = std::find(all.begin(), all.end(), focus_.get());
    // If the focused control is not in the list, both directions start at the first entry.
    size_t idx = 0;
    if (it != all.end()) {
        size_t cur = size_t(it - all.begin());
        // Adding the size before subtracting keeps the unsigned index from wrapping: from 0 of 3
        // backwards, (0 + 3 - 1) % 3 = 2.
        idx = forward ? (cur + 1) % all.size() : (cur + all.size() - 1) % all.size();
    }
    set_focus(all[idx]);
}

void GuiRouter::control_shown(Control* control) {
    // Before the first press nothing can have come too late.
    if (press_serial_) shown_serial_[control->get_instance_id()] = press_serial_;
}

// A control shown after press 5 began is recorded with 5 and is refused while 5 is the latest
// press; press 6 can reach it. One such ancestor is enough to refuse a control.
bool GuiRouter::shown_since_press(const Control* control) const {
    if (press_serial_ == 0 || shown_serial_.empty()) return false;
    for (const Control* c = control; c; c = c->get_parent_control()) {
        auto it = shown_serial_.find(c->get_instance_id());
        if (it != shown_serial_.end() && it->second >= press_serial_) return true;
    }
    return false;
}

bool GuiRouter::close_top_on_back() {
    SceneTree* tree = SceneTree::get_or_null();
    if (!tree || !tree->get_root()) return false;
    // Ids are gathered first, since a _back_requested handler may free controls that are still to
    // be asked.
    std::vector<ObjectID> ids;
    for (const HitEntry& e : drawn_controls(tree->get_root())) ids.push_back(e.control->get_instance_id());
    // Asks from the front to the back, and the first control to answer true ends the search.
    for (auto it = ids.rbegin(); it != ids.rend(); ++it) {
        auto* c = dynamic_cast<Control*>(ObjectDB::get_instance(*it));
        // Checked at the time of asking, because an earlier handler may have hidden or freed this
        // one.
        if (!c || !c->is_visible_in_tree() || !layer_visible(c) || !c->can_process()) continue;
        if (c->has_method("_back_requested") && c->call("_back_requested").to_bool()) return true;
    }
    return false;
}

// Lets go of whatever lies in the hidden subtree. Focus and hover leave through their setters, so
// the controls are told; held presses are dropped silently.
void GuiRouter::control_hidden(Control* control) {
    auto inside = [control](Control* c) { return c && (c == control || control->is_ancestor_of(c)); };
    if (inside(focus_.get())) set_focus(nullptr);
    if (inside(hovered_.get())) set_hovered(nullptr);
    if (inside(mouse_focus_.get())) mouse_focus_.reset();
    if (inside(touch_focus_.get())) touch_focus_.reset();
    for (size_t i = 0; i < popups_.size(); ++i) {
        // Only the pop-up itself leaves the list; one inside a hidden parent stays, and
        // get_top_popup() passes over it.
        if (popups_[i].control.get() == control) {
            popups_.erase(popups_.begin() + long(i));
            break;
        }
    }
}

void GuiRouter::control_gone(Control* control) {
    // Weak references clear themselves; only the preview and pop-up lists need a look.
    popups_.erase(
        std::remove_if(popups_.begin(), popups_.end(),
                       [control](const PopupEntry& e) { return e.control.id() == control->get_instance_id(); }),
        popups_.end());
    // Compared by id and reset directly: unlike in control_hidden(), no notification goes to the
    // vanishing control.
    if (focus_.id() == control->get_instance_id()) focus_.reset();
    if (hovered_.id() == control->get_instance_id()) hovered_.reset();
    // Keeps the map from gathering ids of controls that no longer exist.
    shown_serial_.erase(control->get_instance_id());
}

// --- Pop-ups --------------------------------------------------------------------------------

void GuiRouter::open_popup(Control* popup, bool exclusive) {
    // A pop-up already listed is closed first, so it appears once and goes to the top. Nothing
    // here makes it visible.
    close_popup(popup);
    popups_.push_back({WeakRef<Control>(popup), exclusive});
    // What was hovered may now lie beneath the pop-up, out of reach; the next motion finds the
    // control anew.
    set_hovered(nullptr);
}

void GuiRouter::close_popup(Control* popup) {
    for (size_t i = 0; i < popups_.size(); ++i) {
        if (popups_[i].control.get() == popup) {
            // Erased before hiding, so that code run by hide() finds the list already without it.
            // A pop-up that is not listed is left untouched.
            popups_.erase(popups_.begin() + long(i));
            if (popup->is_visible()) popup->hide();
            return;
        }
    }
}

// Passes over hidden entries without removing them.
Control* GuiRouter::get_top_popup() const {
    for (auto it = popups_.rbegin(); it != popups_.rend(); ++it)
        if (Control* c = it->control.get(); c && c->is_visible_in_tree()) return c;
    return nullptr;
}

// --- Drag and drop --------------------------------------------------------------------------

void GuiRouter::try_start_drag(Vector2 screen_pos) {
    // One attempt per press: if no control offers data, moving further does not ask again.
    drag_attempt_ = false;
    WeakRef<Control> c = drag_from_;
    while (Control* ctl = c.get()) {
        if (ctl->get_mouse_filter() != Control::MOUSE_FILTER_IGNORE) {
            // The control is asked about the point where the press began, not where the pointer is
            // after crossing the threshold.
            Vector2 local = ctl->get_global_transform_with_canvas().affine_inverse().xform(press_position_);
            WeakRef<Control> parent(ctl->get_parent_control());
            // Open just for this call, so that set_drag_preview() accepts a preview from within
            // it.
            in_get_drag_data_ = true;
            Variant data = ctl->_get_drag_data(local);
            in_get_drag_data_ = false;
            if (!data.is_nil()) {
                // The control may have freed itself while giving its data; the drag then starts
                // without a source.
                force_drag(c.get() ? c.get() : nullptr, data, drag_preview_.get());
                // Places the preview and finds a drop target at once, without waiting for the next
                // motion.
                update_drag(screen_pos);
                return;
            }
            // Drop a preview set by a control that then gave no data.
            if (Control* p = drag_preview_.get()) {
                drag_preview_.reset();
                p->queue_free();
            }
            // A stopping control that gave no data ends the search, so its parents are not asked.
            if (c.get() && c.get()->get_mouse_filter() == Control::MOUSE_FILTER_STOP) return;
            c = parent;
            continue;
        }
        c = WeakRef<Control>(ctl->get_parent_control());
    }
}

// Takes ownership of the preview: it is deleted if refused, and otherwise moved into the overlay
// and freed when the drag ends.
void GuiRouter::set_drag_preview(Control* preview) {
    if (!preview) return;
    if (!in_get_drag_data_ && !dragging_) {
        print_error("GuiRouter: set_drag_preview outside of _get_drag_data is ignored");
        delete preview;
        return;
    }
    if (Control* old = drag_preview_.get()) old->queue_free();
    preview->set_mouse_filter(Control::MOUSE_FILTER_IGNORE);
    if (preview->get_parent()) preview->get_parent()->remove_child(preview);
    if (CanvasLayer* layer = overlay()) layer->add_child(preview);
    drag_preview_ = WeakRef<Control>(preview);
}

// Starts a drag without a threshold, from try_start_drag() or directly. A drag already running
// first ends as unsuccessful.
void GuiRouter::force_drag(Control* source, const Variant& data, Control* preview) {
    if (dragging_) end_drag(false);
    // The former value is put back afterwards, because this may be called from inside
    // _get_drag_data, where the flag is already set.
    bool was = in_get_drag_data_;
    in_get_drag_data_ = true;
    if (preview && preview != drag_preview_.get()) set_drag_preview(preview);
    in_get_drag_data_ = was;
    dragging_ = true;
    drag_successful_ = false;
    drag_data_ = data;
    drag_source_ = WeakRef<Control>(source);
    drag_attempt_ = false;
    // The press that started it no longer belongs to its receiver.
    mouse_focus_.reset();
    touch_focus_.reset();
    hide_tooltip();
    // Announced last, when data, source and preview are all in place for the handlers.
    notify_all(Control::NOTIFICATION_DRAG_BEGIN);
    emit_signal("drag_started", Array{data});
}

void GuiRouter::update_drag(Vector2 screen_pos) {
    if (Control* p = drag_preview_.get()) {
        Vector2 at = screen_pos;
        // The preview lives in the overlay layer, so the screen position is converted to that
        // layer's space.
        if (CanvasLayer* layer = overlay()) at = layer->get_final_transform().affine_inverse().xform(screen_pos);
        p->set_position(at);
    }
    // The target is worked out afresh at each move: the first control up the chain that accepts
    // the data at this point.
    drop_target_.reset();
    WeakRef<Control> c(find_control_at(screen_pos));
    while (Control* ctl = c.get()) {
        if (ctl->get_mouse_filter() != Control::MOUSE_FILTER_IGNORE) {
            Vector2 local = ctl->get_global_transform_with_canvas().affine_inverse().xform(screen_pos);
            if (ctl->_can_drop_data(local, drag_data_)) {
                drop_target_ = WeakRef<Control>(ctl);
                return;
            }
            // A stopping control that refuses the data shields its parents from the drop. The
            // reference is read again because the query may have freed the control.
            if (!c.get() || c.get()->get_mouse_filter() == Control::MOUSE_FILTER_STOP) return;
        }
        c = WeakRef<Control>(c.get() ? c.get()->get_parent_control() : nullptr);
    }
}

void GuiRouter::finish_drag(Vector2 screen_pos) {
    // The release may be somewhere other than the last motion, so the target is found again for
    // this point.
    update_drag(screen_pos);
    bool success = false;
    if (Control* target = drop_target_.get()) {
        Vector2 local = target->get_global_transform_with_canvas().affine_inverse().xform(screen_pos);
        // Held separately, so the data stays valid even if the handler ends or replaces the drag.
        Variant data = drag_data_;
        target->_drop_data(local, data);
        success = true;
    }
    end_drag(success);
}

void GuiRouter::cancel_drag() {
    if (dragging_) end_drag(false);
}

// Common end of dropped and cancelled drags. The flag falls first, so handlers and the cursor see
// no drag; data and source are cleared last, so handlers of drag_ended can still read them.
void GuiRouter::end_drag(bool success) {
    dragging_ = false;
    drag_successful_ = success;
    drop_target_.reset();
    if (Control* p = drag_preview_.get()) {
        drag_preview_.reset();
        p->queue_free();
    }
    notify_all(Control::NOTIFICATION_DRAG_END);
    update_cursor(last_pointer_);
    emit_signal("drag_ended", Array{success});
    drag_data_ = Variant();
    drag_source_.reset();
}

// Collects ids before notifying, since a handler may free controls or change the tree being
// walked.
void GuiRouter::notify_all(int what) {
    SceneTree* tree = SceneTree::get_or_null();
    if (!tree || !tree->get_root()) return;
    std::vector<ObjectID> ids;
    std::function<void(Node*)> walk = [&](Node* n) {
        if (dynamic_cast<Control*>(n)) ids.push_back(n->get_instance_id());
        for (Node* ch : n->get_children()) walk(ch);
    };
    walk(tree->get_root());
    // A source removed from the tree during the drag is missed by the walk, so it is added by
    // hand.
    if (Control* src = drag_source_.get(); src && !src->is_inside_tree()) ids.push_back(src->get_instance_id());
    for (ObjectID id : ids)
        if (auto* c = dynamic_cast<Control*>(ObjectDB::get_instance(id))) c->_notification(what);
}

// --- Overlay and tooltips -------------------------------------------------------------------

CanvasLayer* GuiRouter::overlay() {
    // Reused while it is in the tree; after a change of tree a new layer is made on demand.
    if (CanvasLayer* l = overlay_.get(); l && l->is_inside_tree()) return l;
    SceneTree* tree = SceneTree::get_or_null();
    if (!tree || !tree->get_root()) return nullptr;
    auto* layer = new CanvasLayer();
    layer->set_name("GuiOverlay");
    layer->set_layer(OVERLAY_LAYER);
    tree->get_root()->add_child(layer);
    overlay_ = WeakRef<CanvasLayer>(layer);
    return layer;
}

// The panel is kept between uses, so it counts only while shown.
Control* GuiRouter::get_tooltip_panel() const {
    PanelContainer* p = tooltip_panel_.get();
    return p && p->is_visible() ? p : nullptr;
}

String GuiRouter::get_tooltip_text() const {
    Label* l = tooltip_label_.get();
    return get_tooltip_panel() && l ? l->get_text() : String();
}

void GuiRouter::process(double delta) {
    Control::flush_layout();
    // A drag source or preview freed meanwhile does not end the drag; a lost tree does.
    if (dragging_ && !SceneTree::get_or_null()) end_drag(false);
    Control* h = hovered_.get();
    // A negative delay turns tooltips off. No time is counted during a drag, with a button held,
    // or after a press until the pointer moves.
    if (!h || dragging_ || mouse_buttons_held_ || tooltip_delay_ < 0 || tooltip_after_press_) return;
    if (get_tooltip_panel() && tooltip_for_.get() == h) return;
    // With a delay of 0.5 and frames of 0.2 the tooltip appears in the third frame. A control
    // without text is asked again in later frames while it stays hovered.
    hover_time_ += delta;
    if (hover_time_ >= tooltip_delay_) show_tooltip();
}

void GuiRouter::show_tooltip() {
    // The first control up the chain with a text; PASS controls lend theirs to children.
    Control* c = hovered_.get();
    String text;
    while (c) {
        Vector2 local = c->get_global_transform_with_canvas().affine_inverse().xform(last_pointer_);
        text = c->_get_tooltip(local);
        if (!text.empty()) break;
        // A stopping control without text ends the search, so no parent's text appears over it.
        if (c->get_mouse_filter() == Control::MOUSE_FILTER_STOP) break;
        c = c->get_parent_control();
    }
    if (text.empty()) return;
    CanvasLayer* layer = overlay();
    if (!layer) return;
    PanelContainer* panel = tooltip_panel_.get();
    Label* label = tooltip_label_.get();
    // Built at first need and again if either part has been freed.
    if (!panel || !label) {
        panel = new PanelContainer();
        panel->set_name("TooltipPanel");
        panel->set_theme_type_variation("TooltipPanel");
        panel->set_mouse_filter(Control::MOUSE_FILTER_IGNORE);
        label = new Label();
        label->set_name("TooltipLabel");
        label->set_theme_type_variation("TooltipLabel");
        label->set_mouse_filter(Control::MOUSE_FILTER_IGNORE);
        panel->add_child(label);
        layer->add_child(panel);
        tooltip_panel_ = WeakRef<PanelContainer>(panel);
        tooltip_label_ = WeakRef<Label>(label);
    }
    label->set_text(text);
    panel->show();
    // Drops the size left by an earlier text; the flush then lays the new one out before it is
    // measured.
    panel->set_size(Vector2());
    Control::flush_layout();
    Vector2 size = panel->get_combined_minimum_size();
    const Vector2 screen(Renderer::LOGICAL_WIDTH, Renderer::LOGICAL_HEIGHT);
    Vector2 at = last_pointer_ + Vector2(12, 18);
    // Too far right, the panel slides left to the edge; too low, it flips above the pointer. On a
    // screen 720 high with the pointer at 700 and a panel of 30, 718 + 30 overflows, so it goes to
    // 700 - 30 - 4 = 666.
    if (at.x + size.x > screen.x) at.x = std::max(0.0, screen.x - size.x);
    if (at.y + size.y > screen.y) at.y = std::max(0.0, last_pointer_.y - size.y - 4);
    panel->set_position(at);
    // Remembers the hovered control, not the parent whose text was used, because process() and
    // set_hovered() compare against the hovered one.
    tooltip_for_ = hovered_;
}

// Hides the panel but keeps it for the next tooltip.
void GuiRouter::hide_tooltip() {
    if (PanelContainer* p = tooltip_panel_.get()) p->hide();
    tooltip_for_.reset();
}

// drag_started carries the dragged data, drag_ended whether it was dropped, focus_changed the new
// owner.
void GuiRouter::bind_members(ClassBinder& b) {
    b.signal("drag_started");
    b.signal("drag_ended");
    b.signal("focus_changed");
}
