/*
 * Moves bodies by trial: a step is taken, deepest_contact measures the overlap with other bodies,
 * and the body is pushed back out. move_and_slide repeats move_and_collide with the motion that
 * remains and records the contacts in collisions_ and on_floor_, which hold until its next call.
 * Positions are read and written in global coordinates.
 */
#include "engine/scene/physics_body_2d.h"

#include <cmath>

#include "engine/scene/scene_tree.h"

REGISTER_CLASS(PhysicsBody2D);
REGISTER_CLASS(StaticBody2D);
REGISTER_CLASS(CharacterBody2D);

namespace {

// Moves are cut into steps no longer than this, so a fast body cannot pass through a thin wall.
constexpr double MAX_STEP = 4.0;
// Pushes out this much further than the overlap, so the next step starts free.
constexpr double SKIN = 1e-4;

}  // namespace

bool PhysicsBody2D::deepest_contact(Vector2& push, ObjectID& collider) const {
    std::vector<WorldShape> mine = get_world_shapes();
    if (mine.empty()) return false;
    Rect2 my_bounds = mine.front().bounds();
    for (const WorldShape& a : mine) my_bounds = my_bounds.merge(a.bounds());
    // Starting at zero with a strict comparison means that shapes touching without depth do not
    // block. Push and collider are then left unwritten.
    double best = 0.0;
    for (CollisionObject2D* other : get_all_in_tree()) {
        // Collision objects that are not bodies never block a move.
        if (other == this || !dynamic_cast<PhysicsBody2D*>(other) || !sees(*other)) continue;
        const std::vector<WorldShape> theirs = other->get_world_shapes();
        bool near = false;
        for (const WorldShape& b : theirs) near = near || my_bounds.intersects(b.bounds());
        if (!near) continue;
        for (const WorldShape& b : theirs)
            for (const WorldShape& a : mine) {
                Vector2 mtv;
                if (!a.bounds().intersects(b.bounds()) || !shapes_overlap(a, b, &mtv)) continue;
                if (mtv.length() > best) {
                    best = mtv.length();
                    push = mtv;
                    collider = other->get_instance_id();
                }
            }
    }
    return best > 0.0;
}

bool PhysicsBody2D::move_and_collide(Vector2 motion, SlideCollision* collision) {
    // A motion of 10 gives three steps of 3.33. Zero motion still gives one step, which avoids a
    // division by zero and pushes the body out of an overlap it already has.
    int steps = std::max(1, int(std::ceil(motion.length() / MAX_STEP)));
    Vector2 step = motion / double(steps);
    for (int i = 0; i < steps; ++i) {
        set_global_position(get_global_position() + step);
        Vector2 push;
        ObjectID hit = 0;
        if (!deepest_contact(push, hit)) continue;
        // Resolve the overlap fully (a few bodies may overlap at a corner).
        Vector2 normal = push.normalized();
        // Each round may overwrite push, so normal was taken beforehand to keep the first
        // contact's direction.
        for (int k = 0; k < 4; ++k) {
            set_global_position(get_global_position() + push + push.normalized() * SKIN);
            if (!deepest_contact(push, hit)) break;
        }
        if (collision) *collision = {hit, normal};
        return true;
    }
    return false;
}

bool CharacterBody2D::move_and_slide(double delta) {
    if (delta < 0.0) {
        SceneTree* tree = get_tree();
        delta = tree ? tree->get_physics_delta() : 1.0 / SceneTree::PHYSICS_TICKS_PER_SECOND;
    }
    const bool was_on_floor = on_floor_;
    on_floor_ = false;
    collisions_.clear();
    Vector2 motion = velocity * delta;
    for (int i = 0; i < max_slides && motion.length_squared() > 1e-12; ++i) {
        Vector2 before = get_global_position();
        SlideCollision c;
        if (!move_and_collide(motion, &c)) break;
        collisions_.push_back(c);
        if (is_floor(c.normal)) on_floor_ = true;
        // What is left of the motion, without its part into the surface.
        Vector2 done = get_global_position() - before;
        Vector2 rest = motion - done;
        // With normal (0, -1) and rest (3, 2) the dot product is -2, so rest becomes (3, 0). The
        // min leaves a rest that already points away from the surface as it is.
        rest -= c.normal * std::min(0.0, rest.dot(c.normal));
        if (velocity.dot(c.normal) < 0.0) velocity -= c.normal * velocity.dot(c.normal);
        // Stops when the slide would turn back against the motion, as it can in a tight corner.
        if (rest.dot(motion) <= 0.0) break;
        motion = rest;
    }
    // Keeps standing: without this a resting body would leave the floor every other frame.
    if (!on_floor_ && was_on_floor && velocity.dot(up_direction) <= 0.0) {
        // Probes one unit down and goes back if no floor is there, so walking off an edge does not
        // shift the body. This contact is not added to collisions_, so the call can return false
        // while on_floor_ is true.
        Vector2 before = get_global_position();
        SlideCollision c;
        if (move_and_collide(-up_direction.normalized(), &c) && is_floor(c.normal))
            on_floor_ = true;
        else
            set_global_position(before);
    }
    return !collisions_.empty();
}

bool CharacterBody2D::is_floor(const Vector2& normal) const {
    // The small margin keeps a slope of exactly floor_max_angle as floor despite rounding.
    return normal.normalized().dot(up_direction.normalized()) >= std::cos(floor_max_angle) - 1e-9;
}

SlideCollision CharacterBody2D::get_slide_collision(int i) const {
    return i >= 0 && i < int(collisions_.size()) ? collisions_[size_t(i)] : SlideCollision{};
}

void CharacterBody2D::bind_members(ClassBinder& b) {
    b.property("velocity", &CharacterBody2D::velocity, PROPERTY_NONE);
    b.property("max_slides", &CharacterBody2D::max_slides);
    b.method_v("move_and_slide", [](Object* o, const Array& args) {
        return Variant(static_cast<CharacterBody2D*>(o)->move_and_slide(args.empty() ? -1.0 : args.get(0).to_float()));
    });
    b.method("is_on_wall", &CharacterBody2D::is_on_wall);
    b.method("is_on_floor", &CharacterBody2D::is_on_floor);
    b.method("get_slide_collision_count", &CharacterBody2D::get_slide_collision_count);
}
