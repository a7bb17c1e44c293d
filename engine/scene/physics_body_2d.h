// Bodies that occupy space and block one another: StaticBody2D stands still (walls, furniture),
// CharacterBody2D is moved by code and slides along what it hits, RigidBody2D (rigid_body_2d.h)
// is moved by gravity and its velocity. Areas notice all of them.
#pragma once

#include <vector>

#include "engine/scene/collision_object_2d.h"

// One contact of a move: the body hit and the surface normal pointing back at the mover.
struct SlideCollision {
    ObjectID collider = 0;
    Vector2 normal;
};

class PhysicsBody2D : public CollisionObject2D {
    OBJ_CLASS(PhysicsBody2D, CollisionObject2D)

public:
    // Moves by motion in short steps; stops at the first blocking body it meets (pushed back
    // out) and reports it. True on contact.
    bool move_and_collide(Vector2 motion, SlideCollision* collision = nullptr);

protected:
    // The deepest overlap with a blocking body at the current place; false when free.
    bool deepest_contact(Vector2& push, ObjectID& collider) const;
};

class StaticBody2D : public PhysicsBody2D {
    OBJ_CLASS(StaticBody2D, PhysicsBody2D)
};

class CharacterBody2D : public PhysicsBody2D {
    OBJ_CLASS(CharacterBody2D, PhysicsBody2D)

public:
    // World units per second, used by move_and_slide.
    Vector2 velocity;
    // Moves up to this many times per call, each time along what is left of the motion.
    int max_slides = 4;
    // Which way is up: a contact whose normal lies within floor_max_angle of it is floor.
    Vector2 up_direction{0, -1};
    double floor_max_angle = 0.785398;  // 45 degrees

    // Moves by velocity over one physics frame (or delta seconds when given); on contact the
    // body is pushed back out and keeps the part of its motion along the surface, and the
    // velocity loses the part into the surface. True when it touched anything.
    bool move_and_slide(double delta = -1.0);

    int get_slide_collision_count() const { return int(collisions_.size()); }
    // The i-th contact of the last move_and_slide, or an empty one out of range.
    SlideCollision get_slide_collision(int i) const;
    bool is_on_wall() const { return !collisions_.empty(); }
    // Whether the last move_and_slide ended standing on floor. A body that stood on floor and
    // does not move up stays on it while the floor is within a pixel below.
    bool is_on_floor() const { return on_floor_; }

    static void bind_members(ClassBinder& b);

private:
    bool is_floor(const Vector2& normal) const;

    std::vector<SlideCollision> collisions_;
    bool on_floor_ = false;
};
