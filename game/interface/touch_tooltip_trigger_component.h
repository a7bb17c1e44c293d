// Gives a control a touch tooltip: placed under the control (or pointed at one), it answers a
// finger press on it (not a mouse click) by asking TouchTooltipManager to show or hide the
// tooltip, with the title and body set here (the body defaults to the control's own text).
#pragma once

#include "engine/core/weak_ref.h"
#include "engine/ui/control.h"

class TouchTooltipTriggerComponent : public Node {
    OBJ_CLASS(TouchTooltipTriggerComponent, Node)

public:
    enum Mode { MODE_BUBBLE = 0, MODE_TOP_DRAWER = 1 };

    NodePath target_path;
    String title_text;
    String body_text;                   // several lines allowed
    double close_on_outside_tap = 3.0;  // any value but 0 means true
    int64_t mode = MODE_BUBBLE;

    void _ready() override;
    Control* target() const { return target_.get(); }
    // The tooltip data for the target: "title", "body", "mode", "target_node",
    // "close_on_outside_tap".
    Dictionary tooltip_data() const;

    static void bind_members(ClassBinder& b);

private:
    void on_target_gui_input(const Variant& event);

    WeakRef<Control> target_;
};
