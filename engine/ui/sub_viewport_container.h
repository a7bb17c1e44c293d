// A control that shows its SubViewport children inside its rectangle: they are clipped to it and,
// with stretch on, scaled so the viewport's size fills the control.
#pragma once

#include "engine/ui/control.h"

class SubViewportContainer : public Control {
    OBJ_CLASS(SubViewportContainer, Control)

public:
    SubViewportContainer() { set_clip_contents(true); }

    bool stretch = true;

    void _process(double delta) override;

    static void bind_members(ClassBinder& b);

private:
    void fit_viewports();
};
