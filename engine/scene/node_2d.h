// A thing placed in the 2D world: position, rotation (radians) and scale relative to its parent,
// and the global transform through its canvas-item ancestors.
#pragma once

#include "engine/scene/canvas_item.h"

class Node2D : public CanvasItem {
    OBJ_CLASS(Node2D, CanvasItem)

public:
    Vector2 get_position() const { return position_; }
    void set_position(Vector2 p) { position_ = p; }
    double get_x() const { return position_.x; }
    void set_x(double x) { position_.x = x; }
    double get_y() const { return position_.y; }
    void set_y(double y) { position_.y = y; }
    double get_rotation() const { return rotation_; }
    void set_rotation(double radians) { rotation_ = radians; }
    double get_rotation_degrees() const;
    void set_rotation_degrees(double degrees);
    Vector2 get_scale() const { return scale_; }
    void set_scale(Vector2 s) { scale_ = s; }

    Transform2D get_transform() const override { return Transform2D::make(position_, rotation_, scale_); }
    // Sets position, rotation and scale from a transform.
    void set_transform(const Transform2D& t);

    Vector2 get_global_position() const { return get_global_transform().get_origin(); }
    void set_global_position(Vector2 p);
    double get_global_rotation() const { return get_global_transform().get_rotation(); }
    void set_global_rotation(double radians);
    Vector2 get_global_scale() const { return get_global_transform().get_scale(); }
    void set_global_transform(const Transform2D& t);
    void reparent(Node* new_parent, bool keep_global_transform = true) override;

    // Moves by an offset in the parent's frame.
    void translate(Vector2 offset) { position_ += offset; }
    void rotate(double radians) { rotation_ += radians; }
    // Points the +x axis at a global point.
    void look_at(Vector2 global_point);
    // Between this node's local frame and canvas (global) coordinates.
    Vector2 to_local(Vector2 global_point) const { return get_global_transform().affine_inverse().xform(global_point); }
    Vector2 to_global(Vector2 local_point) const { return get_global_transform().xform(local_point); }

    // Children are drawn in order of their vertical position (lower on screen in front), ties in
    // tree order: a layer of figures seen in depth.
    bool y_sort_enabled = false;

    static void bind_members(ClassBinder& b);

protected:
    void _copy_state_from(const Node& source) override;

private:
    Transform2D parent_global() const;

    Vector2 position_;
    double rotation_ = 0.0;
    Vector2 scale_{1, 1};
};
