/*
 * Stores a node's placement as position, rotation and scale relative to its parent, and turns
 * global values into these on the way in. Global writes go through parent_global, whose inverse
 * brings a canvas value into the parent's frame. Only the local values are kept here, so a later
 * move of the parent carries the node along.
 */
#include "engine/scene/node_2d.h"

#include <cmath>

REGISTER_CLASS(Node2D);

void Node2D::bind_members(ClassBinder& b) {
    b.property("position", &Node2D::position_);
    b.property("rotation", &Node2D::rotation_);
    b.property("scale", &Node2D::scale_);
    b.property("y_sort_enabled", &Node2D::y_sort_enabled);
    b.property("rotation_degrees", &Node2D::get_rotation_degrees, &Node2D::set_rotation_degrees, PROPERTY_NONE);
    b.property("global_position", &Node2D::get_global_position, &Node2D::set_global_position, PROPERTY_NONE);
    b.property("global_rotation", &Node2D::get_global_rotation, &Node2D::set_global_rotation, PROPERTY_NONE);
    b.property("x", &Node2D::get_x, &Node2D::set_x, PROPERTY_NONE);
    b.property("y", &Node2D::get_y, &Node2D::set_y, PROPERTY_NONE);
    b.method("get_position", &Node2D::get_position);
    b.method("set_position", &Node2D::set_position);
    b.method("get_global_position", &Node2D::get_global_position);
    b.method("set_global_position", &Node2D::set_global_position);
    b.method("to_local", &Node2D::to_local);
    b.method("to_global", &Node2D::to_global);
}

double Node2D::get_rotation_degrees() const { return rotation_ * 180.0 / M_PI; }
void Node2D::set_rotation_degrees(double degrees) { rotation_ = degrees * M_PI / 180.0; }

void Node2D::set_transform(const Transform2D& t) {
    // Only these three parts are kept, so a skew in t is lost.
    position_ = t.get_origin();
    rotation_ = t.get_rotation();
    scale_ = t.get_scale();
}

Transform2D Node2D::parent_global() const {
    // Without a canvas-item parent the identity is used, which makes global and local values the
    // same.
    CanvasItem* p = get_parent_item();
    return p ? p->get_global_transform() : Transform2D();
}

void Node2D::set_global_position(Vector2 p) { position_ = parent_global().affine_inverse().xform(p); }

void Node2D::set_global_rotation(double radians) {
    CanvasItem* p = get_parent_item();
    // With the parent turned by 0.5, a target of 2.0 stores 1.5.
    rotation_ = radians - (p ? p->get_global_transform().get_rotation() : 0.0);
}

void Node2D::set_global_transform(const Transform2D& t) { set_transform(parent_global().affine_inverse() * t); }

void Node2D::reparent(Node* new_parent, bool keep_global_transform) {
    // Read before the move, since the ancestors differ afterwards. It is put back only if the base
    // call really made new_parent the parent.
    const Transform2D global = get_global_transform();
    Node::reparent(new_parent, keep_global_transform);
    if (keep_global_transform && new_parent && get_parent() == new_parent) set_global_transform(global);
}

void Node2D::look_at(Vector2 global_point) {
    Vector2 from = get_global_position();
    set_global_rotation((global_point - from).angle());
}

void Node2D::_copy_state_from(const Node& source) {
    CanvasItem::_copy_state_from(source);
    // The cast is unchecked: source must be a Node2D.
    const auto& s = static_cast<const Node2D&>(source);
    position_ = s.position_;
    rotation_ = s.rotation_;
    scale_ = s.scale_;
}
