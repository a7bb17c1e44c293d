// Bodies that occupy space and block one another: StaticBody2D stands still (walls, furniture),
// CharacterBody2D is moved by code and slides along what it hits. Areas notice both.
#pragma once

#include <vector>

#include "engine/scene/collision_object_2d.h"

class PhysicsBody2D : public CollisionObject2D {
    OBJ_CLASS(PhysicsBody2D, CollisionObject2D)
};

class StaticBody2D : public PhysicsBody2D {
    OBJ_CLASS(StaticBody2D, PhysicsBody2D)
};

// One contact of the last move: the body hit and the surface normal pointing back at the mover.
struct SlideCollision {
    ObjectID collider = 0;
    Vector2 normal;
};

class CharacterBody2D : public PhysicsBody2D {
    OBJ_CLASS(CharacterBody2D, PhysicsBody2D)

public:
    // World units per second, used by move_and_slide.
    Vector2 velocity;
    // Moves up to this many times per call, each time along what is left of the motion.
    int max_slides = 4;

    // Moves by velocity over one physics frame (or delta seconds when given); on contact the
    // body is pushed back out and keeps the part of its motion along the surface, and the
    // velocity loses the part into the surface. True when it touched anything.
    bool move_and_slide(double delta = -1.0);
    // Moves by motion; stops at the first contact (pushed back out) and reports it. True on
    // contact.
    bool move_and_collide(Vector2 motion, SlideCollision* collision = nullptr);

    int get_slide_collision_count() const { return int(collisions_.size()); }
    // The i-th contact of the last move_and_slide, or an empty one out of range.
    SlideCollision get_slide_collision(int i) const;
    bool is_on_wall() const { return !collisions_.empty(); }

    static void bind_members(ClassBinder& b);

private:
    // The deepest overlap with a blocking body at the current place; false when free.
    bool deepest_contact(Vector2& push, ObjectID& collider) const;

    std::vector<SlideCollision> collisions_;
};
