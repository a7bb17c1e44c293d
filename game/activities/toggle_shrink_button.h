// A toggle button that parks its parent panel, scaled down, in the lower right corner of the
// screen and brings it back: on, the panel shrinks into the corner while the button, faded,
// takes the panel's old place and size; off, both return to what they were when it entered
// the world.
#pragma once

#include "engine/core/weak_ref.h"
#include "engine/scene/tween.h"
#include "engine/ui/button.h"

class ToggleShrinkButton : public Button {
    OBJ_CLASS(ToggleShrinkButton, Button)

public:
    ToggleShrinkButton();

    double target_shrink_scale = 0.3;
    double ani_duration = 0.4;
    // Offset of the shrunk panel from the lower right corner.
    Vector2 target_lb_offset{0, -100};

    void minimize_panel();
    void maximize_panel();

    void _ready() override;

    static void bind_members(ClassBinder& b);

protected:
    void _toggled(bool pressed) override;

private:
    Control* panel() const;
    void animate(Vector2 panel_position, Vector2 panel_scale, Vector2 position, Vector2 size, double alpha);

    WeakRef<Control> panel_;
    Vector2 panel_position_, panel_scale_{1, 1}, own_position_, own_size_;
    Ref<Tween> tween_;
};
