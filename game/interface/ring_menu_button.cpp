/*
 * Keeps a container of action buttons in a shared screen overlay and has it follow this button
 * while the ring is open. A subclass supplies the container in buttons_, moves it with
 * move_into_overlay and then runs animate_ring; active is only read here, so the subclass has to
 * keep it up to date.
 */
#include "game/interface/ring_menu_button.h"

#include "engine/scene/scene_tree.h"
#include "game/interface/screen_overlay.h"
#include "game/simulation/services/logger.h"

REGISTER_CLASS(RingMenuButton);

void RingMenuButton::on_auto_hide() {
    if (active) hide_menu();
}

void RingMenuButton::_exit_tree() {
    Control* box = buttons();
    // Once in the overlay, the container is no longer below this button and would outlive it, so
    // it is freed separately.
    if (box && !is_ancestor_of(box)) box->queue_free();
}

void RingMenuButton::_process(double) {
    if (active) place_buttons();
}

void RingMenuButton::move_into_overlay(const Overlay& overlay) {
    Control* box = buttons();
    if (!box || !is_inside_tree()) return;
    Control* root = screen_overlay::find_or_make_root(get_tree()->get_current_scene(), overlay.layer_name,
                                                      overlay.layer_index, overlay.root_name);
    if (!root) {
        Logger::error("%s 无法创建 OverlayRoot", String(get_class()));
        return;
    }
    // The old transform need not be kept, as place_buttons sets the position right after.
    if (box->get_parent() != root) box->reparent(root, false);
    box->set_mouse_filter(MOUSE_FILTER_IGNORE);
    place_buttons();
}

void RingMenuButton::animate_ring(const std::vector<Control*>& controls, Vector2 closed_scale, bool opening) {
    // Ends the running motion first, so that an opening and a closing never pull the same buttons
    // at once.
    if (tween_.is_valid()) tween_->kill();
    tween_ = screen_overlay::tween_ring(this, controls, radius, speed, closed_scale, opening,
                                        [this, opening] { on_animation_finished(opening); });
}

void RingMenuButton::bind_members(ClassBinder& b) {
    b.property("radius", &RingMenuButton::radius);
    b.property("speed", &RingMenuButton::speed);
    b.property("active", &RingMenuButton::active, PROPERTY_NONE);
    b.method("hide_menu", &RingMenuButton::hide_menu);
    b.method("_on_auto_hide", &RingMenuButton::on_auto_hide);
}
