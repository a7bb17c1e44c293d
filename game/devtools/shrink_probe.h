// A probe of a minimise effect ("res://diagnostics/test_shrink_scene/test_shrink_scene"): a
// "Toggle" button alternately shrinks a panel into the bottom-right corner (scale 0.3) while the
// button bounces up to 1.5, and restores both to where they started.
#pragma once

#include "engine/scene/tween.h"
#include "engine/ui/control.h"

class Button;
class Panel;

class ShrinkProbe : public Control {
    OBJ_CLASS(ShrinkProbe, Control)

public:
    static constexpr const char* SCENE_PATH = "res://diagnostics/test_shrink_scene/test_shrink_scene";
    static constexpr double DURATION = 0.4;
    static constexpr double SHRUNK_SCALE = 0.3;
    static constexpr double BUTTON_SCALE = 1.5;

    ShrinkProbe();
    void _ready() override;
    void toggle();

    Panel* panel() const { return panel_; }
    Button* button() const { return button_; }
    bool is_minimized() const { return minimized_; }

    static void bind_members(ClassBinder&) {}

private:
    Panel* panel_ = nullptr;
    Button* button_ = nullptr;
    Vector2 panel_start_;
    Vector2 button_start_scale_;
    bool minimized_ = false;
    Ref<Tween> tween_;
};
