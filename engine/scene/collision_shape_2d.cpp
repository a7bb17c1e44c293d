/*
 * Places the node's shape in the world by its global transform; out stays untouched when place
 * returns false.
 */
#include "engine/scene/collision_shape_2d.h"

REGISTER_CLASS(CollisionShape2D);

bool CollisionShape2D::place(WorldShape& out) const {
    if (disabled || !shape) return false;
    out = shape->place(get_global_transform());
    return true;
}

void CollisionShape2D::bind_members(ClassBinder& b) {
    b.property("shape", &CollisionShape2D::shape, PROPERTY_NONE);
    b.property("disabled", &CollisionShape2D::disabled);
}
