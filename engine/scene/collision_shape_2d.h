// Gives its parent body or area a shape, placed by this node's own transform.
#pragma once

#include "engine/scene/node_2d.h"
#include "engine/scene/shape_2d.h"

class CollisionShape2D : public Node2D {
    OBJ_CLASS(CollisionShape2D, Node2D)

public:
    CollisionShape2D() = default;
    explicit CollisionShape2D(const Ref<Shape2D>& shape) : shape(shape) {}

    Ref<Shape2D> shape;
    // A disabled shape touches nothing.
    bool disabled = false;

    // The shape in world coordinates; false when disabled or without a shape.
    bool place(WorldShape& out) const;

    static void bind_members(ClassBinder& b);
};
