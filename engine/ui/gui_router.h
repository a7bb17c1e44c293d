// The interface's share of input: it sees every event before unhandled input, finds the
// top-most control under the pointer (honouring mouse filters, clipping and open pop-ups),
// delivers gui_input up the parent chain, and keeps focus, hover, tooltips and drag and drop.
#pragma once

#include <unordered_map>
#include <vector>

#include "engine/core/weak_ref.h"
#include "engine/input/input_event.h"
#include "engine/ui/control.h"

class CanvasLayer;
class Label;
class PanelContainer;
class SceneTree;

class GuiRouter : public Object {
    OBJ_CLASS(GuiRouter, Object)

public:
    // Pointer movement (pixels) after a press before a drag starts.
    static constexpr double DRAG_THRESHOLD = 10.0;
    // Layer of the tooltip and drag preview overlay.
    static constexpr int OVERLAY_LAYER = 128;

    GuiRouter();
    ~GuiRouter() override;

    // The live router (the last one made), or null.
    static GuiRouter* get();

    // Takes the interface's place in the input chain and runs tooltips and the layout pass
    // every frame of the tree.
    void attach(SceneTree* tree);
    void detach();

    // One event; true when a control took it (later stages do not see it).
    bool handle_input(const InputEvent& event);
    // Per frame: layout pass and tooltip timer.
    void process(double delta);

    // Inside delivery: marks the current event handled.
    void accept_event() { accepted_ = true; }

    // The control that gets key and text input.
    Control* get_focus_owner() const { return focus_.get(); }
    void set_focus(Control* control);
    // The control under the pointer, as last seen.
    Control* get_hovered_control() const { return hovered_.get(); }
    // The top-most control that takes the pointer at a screen point (open pop-ups first).
    Control* find_control_at(Vector2 screen_pos) const;

    // Pop-ups in opening order; the last gets pointer input first. An exclusive pop-up blocks
    // input outside it; a non-exclusive one closes on a press outside it.
    void open_popup(Control* popup, bool exclusive);
    void close_popup(Control* popup);
    Control* get_top_popup() const;

    // Drag and drop.
    bool is_dragging() const { return dragging_; }
    const Variant& get_drag_data() const { return drag_data_; }
    Control* get_drag_preview() const { return drag_preview_.get(); }
    bool is_drag_successful() const { return drag_successful_; }
    void set_drag_preview(Control* preview);
    void force_drag(Control* source, const Variant& data, Control* preview);
    // Ends the drag without a drop (also on Escape or a right press).
    void cancel_drag();

    // Tooltips: shown after the pointer rests this long on a control with a tooltip.
    void set_tooltip_delay(double seconds) { tooltip_delay_ = seconds; }
    double get_tooltip_delay() const { return tooltip_delay_; }
    // The visible tooltip panel or null.
    Control* get_tooltip_panel() const;
    String get_tooltip_text() const;

    // The top layer for tooltips, drag previews and menus that must not be clipped (made on
    // first use under the tree's root; null without a tree).
    CanvasLayer* get_overlay() { return overlay(); }

    // Controls report their disappearance so that no stale pointer is kept, and their coming
    // into view, so that a press begun before it is not delivered to them.
    void control_shown(Control* control);
    void control_hidden(Control* control);
    void control_gone(Control* control);

    static void bind_members(ClassBinder& b);

private:
    struct HitEntry;
    struct PopupEntry {
        WeakRef<Control> control;
        bool exclusive = false;
    };

    // Delivers to target and up its parents; true when consumed.
    bool deliver(Control* target, const InputEvent& event);
    bool send_gui_input(Control* control, const InputEvent& event);
    Control* hit_test(Vector2 screen_pos, Node* subtree) const;
    // The controls under subtree in the order the renderer draws them (top-most last).
    std::vector<HitEntry> drawn_controls(Node* subtree) const;
    // Whether the control or one of its parents came into view after the current press began.
    bool shown_since_press(const Control* control) const;
    // Escape or back: the top-most showing control with a bound method "_back_requested" that
    // answers true (it closed, or used the request otherwise) takes it; true when one did.
    bool close_top_on_back();
    void collect_controls(Node* node, int layer, std::vector<HitEntry>& out, int& order) const;
    bool point_clipped(const Control* control, Vector2 screen_pos) const;
    bool handle_pointer(const InputEvent& event);
    bool handle_key(const InputEvent& event);
    bool handle_popups(const InputEvent& event, bool& consumed);
    void set_hovered(Control* control);
    void try_start_drag(Vector2 screen_pos);
    void update_drag(Vector2 screen_pos);
    void finish_drag(Vector2 screen_pos);
    void end_drag(bool success);
    void notify_all(int what);
    CanvasLayer* overlay();
    void show_tooltip();
    void hide_tooltip();
    void move_focus(bool forward);
    void update_cursor(Vector2 screen_pos);

    int hook_ = 0;
    int draw_hook_ = 0;
    ObjectID tree_ = 0;
    bool accepted_ = false;

    WeakRef<Control> focus_;
    WeakRef<Control> hovered_;
    WeakRef<Control> mouse_focus_;  // receives motion and release while a mouse button is held
    uint32_t mouse_buttons_held_ = 0;
    WeakRef<Control> touch_focus_;  // the same for finger 0
    Vector2 last_pointer_;
    bool swallow_emulated_ = false;
    // Presses of the primary pointer so far; the current press's number and its receiver (the
    // emulated twin of a press goes to the same one, a release only to the press's receiver).
    uint64_t press_serial_ = 0;
    WeakRef<Control> press_target_;
    // Control -> press_serial_ when it last came into view (entered the tree or was shown).
    std::unordered_map<ObjectID, uint64_t> shown_serial_;

    std::vector<PopupEntry> popups_;

    // Drag and drop.
    bool drag_attempt_ = false;
    WeakRef<Control> drag_from_;
    Vector2 press_position_;
    bool dragging_ = false;
    bool drag_successful_ = false;
    bool in_get_drag_data_ = false;
    Variant drag_data_;
    WeakRef<Control> drag_source_;
    WeakRef<Control> drag_preview_;
    WeakRef<Control> drop_target_;

    // Tooltips.
    double tooltip_delay_ = 0.5;
    double hover_time_ = 0.0;
    bool tooltip_after_press_ = false;
    WeakRef<Control> tooltip_for_;
    WeakRef<CanvasLayer> overlay_;
    WeakRef<PanelContainer> tooltip_panel_;
    WeakRef<Label> tooltip_label_;
};
