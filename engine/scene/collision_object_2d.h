// The base of everything that occupies space in the 2D world: bodies that block movement and
// areas that notice what enters them. Its shapes are its CollisionShape2D children. It sits on
// the layers of collision_layer and sees objects on the layers of collision_mask (bit n is
// layer n + 1). Objects inside a SubViewport meet only objects of the same viewport.
// A pickable object hears the pointer over its shapes: _input_event for presses, releases and
// moves no node or control took, and mouse_entered / mouse_exited as the mouse comes and goes.
// Only the topmost pickable object under the pointer (highest z, then last entered) hears it.
#pragma once

#include <vector>

#include "engine/input/input_event.h"
#include "engine/scene/node_2d.h"
#include "engine/scene/shape_2d.h"

class CollisionObject2D : public Node2D {
    OBJ_CLASS(CollisionObject2D, Node2D)

public:
    uint32_t collision_layer = 1;
    uint32_t collision_mask = 1;
    bool input_pickable = false;

    // Layer numbers count from 1.
    bool get_collision_layer_value(int layer) const;
    void set_collision_layer_value(int layer, bool on);
    bool get_collision_mask_value(int layer) const;
    void set_collision_mask_value(int layer, bool on);
    // Whether this object looks at objects on other's layers.
    bool sees(const CollisionObject2D& other) const {
        return (collision_mask & other.collision_layer) != 0 && world_ == other.world_;
    }

    // The enabled shapes of the direct CollisionShape2D children, in world coordinates.
    std::vector<WorldShape> get_world_shapes() const;
    // Whether any shape of this object overlaps any shape of other.
    bool overlaps(const CollisionObject2D& other) const;

    // Every collision object in a tree, in the order they entered it.
    static std::vector<CollisionObject2D*> get_all_in_tree();

    // Whether a screen point lies on one of the object's shapes.
    bool has_screen_point(Vector2 screen_point) const;
    // The topmost pickable object under a screen point, or null.
    static CollisionObject2D* pick_at(Vector2 screen_point);
    // A pointer event (press, release, move, drag) over one of its shapes; shape_idx counts the
    // shapes of get_world_shapes.
    virtual void _input_event(const InputEvent& event, int shape_idx) {
        (void)event;
        (void)shape_idx;
    }
    // Engine use: the picking handler of the input router.
    static void pick_input(const InputEvent& event);

    void _enter_tree() override;
    void _exit_tree() override;

    static void bind_members(ClassBinder& b);

private:
    ObjectID world_ = 0;  // the SubViewport it lies in, 0 for the main world
};
