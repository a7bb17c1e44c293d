// Finds the way for its parent body over the navigation regions of the tree: give it a target, ask
// it every physics step for the next point of the path and whether the target is reached. The
// target is replaced by the nearest point the regions hold (the final position).
#pragma once

#include <vector>

#include "engine/scene/node.h"

class Node2D;
class NavigationRegion2D;

class NavigationAgent2D : public Node {
    OBJ_CLASS(NavigationAgent2D, Node)

public:
    // Regions on these layers are walked (bit n is layer n + 1).
    uint32_t navigation_layers = 1;
    // A path point counts as passed within this distance.
    double path_desired_distance = 4.0;
    // The target counts as reached within this distance of the final position.
    double target_desired_distance = 6.0;

    void set_target_position(Vector2 target);
    Vector2 get_target_position() const { return target_; }
    // The reachable point nearest to the target: the target itself when no region is on the
    // agent's layers.
    Vector2 get_final_position() const { return final_; }
    // The next point of the path from the parent towards the final position; the parent's own
    // position once it is there or without a target.
    Vector2 get_next_path_position();
    // Whether the parent is within target_desired_distance of the final position (true until a
    // target is set).
    bool is_target_reached() const;
    bool is_navigation_finished() const { return is_target_reached(); }
    // The remaining path, next point first.
    const std::vector<Vector2>& get_current_path() const { return path_; }

    // The nearest reachable point to a world point among the regions on the layers (the point
    // itself without regions), and the region it lies in (null without regions).
    static Vector2 closest_point(uint32_t layers, Vector2 point, NavigationRegion2D** region = nullptr);

    static void bind_members(ClassBinder& b);

private:
    Node2D* body() const;
    void build_path(Vector2 from);

    Vector2 target_, final_;
    bool has_target_ = false;
    bool path_dirty_ = false;
    std::vector<Vector2> path_;
};
