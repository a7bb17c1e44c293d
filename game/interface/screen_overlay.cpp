/*
 * Supplies the overlay, placement and motion shared by the ring menus. find_or_make_root gives the
 * control that holds a ring's container, centre_on lays that container over its anchor, and
 * tween_ring moves the buttons inside it to the places worked out by ring_offset.
 */
#include "game/interface/screen_overlay.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/canvas_layer.h"

namespace screen_overlay {

Control* find_or_make_root(Node* scene, const String& layer_name, int layer_index, const String& root_name) {
    if (!scene) return nullptr;
    auto* layer = dynamic_cast<CanvasLayer*>(scene->get_node_or_null(NodePath(layer_name)));
    if (!layer) {
        layer = scene->create_child<CanvasLayer>(layer_name);
        // Set only on creation: a later call with another index gets the existing layer unchanged.
        layer->set_layer(layer_index);
    }
    auto* root = layer->get_node_as<Control>(NodePath(root_name));
    if (!root) {
        root = layer->create_child<Control>(root_name);
        root->set_anchors_and_offsets_preset(Control::PRESET_FULL_RECT);
        // A full-screen control would otherwise catch the clicks meant for what lies beneath it.
        root->set_mouse_filter(Control::MOUSE_FILTER_IGNORE);
    }
    return root;
}

void centre_on(Control* container, const Control* anchor) {
    if (!container || !anchor || !anchor->is_inside_tree()) return;
    // The anchor's centre is first taken to screen coordinates, then back through the inverse of
    // the container's own layer transform, since the two may be drawn on different canvases.
    const Vector2 centre = anchor->get_global_transform_with_canvas().xform(anchor->get_size() / 2);
    Vector2 at = centre;
    if (CanvasLayer* layer = container->get_canvas_layer_node()) at = layer->get_final_transform().affine_inverse().xform(centre);
    container->set_scale({1, 1});
    container->set_global_position(at - container->get_size() / 2);
}

// The quarter turn back puts index 0 at the top, as y grows downwards. With 4 buttons and radius
// 120, index 0 gives (0, -120) and index 1 gives (120, 0).
Vector2 ring_offset(size_t index, size_t count, double radius) {
    const double spacing = 2 * M_PI / double(std::max<size_t>(count, 1));
    return Vector2(radius, 0).rotated(double(index) * spacing - M_PI / 2);
}

Ref<Tween> tween_ring(Node* owner, const std::vector<Control*>& buttons, double radius, double speed,
                      Vector2 closed_scale, bool opening, std::function<void()> done) {
    Ref<Tween> tween = create_tween(owner);
    tween->set_ignore_time_scale(true);
    tween->set_parallel(true);
    for (size_t i = 0; i < buttons.size(); ++i) {
        Control* button = buttons[i];
        // Only an opening resets the buttons; a closing starts from wherever they are, so an
        // interrupted opening turns back without a jump.
        if (opening) {
            button->set_position({0, 0});
            button->set_scale(closed_scale);
        }
        tween->tween_property(button, "position", opening ? ring_offset(i, buttons.size(), radius) : Vector2(), speed)
            .set_trans(Tween::TRANS_BACK)
            .set_ease(opening ? Tween::EASE_OUT : Tween::EASE_IN);
        tween->tween_property(button, "scale", opening ? Vector2(1, 1) : closed_scale, speed);
    }
    // chain makes the callback wait for the parallel steps above instead of running beside them.
    tween->chain().tween_callback(Callable([done = std::move(done)](const Array&) { done(); }, owner));
    return tween;
}

}  // namespace screen_overlay
