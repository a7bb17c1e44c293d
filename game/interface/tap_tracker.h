// A tap on a tile of the interface: a press and release of the left mouse button or a finger
// that did not move farther than a threshold between the two, so that dragging a scrolled list
// does not press what it started on.
#pragma once

#include "engine/core/math_types.h"

class Control;
class InputEvent;

class TapTracker {
public:
    // Reads one input event the control received; true when it ends a tap.
    bool ends_tap(const Control& control, const InputEvent& event, double threshold);

private:
    bool pressing_ = false;
    Vector2 press_at_;
};
