/*
 * Works out what an item inherits from the nodes above it: visibility, tint, draw order and
 * transform. Nothing inherited is cached; each query climbs the parents again, so a change higher
 * up shows at once. Transforms go from local to canvas to screen, and the mouse queries run that
 * path backwards.
 */
#include "engine/scene/canvas_item.h"

#include <algorithm>

#include "engine/input/input.h"
#include "engine/scene/camera_2d.h"
#include "engine/scene/canvas_layer.h"

REGISTER_CLASS(CanvasItem);

void CanvasItem::bind_members(ClassBinder& b) {
    // Visibility and z_index are bound through their setters so that a write by name still
    // notifies or clamps.
    b.property("visible", &CanvasItem::is_visible, &CanvasItem::set_visible, PROPERTY_NONE);
    b.property("modulate", &CanvasItem::modulate_);
    b.property("self_modulate", &CanvasItem::self_modulate_);
    b.property("z_index", &CanvasItem::get_z_index, &CanvasItem::set_z_index, PROPERTY_NONE);
    b.property("light_mask", &CanvasItem::light_mask);
    b.property("z_as_relative", &CanvasItem::z_as_relative_);
    b.property("cached_layer", &CanvasItem::cached_layer_);
    b.method("show", &CanvasItem::show);
    b.method("hide", &CanvasItem::hide);
    b.method("is_visible", &CanvasItem::is_visible);
    b.method("set_visible", &CanvasItem::set_visible);
    b.method("is_visible_in_tree", &CanvasItem::is_visible_in_tree);
    b.method("queue_redraw", &CanvasItem::queue_redraw);
    b.method("get_global_mouse_position", &CanvasItem::get_global_mouse_position);
    b.signal("draw");
    b.signal("visibility_changed");
    b.signal("hidden");
}

// The new state is stored before the hook and signals run, so listeners read the new value.
// Setting the same value again notifies nobody.
void CanvasItem::set_visible(bool visible) {
    if (visible_ == visible) return;
    visible_ = visible;
    queue_redraw();
    _visibility_changed();
    emit_signal("visibility_changed");
    if (!visible) emit_signal("hidden");
}

// Plain nodes on the way are passed over, unlike in get_parent_item, where they end the chain. The
// first canvas layer decides by its own flag, so nothing above it counts.
bool CanvasItem::is_visible_in_tree() const {
    if (!is_inside_tree()) return false;
    const Node* n = this;
    while (n) {
        if (auto* ci = dynamic_cast<const CanvasItem*>(n)) {
            if (!ci->visible_) return false;
        } else if (auto* layer = dynamic_cast<const CanvasLayer*>(n)) {
            return layer->is_visible();
        }
        n = n->get_parent();
    }
    return true;
}

Color CanvasItem::get_global_modulate() const {
    Color c = modulate_;
    for (CanvasItem* p = get_parent_item(); p; p = p->get_parent_item()) c = c * p->modulate_;
    return c;
}

void CanvasItem::set_z_index(int z) { z_index_ = std::clamp(z, Z_MIN, Z_MAX); }

// The recursion clamps at every level, not just at the end: a parent at 4000 and a child at 200
// give 4096, and a grandchild at -200 then gets 3896, not 4000.
int CanvasItem::get_effective_z_index() const {
    int z = z_index_;
    if (z_as_relative_)
        if (CanvasItem* p = get_parent_item()) z += p->get_effective_z_index();
    return std::clamp(z, Z_MIN, Z_MAX);
}

CanvasItem* CanvasItem::get_parent_item() const { return dynamic_cast<CanvasItem*>(get_parent()); }

Transform2D CanvasItem::get_global_transform() const {
    Transform2D t = get_transform();
    if (top_level_) return t;
    for (CanvasItem* p = get_parent_item(); p; p = p->get_parent_item()) {
        // Parents multiply from the left, so the item's own transform applies first: x 10 under a
        // parent at 100 with scale 2 lands at 120. A top-level ancestor is still included, but
        // ends the climb because its transform is already in canvas coordinates.
        t = p->get_transform() * t;
        if (p->top_level_) break;
    }
    return t;
}

CanvasLayer* CanvasItem::get_canvas_layer_node() const {
    for (Node* n = get_parent(); n; n = n->get_parent())
        if (auto* layer = dynamic_cast<CanvasLayer*>(n)) return layer;
    return nullptr;
}

Transform2D CanvasItem::get_canvas_transform() const {
    if (CanvasLayer* layer = get_canvas_layer_node()) return layer->get_final_transform();
    return Camera2D::get_canvas_transform_for_world();
}

Transform2D CanvasItem::get_global_transform_with_canvas() const {
    return get_canvas_transform() * get_global_transform();
}

Vector2 CanvasItem::get_global_mouse_position() const {
    return get_canvas_transform().affine_inverse().xform(Input::get().get_mouse_position());
}

Vector2 CanvasItem::get_local_mouse_position() const {
    return get_global_transform_with_canvas().affine_inverse().xform(Input::get().get_mouse_position());
}

Rect2 CanvasItem::get_viewport_rect() const { return Rect2(0, 0, Renderer::LOGICAL_WIDTH, Renderer::LOGICAL_HEIGHT); }

// The source must be a CanvasItem, since the cast is unchecked. Fields are written directly, so no
// visibility hook or signal fires, and the redraw flag is not copied.
void CanvasItem::_copy_state_from(const Node& source) {
    Node::_copy_state_from(source);
    const auto& s = static_cast<const CanvasItem&>(source);
    visible_ = s.visible_;
    modulate_ = s.modulate_;
    self_modulate_ = s.self_modulate_;
    z_index_ = s.z_index_;
    z_as_relative_ = s.z_as_relative_;
    top_level_ = s.top_level_;
    cached_layer_ = s.cached_layer_;
    light_mask = s.light_mask;
}
