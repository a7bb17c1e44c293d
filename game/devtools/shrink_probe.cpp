/*
 * Shows a panel and a button that plays a minimise effect and its reverse. _ready records the
 * starting position and scale, and each press runs toggle, which flips minimized_ and tweens the
 * panel and button toward the matching end state.
 */
#include "game/devtools/shrink_probe.h"

#include "engine/scene/scene_registry.h"
#include "engine/ui/button.h"
#include "engine/ui/panel.h"
#include "game/devtools/diagnostic_stage.h"

REGISTER_CLASS(ShrinkProbe);
REGISTER_SCENE(ShrinkProbe::SCENE_PATH, false, [] { return static_cast<Node*>(new ShrinkProbe()); });

ShrinkProbe::ShrinkProbe() {
    set_name("TestShrinkScene");
    set_anchors_and_offsets_preset(PRESET_FULL_RECT);
    // The backdrop fills no role in input, so it lets the mouse through.
    diagnostic_stage::add_backdrop(this)->set_mouse_filter(MOUSE_FILTER_IGNORE);
    panel_ = create_child<Panel>("Panel");
    panel_->set_position(Vector2(340, 160));
    panel_->set_size(Vector2(600, 400));
    button_ = create_child<Button>("ToggleButton");
    button_->set_text("Toggle");
    button_->set_auto_translate(false);
    button_->set_position(Vector2(24, 24));
    button_->set_size(Vector2(120, 48));
}

void ShrinkProbe::_ready() {
    // Restoring uses these recorded values, so toggling in the middle of an animation cannot shift
    // the resting place.
    panel_start_ = panel_->get_position();
    button_start_scale_ = button_->get_scale();
    button_->connect("pressed", Callable([this](const Array&) { toggle(); }, this));
}

void ShrinkProbe::toggle() {
    // Stops a running animation first, or two tweens would write the same properties.
    if (tween_.is_valid()) tween_->kill();
    minimized_ = !minimized_;
    const Vector2 visible = get_viewport_rect().size;
    const Vector2 size = panel_->get_size();
    // Places the shrunken panel flush with the corner: in a 1280 by 720 view, 1280 - 600 * 0.3 =
    // 1100 and 720 - 400 * 0.3 = 600.
    const Vector2 panel_to = minimized_ ? Vector2(visible.x - size.x * SHRUNK_SCALE, visible.y - size.y * SHRUNK_SCALE)
                                        : panel_start_;
    const double panel_scale = minimized_ ? SHRUNK_SCALE : 1.0;
    const Vector2 button_scale = minimized_ ? Vector2(BUTTON_SCALE, BUTTON_SCALE) : button_start_scale_;
    tween_ = create_tween(this);
    // All three tweens run together and take 0.4 seconds; in sequence they would take 1.2.
    tween_->set_parallel(true);
    tween_->tween_property(panel_, "position", panel_to, DURATION)
        .set_trans(Tween::TRANS_QUART)
        .set_ease(Tween::EASE_IN_OUT);
    tween_->tween_property(panel_, "scale", Vector2(panel_scale, panel_scale), DURATION)
        .set_trans(Tween::TRANS_QUART)
        .set_ease(Tween::EASE_IN_OUT);
    tween_->tween_property(button_, "scale", button_scale, DURATION)
        .set_trans(Tween::TRANS_BOUNCE)
        .set_ease(Tween::EASE_IN_OUT);
}
