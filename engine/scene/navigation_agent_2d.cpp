#include "engine/scene/navigation_agent_2d.h"

#include <limits>

#include "engine/scene/navigation_region_2d.h"
#include "engine/scene/node_2d.h"

REGISTER_CLASS(NavigationAgent2D);

Node2D* NavigationAgent2D::body() const { return dynamic_cast<Node2D*>(get_parent()); }

Vector2 NavigationAgent2D::closest_point(uint32_t layers, Vector2 point, NavigationRegion2D** region) {
    double best = std::numeric_limits<double>::infinity();
    Vector2 out = point;
    if (region) *region = nullptr;
    for (NavigationRegion2D* r : NavigationRegion2D::get_regions_on_layers(layers)) {
        Vector2 p = r->get_closest_point(point);
        double d = (p - point).length_squared();
        if (d < best) {
            best = d;
            out = p;
            if (region) *region = r;
        }
    }
    return out;
}

void NavigationAgent2D::set_target_position(Vector2 target) {
    target_ = target;
    final_ = closest_point(navigation_layers, target);
    has_target_ = true;
    path_dirty_ = true;
}

void NavigationAgent2D::build_path(Vector2 from) {
    path_.clear();
    NavigationRegion2D* start = nullptr;
    NavigationRegion2D* end = nullptr;
    closest_point(navigation_layers, from, &start);
    closest_point(navigation_layers, final_, &end);
    if (start && start == end) path_ = start->get_simple_path(from, final_);
    // Separate regions are not linked: the body heads straight for the final position.
    if (path_.empty()) path_ = {final_};
    path_dirty_ = false;
}

Vector2 NavigationAgent2D::get_next_path_position() {
    Node2D* b = body();
    Vector2 here = b ? b->get_global_position() : Vector2();
    if (!has_target_) return here;
    if (path_dirty_) build_path(here);
    while (path_.size() > 1 && here.distance_to(path_.front()) <= path_desired_distance) path_.erase(path_.begin());
    if (path_.empty()) return here;
    return path_.front();
}

bool NavigationAgent2D::is_target_reached() const {
    if (!has_target_) return true;
    Node2D* b = body();
    return b && b->get_global_position().distance_to(final_) <= target_desired_distance;
}

void NavigationAgent2D::bind_members(ClassBinder& b) {
    b.property("path_desired_distance", &NavigationAgent2D::path_desired_distance);
    b.property("target_desired_distance", &NavigationAgent2D::target_desired_distance);
    b.property("target_position", &NavigationAgent2D::get_target_position, &NavigationAgent2D::set_target_position);
    b.method("get_final_position", &NavigationAgent2D::get_final_position);
    b.method("get_next_path_position", &NavigationAgent2D::get_next_path_position);
    b.method("is_target_reached", &NavigationAgent2D::is_target_reached);
}
