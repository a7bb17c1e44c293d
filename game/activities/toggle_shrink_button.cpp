/*
 * Moves two controls with one tween: the parent panel and the button inside it. _ready records the
 * layout of both, and minimize_panel and maximize_panel differ only in the targets they hand to
 * animate. A new call kills the running tween and starts from wherever the controls are, so quick
 * toggling needs no waiting.
 */
#include "game/activities/toggle_shrink_button.h"

REGISTER_CLASS(ToggleShrinkButton);

ToggleShrinkButton::ToggleShrinkButton() { set_toggle_mode(true); }

void ToggleShrinkButton::_ready() {
    Button::_ready();
    auto* parent = dynamic_cast<Control*>(get_parent());
    // Null when the parent is not a Control; the button then still toggles, but nothing moves.
    panel_ = WeakRef<Control>(parent);
    if (parent) {
        // Taken once, on entering the tree: a panel moved later still returns to this place when
        // maximized.
        panel_position_ = parent->get_position();
        panel_scale_ = parent->get_scale();
    }
    own_position_ = get_position();
    own_size_ = get_size();
}

Control* ToggleShrinkButton::panel() const { return panel_.get(); }

void ToggleShrinkButton::_toggled(bool pressed) {
    if (pressed)
        minimize_panel();
    else
        maximize_panel();
}

void ToggleShrinkButton::minimize_panel() {
    Control* p = panel();
    if (!p) return;
    // This is the unscaled size. The button is a child and is scaled with the panel, so giving it
    // the full size covers the shrunk panel exactly.
    const Vector2 screen = p->get_viewport_rect().size, size = p->get_size();
    const double s = target_shrink_scale;
    // On a 1920 by 1080 screen a 600 by 400 panel at scale 0.3 takes 180 by 120, so its corner
    // goes to (1740, 960), and the offset (0, -100) lifts it to (1740, 860). The result is set as
    // a position in the panel's parent, so it fits when that parent starts at the screen's origin.
    const Vector2 corner = Vector2(screen.x - s * size.x, screen.y - s * size.y) + target_lb_offset;
    // The button covers the shrunk panel from its own corner: it lies inside the panel, so the
    // panel's position in its parent would put it beside the panel, partly off the screen.
    animate(corner, Vector2(s, s), Vector2(), size, 0.1);
}

void ToggleShrinkButton::maximize_panel() {
    if (!panel()) return;
    animate(panel_position_, panel_scale_, own_position_, own_size_, 1.0);
}

void ToggleShrinkButton::animate(Vector2 panel_position, Vector2 panel_scale, Vector2 position, Vector2 size,
                                 double alpha) {
    // Callers have already checked that the panel is alive; it is used below without a test.
    Control* p = panel();
    // Two live tweens would pull the same properties towards different targets.
    if (tween_.is_valid()) tween_->kill();
    tween_ = create_tween(this);
    tween_->set_parallel(true);
    for (auto [target, property, value] : {std::tuple<Object*, const char*, Variant>{p, "position", panel_position},
                                           {p, "scale", panel_scale}})
        tween_->tween_property(target, property, value, ani_duration)
            .set_trans(Tween::TRANS_QUART)
            .set_ease(Tween::EASE_IN_OUT);
    // Only the alpha is animated, so a tint on the button survives.
    for (auto [property, value] : {std::pair<const char*, Variant>{"position", position},
                                   {"size", size},
                                   {"modulate:a", alpha}})
        tween_->tween_property(this, property, value, ani_duration)
            .set_trans(Tween::TRANS_BOUNCE)
            .set_ease(Tween::EASE_IN_OUT);
    // The eases end a rounding error off: land on the values themselves.
    const ObjectID panel_id = p->get_instance_id();
    // chain() holds the callback back until the parallel tweens are done. The panel is looked up
    // by id because it may be freed in the meantime, which a captured pointer would not show.
    tween_->chain().tween_callback(Callable(
        [this, panel_id, panel_position, panel_scale, position, size, alpha](const Array&) {
            if (auto* target = dynamic_cast<Control*>(ObjectDB::get_instance(panel_id))) {
                target->set_position(panel_position);
                target->set_scale(panel_scale);
            }
            set_position(position);
            set_size(size);
            Color c = get_modulate();
            c.a = alpha;
            set_modulate(c);
        },
        this));
}

void ToggleShrinkButton::bind_members(ClassBinder& b) {
    b.property("target_shrink_scale", &ToggleShrinkButton::target_shrink_scale);
    b.property("ani_duration", &ToggleShrinkButton::ani_duration);
    b.property("target_lb_offset", &ToggleShrinkButton::target_lb_offset);
    b.method("minimize_panel", &ToggleShrinkButton::minimize_panel);
    b.method("maximize_panel", &ToggleShrinkButton::maximize_panel);
}
