/*
 * Leads the parent body to a target through one navigation region or a chain of linked ones.
 * Setting a target snaps it to the nearest region point and marks the path dirty. The next call of
 * get_next_path_position builds the path from where the body then stands, and later calls drop the
 * points it has passed. A path is rebuilt only after the target is set again, not when regions,
 * layers or the body's course change.
 */
#include "engine/scene/navigation_agent_2d.h"

#include <algorithm>
#include <limits>

#include "engine/scene/navigation_region_2d.h"
#include "engine/scene/node_2d.h"

REGISTER_CLASS(NavigationAgent2D);

// Null when the parent is no Node2D, so each caller checks the result.
Node2D* NavigationAgent2D::body() const { return dynamic_cast<Node2D*>(get_parent()); }

Vector2 NavigationAgent2D::closest_point(uint32_t layers, Vector2 point, NavigationRegion2D** region) {
    double best = std::numeric_limits<double>::infinity();
    Vector2 out = point;
    if (region) *region = nullptr;
    for (NavigationRegion2D* r : NavigationRegion2D::get_regions_on_layers(layers)) {
        Vector2 p = r->get_closest_point(point);
        double d = (p - point).length_squared();
        // The strict comparison lets the earlier region in the list win a tie, for instance when a
        // point lies where two regions overlap.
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
    // Snapped with the layers and regions of this moment; build_path later uses final_ as it
    // stands.
    final_ = closest_point(navigation_layers, target);
    has_target_ = true;
    path_dirty_ = true;
}

namespace {

// The links to pass from start to end: the regions joined one to the next and the point of each
// link, fewest links first (then the shortest way through the link points). Empty when end
// cannot be reached.
struct Leg {
    NavigationRegion2D* region;
    // Where the region is left, which is also where the next one is entered.
    Vector2 exit;
};

// The end region gets no leg of its own: a way A, B, C gives A with the A-B link and B with the
// B-C link, and build_path adds the stretch inside C.
std::vector<Leg> legs_between(const std::vector<NavigationRegion2D*>& regions, NavigationRegion2D* start,
                              NavigationRegion2D* end, Vector2 from) {
    const size_t n = regions.size();
    auto index = [&](NavigationRegion2D* r) { return size_t(std::find(regions.begin(), regions.end(), r) - regions.begin()); };
    const size_t s = index(start), e = index(end);
    if (s == n || e == n) return {};
    std::vector<std::vector<std::pair<size_t, Vector2>>> links(n);
    for (size_t i = 0; i < n; ++i)
        for (size_t j = i + 1; j < n; ++j)
            if (Vector2 at; NavigationRegion2D::find_link(*regions[i], *regions[j], at)) {
                links[i].push_back({j, at});
                links[j].push_back({i, at});
            }
    // Dijkstra over (links, distance) with the link points as the way.
    using Cost = std::pair<int, double>;
    // The pair compares links first, so 2 links over 900 units beat 3 links over 100. The int
    // maximum marks a region not reached yet.
    std::vector<Cost> cost(n, {std::numeric_limits<int>::max(), 0.0});
    std::vector<size_t> prev(n, SIZE_MAX);
    // The point at which each region is entered, from which the distance to its onward links is
    // measured.
    std::vector<Vector2> arrive(n, from);
    std::vector<bool> done(n, false);
    cost[s] = {0, 0.0};
    for (;;) {
        size_t u = n;
        for (size_t i = 0; i < n; ++i)
            if (!done[i] && cost[i].first != std::numeric_limits<int>::max() && (u == n || cost[i] < cost[u])) u = i;
        if (u == n || u == e) break;
        done[u] = true;
        for (auto [v, at] : links[u]) {
            const Cost c{cost[u].first + 1, cost[u].second + arrive[u].distance_to(at)};
            if (!done[v] && c < cost[v]) {
                cost[v] = c;
                prev[v] = u;
                arrive[v] = at;
            }
        }
    }
    // Only a region reached over a link has a prev, so an unset one here means the end is cut off
    // from the start.
    if (prev[e] == SIZE_MAX) return {};
    std::vector<Leg> legs;
    // Walking back from the end, arrive[v] is the entry into v and therefore the exit of prev[v].
    // The start has no prev and stops the walk.
    for (size_t v = e; prev[v] != SIZE_MAX; v = prev[v]) legs.push_back({regions[prev[v]], arrive[v]});
    std::reverse(legs.begin(), legs.end());
    return legs;
}

}  // namespace

void NavigationAgent2D::build_path(Vector2 from) {
    path_.clear();
    NavigationRegion2D* start = nullptr;
    NavigationRegion2D* end = nullptr;
    closest_point(navigation_layers, from, &start);
    closest_point(navigation_layers, final_, &end);
    if (start && start == end) {
        path_ = start->get_simple_path(from, final_);
    } else if (start && end) {
        // Across joined regions: inside each one to its link with the next.
        Vector2 here = from;
        for (const Leg& leg : legs_between(NavigationRegion2D::get_regions_on_layers(navigation_layers), start, end, from)) {
            // Each region's path begins at the link where the previous one ended, so the repeated
            // point is skipped.
            for (const Vector2& p : leg.region->get_simple_path(here, leg.exit))
                if (path_.empty() || path_.back() != p) path_.push_back(p);
            here = leg.exit;
        }
        // Without legs the path is still empty; leaving it so selects the straight fallback below
        // and keeps back() off an empty vector.
        if (!path_.empty())
            for (const Vector2& p : end->get_simple_path(here, final_))
                if (path_.back() != p) path_.push_back(p);
    }
    // Regions that are not joined: the body heads straight for the final position.
    if (path_.empty()) path_ = {final_};
    path_dirty_ = false;
}

Vector2 NavigationAgent2D::get_next_path_position() {
    Node2D* b = body();
    Vector2 here = b ? b->get_global_position() : Vector2();
    if (!has_target_) return here;
    // Building waits until a point is asked for, so several target changes in between cost one
    // build.
    if (path_dirty_) build_path(here);
    while (path_.size() > 1 && here.distance_to(path_.front()) <= path_desired_distance) path_.erase(path_.begin());
    if (path_.empty()) return here;
    return path_.front();
}

bool NavigationAgent2D::is_target_reached() const {
    // Distance is measured to final_, not target_: for a target outside the regions, standing at
    // the nearest region point counts as reached.
    if (!has_target_) return true;
    Node2D* b = body();
    return b && b->get_global_position().distance_to(final_) <= target_desired_distance;
}

void NavigationAgent2D::bind_members(ClassBinder& b) {
    b.property("path_desired_distance", &NavigationAgent2D::path_desired_distance);
    b.property("target_desired_distance", &NavigationAgent2D::target_desired_distance);
    // Bound through the setter so that a write to the property also snaps the target and marks the
    // path dirty.
    b.property("target_position", &NavigationAgent2D::get_target_position, &NavigationAgent2D::set_target_position);
    b.method("get_final_position", &NavigationAgent2D::get_final_position);
    b.method("get_next_path_position", &NavigationAgent2D::get_next_path_position);
    b.method("is_target_reached", &NavigationAgent2D::is_target_reached);
}
