// A region of the world that notices bodies and other areas entering and leaving it: signals
// body_entered / body_exited (body) and area_entered / area_exited (area). It sees objects on
// the layers of its collision_mask; other areas see it while it is monitorable. Overlaps are
// checked once per physics frame.
#pragma once

#include <vector>

#include "engine/scene/collision_object_2d.h"

class PhysicsBody2D;

class Area2D : public CollisionObject2D {
    OBJ_CLASS(Area2D, CollisionObject2D)

public:
    // Whether this area reports what enters it.
    bool monitoring = true;
    // Whether other areas notice this one.
    bool monitorable = true;

    // What overlaps the area as of the last check.
    std::vector<PhysicsBody2D*> get_overlapping_bodies() const;
    std::vector<Area2D*> get_overlapping_areas() const;
    bool overlaps_body(const Node* body) const;
    bool overlaps_area(const Node* area) const;
    bool has_overlapping_bodies() const { return !get_overlapping_bodies().empty(); }

    // Compares what overlaps now with the last check and emits the enter and leave signals
    // (leaving first). Objects that left the tree count as gone; freed ones leave silently.
    void update_overlaps();

    void _physics_process(double delta) override;
    void _exit_tree() override;

    static void bind_members(ClassBinder& b);

private:
    std::vector<ObjectID> bodies_;
    std::vector<ObjectID> areas_;
};
