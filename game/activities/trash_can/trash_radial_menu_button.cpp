/*
 * Builds one button per menu action and runs the opening and closing of the ring around this
 * anchor. Showing and hiding both go through animate, which raises a flag that blocks further
 * toggles until the finish callback lowers it. The container is hidden only in that callback, so
 * the closing movement stays visible. A button press and the auto-hide timer are the two ways the
 * ring closes without a toggle.
 */
#include "game/activities/trash_can/trash_radial_menu_button.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/scene_tree.h"
#include "game/interface/screen_overlay.h"
#include "game/simulation/services/logger.h"

REGISTER_CLASS(TrashRadialMenuButton);

TrashRadialMenuButton::TrashRadialMenuButton() {
    radius = 88.0;
    speed = 0.22;
    // Only an anchor: the trash can's own area opens the ring.
    set_flat(true);
    set_mouse_filter(MOUSE_FILTER_IGNORE);
    set_focus_mode(FOCUS_NONE);
}

void TrashRadialMenuButton::_ready() {
    if (auto* tmpl = get_node_as<Control>(NodePath(String(BUTTONS_NAME) + "/" + TEMPLATE_NAME))) tmpl->hide();
    // Held by reference before the deferred overlay setup, so later calls need not find the
    // container by its path under this node.
    buttons_ = WeakRef<Control>(get_node_as<Control>(NodePath(BUTTONS_NAME)));
    auto* timer = create_child<Timer>("AutoHideTimer");
    timer->set_one_shot(true);
    timer->set_ignore_time_scale(true);
    // Read once, when the node becomes ready. A delay of 0 becomes 0.1 seconds.
    timer->set_wait_time(std::max(auto_hide_delay, AUTO_HIDE_DELAY_MIN));
    timer->connect("timeout", Callable(this, "_on_auto_hide"));
    timer_ = WeakRef<Timer>(timer);
    build_buttons();
    if (Control* b = buttons()) b->hide();
    set_process(false);
    // The current scene is still starting its children: the overlay is added a moment later.
    call_deferred("_setup_overlay");
}

void TrashRadialMenuButton::setup_overlay() {
    move_into_overlay({OVERLAY_LAYER_NAME, OVERLAY_LAYER_INDEX, OVERLAY_ROOT_NAME});
}

std::vector<Button*> TrashRadialMenuButton::action_buttons() const {
    std::vector<Button*> out;
    if (Control* b = buttons())
        for (Node* c : b->get_children())
            if (c->get_name() != TEMPLATE_NAME)
                if (auto* button = dynamic_cast<Button*>(c)) out.push_back(button);
    return out;
}

void TrashRadialMenuButton::build_buttons() {
    Control* b = buttons();
    if (!b) return;
    auto* tmpl = b->get_node_as<Button>(NodePath(TEMPLATE_NAME));
    // Iterates over a copy, because freeing a child changes the container's own list. The template
    // is spared, as the new buttons take their style from it.
    for (Node* c : std::vector<Node*>(b->get_children()))
        if (c != tmpl) c->free();
    for (const Variant& entry : menu_actions) {
        const String action = entry.to_string();
        auto* button = new Button(action);
        button->set_name(format("%sButton", action));
        if (tmpl) {
            button->set_theme_type_variation(tmpl->get_theme_type_variation());
            button->set_clip_text(true);
            button->set_focus_mode(tmpl->get_focus_mode());
        }
        button->set_size(b->get_size());
        // The pivot is the middle of the button, so any scaling keeps it centred on its spot.
        button->set_pivot_offset(b->get_size() / 2);
        button->set_position({0, 0});
        button->set_scale(MIN_BUTTON_SCALE);
        button->show();
        // The action text is bound to the signal, so one handler serves every button.
        button->connect("pressed", Callable(this, "_on_action_pressed").bind(Array{action}));
        b->add_child(button);
    }
}

Vector2 TrashRadialMenuButton::open_position(size_t index, size_t count) const {
    return screen_overlay::ring_offset(index, count, radius);
}

void TrashRadialMenuButton::place_buttons() {
    if (is_inside_tree()) screen_overlay::centre_on(buttons(), this);
}

void TrashRadialMenuButton::toggle_menu() {
    if (_is_animating) return;
    if (active)
        hide_menu();
    else
        show_menu();
}

void TrashRadialMenuButton::show_menu() {
    // An empty list also covers a missing container, which is why buttons() is used below without
    // a null check.
    if (_is_animating || action_buttons().empty()) return;
    buttons()->show();
    active = true;
    set_process(true);
    emit("menu_toggled", true);
    // The delay counts from the start of the opening, so the animation time is part of it.
    if (Timer* t = timer_.get()) t->start();
    place_buttons();
    animate(true);
}

void TrashRadialMenuButton::hide_menu() {
    if (_is_animating) return;
    Control* b = buttons();
    // A ring that is already closed and hidden returns here, so no second menu_toggled(false) is
    // sent.
    if (!active && !(b && b->is_visible())) return;
    if (Timer* t = timer_.get()) t->stop();
    active = false;
    set_process(false);
    emit("menu_toggled", false);
    animate(false);
}

void TrashRadialMenuButton::animate(bool opening) {
    _is_animating = true;
    const std::vector<Button*> list = action_buttons();
    animate_ring(std::vector<Control*>(list.begin(), list.end()), MIN_BUTTON_SCALE, opening);
}

void TrashRadialMenuButton::on_animation_finished(bool opening) {
    _is_animating = false;
    if (!opening)
        if (Control* b = buttons()) b->hide();
}

void TrashRadialMenuButton::on_action_pressed(const String& action) {
    // Reported before closing, so the action still goes out when hide_menu returns early during an
    // animation.
    emit("action_selected", action);
    hide_menu();
}

void TrashRadialMenuButton::bind_members(ClassBinder& b) {
    b.property("auto_hide_delay", &TrashRadialMenuButton::auto_hide_delay);
    b.property("menu_actions", &TrashRadialMenuButton::menu_actions);
    b.property("_is_animating", &TrashRadialMenuButton::_is_animating, PROPERTY_NONE);
    b.method("toggle_menu", &TrashRadialMenuButton::toggle_menu);
    b.method("show_menu", &TrashRadialMenuButton::show_menu);
    b.method("_setup_overlay", &TrashRadialMenuButton::setup_overlay);
    b.method("_on_action_pressed", &TrashRadialMenuButton::on_action_pressed);
    b.signal("action_selected").signal("menu_toggled");
}
