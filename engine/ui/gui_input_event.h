// An input event as a value that signals can carry: the argument of a control's "gui_input"
// signal, in the control's local coordinates.
#pragma once

#include "engine/core/object.h"
#include "engine/input/input_event.h"

class GuiInputEvent : public RefCounted {
    OBJ_CLASS(GuiInputEvent, RefCounted)

public:
    InputEvent event;

    GuiInputEvent() = default;
    explicit GuiInputEvent(const InputEvent& e) : event(e) {}

    // The event held by a signal argument, or null.
    static const InputEvent* from(const Variant& v) {
        auto* e = variant_as<GuiInputEvent>(v);
        return e ? &e->event : nullptr;
    }
};
