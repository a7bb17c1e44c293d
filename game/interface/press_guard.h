// A clear cover laid over a pop-up that opens by itself (a gift, an incident, an invitation):
// for its first moments it takes every press on the pop-up, so a press the player aimed at what
// stood there before does not pick anything in it. It frees itself when its time is up.
#pragma once

#include "engine/ui/control.h"

class PressGuard : public Control {
    OBJ_CLASS(PressGuard, Control)

public:
    // How long a new pop-up ignores presses, in seconds of real time.
    static constexpr double GUARD_SECONDS = 0.35;

    // Covers popup (as its last child, over all of it) for GUARD_SECONDS; null is ignored.
    static void cover(Control* popup);

    void _ready() override;
    void _process(double delta) override;
    static void bind_members(ClassBinder&) {}

private:
    double left_ = GUARD_SECONDS;
};
