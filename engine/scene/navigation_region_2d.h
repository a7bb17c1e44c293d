// A walkable part of the world: one outline (a simple polygon, concave allowed) in the node's
// local frame. Characters ask it for a random point they can reach and for a path between two
// points that stays inside.
#pragma once

#include <array>
#include <vector>

#include "engine/scene/node_2d.h"

class NavigationRegion2D : public Node2D {
    OBJ_CLASS(NavigationRegion2D, Node2D)

public:
    // The outline in local coordinates, in order (either winding). Fewer than three points make
    // an empty region.
    const std::vector<Vector2>& get_outline() const { return outline_; }
    void set_outline(std::vector<Vector2> outline);
    // A disabled region offers no points and no paths.
    bool enabled = true;
    // The navigation layers it serves (bit n is layer n + 1); agents use regions on their layers.
    uint32_t navigation_layers = 1;

    // Every enabled, non-empty region in a tree on any of the layers, in the order they entered.
    static std::vector<NavigationRegion2D*> get_regions_on_layers(uint32_t layers);

    // The outline in world coordinates.
    std::vector<Vector2> get_global_outline() const;
    bool is_empty() const { return triangles_.empty(); }
    // Whether a world point lies inside (or on the edge of) the region.
    bool has_point(Vector2 global_point) const;
    // The point of the region nearest to a world point (the point itself when inside).
    Vector2 get_closest_point(Vector2 global_point) const;
    // A point drawn uniformly over the region's area, in world coordinates; the region's own
    // position when it is empty or disabled.
    Vector2 get_random_point() const;
    // A path in world coordinates from the point of the region nearest to from to the one
    // nearest to to: straight when the segment stays inside, else around the outline's
    // corners (shortest through its corners). Empty when the region is empty or disabled.
    std::vector<Vector2> get_simple_path(Vector2 from, Vector2 to) const;

    // Whether two regions are joined (their areas overlap or touch), with a point of both in
    // world coordinates: the middle of their common part.
    static bool find_link(const NavigationRegion2D& a, const NavigationRegion2D& b, Vector2& at);

    void _enter_tree() override;
    void _exit_tree() override;

    static void bind_members(ClassBinder& b);

private:
    // Local-frame helpers.
    bool inside_local(Vector2 p) const;
    bool segment_inside_local(Vector2 a, Vector2 b) const;
    Vector2 closest_local(Vector2 p) const;

    std::vector<Vector2> outline_;
    std::vector<std::array<Vector2, 3>> triangles_;  // ear-clipped outline
    std::vector<double> cumulative_area_;
};
