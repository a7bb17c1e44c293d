/*
 * Advances a rigid body by one physics step and works out which bodies it touches. step applies
 * gravity and rotation, then slides along what it hits while collecting collider ids. With
 * contact_monitor on, touches adds the bodies merely rested against, and report_contacts compares
 * the ids with contacts_ from the last report and signals the differences.
 */
#include "engine/scene/rigid_body_2d.h"

#include <algorithm>

REGISTER_CLASS(RigidBody2D);

std::vector<PhysicsBody2D*> RigidBody2D::get_colliding_bodies() const {
    std::vector<PhysicsBody2D*> out;
    for (ObjectID id : contacts_)
        if (auto* b = dynamic_cast<PhysicsBody2D*>(ObjectDB::get_instance(id))) out.push_back(b);
    return out;
}

void RigidBody2D::step(double delta) {
    if (freeze || !is_inside_tree()) return;
    linear_velocity.y += default_gravity * gravity_scale * delta;
    if (!lock_rotation) rotate(angular_velocity * delta);
    std::vector<ObjectID> touched;
    Vector2 motion = linear_velocity * delta;
    // A few slides, as a character body does, so a body can come to rest on a slope or floor.
    for (int i = 0; i < 4 && motion.length_squared() > 1e-12; ++i) {
        Vector2 before = get_global_position();
        SlideCollision c;
        if (!move_and_collide(motion, &c)) break;
        if (std::find(touched.begin(), touched.end(), c.collider) == touched.end()) touched.push_back(c.collider);
        Vector2 rest = motion - (get_global_position() - before);
        // Drops only the part of the remaining motion that points into the surface. With rest (6,
        // 6) and a floor normal of (0, -1) the dot product is -6, so rest becomes (6, 0); motion
        // leading away stays whole.
        rest -= c.normal * std::min(0.0, rest.dot(c.normal));
        if (linear_velocity.dot(c.normal) < 0.0) linear_velocity -= c.normal * linear_velocity.dot(c.normal);
        if (rest.dot(motion) <= 0.0) break;
        motion = rest;
    }
    if (!contact_monitor) return;
    // Bodies it rests against count as touched too, not only those it ran into this step.
    for (CollisionObject2D* other : get_all_in_tree()) {
        if (other == this || !dynamic_cast<PhysicsBody2D*>(other) || !sees(*other)) continue;
        if (std::find(touched.begin(), touched.end(), other->get_instance_id()) != touched.end()) continue;
        if (touches(*other)) touched.push_back(other->get_instance_id());
    }
    report_contacts(touched);
}

// Shifts a copy of each shape by the margin in four directions and looks for an overlap, since a
// body resting flush against another need not overlap it. The bounds test spares distant shapes
// the exact one.
bool RigidBody2D::touches(const CollisionObject2D& other) const {
    const std::vector<WorldShape> theirs = other.get_world_shapes();
    for (WorldShape mine : get_world_shapes()) {
        for (Vector2 nudge : {Vector2(CONTACT_MARGIN, 0), Vector2(-CONTACT_MARGIN, 0), Vector2(0, CONTACT_MARGIN),
                              Vector2(0, -CONTACT_MARGIN)}) {
            WorldShape moved = mine;
            moved.center += nudge;
            for (Vector2& p : moved.points) p += nudge;
            for (const WorldShape& b : theirs)
                if (moved.bounds().intersects(b.bounds()) && shapes_overlap(moved, b)) return true;
        }
    }
    return false;
}

void RigidBody2D::report_contacts(const std::vector<ObjectID>& touched) {
    std::vector<ObjectID> now = touched;
    // Bodies run into come first in the list, so the limit cuts those merely rested against before
    // them; zero or less reports nothing.
    if (int(now.size()) > std::max(0, max_contacts_reported)) now.resize(size_t(std::max(0, max_contacts_reported)));
    std::vector<ObjectID> before = contacts_;
    // Stored before any signal goes out, so a handler calling get_colliding_bodies gets the new
    // list. The loops below read only local copies.
    contacts_ = now;
    // Signals may free this body or the others: look everything up again.
    WeakRef<RigidBody2D> self(this);
    for (ObjectID id : before) {
        if (!self.get()) return;
        if (std::find(now.begin(), now.end(), id) != now.end()) continue;
        if (Object* o = ObjectDB::get_instance(id)) emit("body_exited", o);
    }
    for (ObjectID id : now) {
        if (!self.get()) return;
        if (std::find(before.begin(), before.end(), id) != before.end()) continue;
        if (Object* o = ObjectDB::get_instance(id)) emit("body_entered", o);
    }
}

void RigidBody2D::_exit_tree() {
    // Cleared without body_exited; bodies touched after re-entering the tree count as newly
    // entered.
    contacts_.clear();
    PhysicsBody2D::_exit_tree();
}

void RigidBody2D::bind_members(ClassBinder& b) {
    b.property("gravity_scale", &RigidBody2D::gravity_scale);
    b.property("linear_velocity", &RigidBody2D::linear_velocity, PROPERTY_NONE);
    b.property("angular_velocity", &RigidBody2D::angular_velocity, PROPERTY_NONE);
    b.property("lock_rotation", &RigidBody2D::lock_rotation);
    b.property("freeze", &RigidBody2D::freeze);
    b.property("contact_monitor", &RigidBody2D::contact_monitor);
    b.property("max_contacts_reported", &RigidBody2D::max_contacts_reported);
    b.signal("body_entered").signal("body_exited");
}
