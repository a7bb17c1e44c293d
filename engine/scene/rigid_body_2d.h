// A body that physics moves: gravity (scaled per body) pulls it, its velocities carry it, and it
// stops against blocking bodies, losing the part of its velocity that points into them. A frozen
// body stays where it is. With contact_monitor on it reports the bodies it touches
// (body_entered / body_exited (body)), at most max_contacts_reported at a time.
#pragma once

#include <vector>

#include "engine/scene/physics_body_2d.h"

class RigidBody2D : public PhysicsBody2D {
    OBJ_CLASS(RigidBody2D, PhysicsBody2D)

public:
    // The world's default gravity in pixels per second squared, pointing down (+y).
    static inline double default_gravity = 980.0;

    double gravity_scale = 1.0;
    // Pixels per second and radians per second.
    Vector2 linear_velocity;
    double angular_velocity = 0.0;
    // The body keeps its rotation whatever spins it.
    bool lock_rotation = false;
    // A frozen body neither falls nor moves nor reports contacts.
    bool freeze = false;
    bool contact_monitor = false;
    int max_contacts_reported = 0;

    // The bodies touched during the last physics step (only with contact_monitor on).
    std::vector<PhysicsBody2D*> get_colliding_bodies() const;

    // One physics step of delta seconds: gravity, motion, contacts.
    void step(double delta);

    void _physics_process(double delta) override { step(delta); }
    void _exit_tree() override;

    static void bind_members(ClassBinder& b);

private:
    // How close another body must be to count as touching.
    static constexpr double CONTACT_MARGIN = 0.01;

    // Whether other lies within CONTACT_MARGIN of this body's shapes.
    bool touches(const CollisionObject2D& other) const;
    void report_contacts(const std::vector<ObjectID>& touched);

    std::vector<ObjectID> contacts_;
};
