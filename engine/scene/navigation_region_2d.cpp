/*
 * Holds walkable polygons and answers point, path and link queries on them. Regions list
 * themselves in a shared registry while in the tree, and get_regions_on_layers picks the usable
 * ones from it. set_outline cuts the polygon into triangles in the node's own frame, and the
 * queries convert global points to that frame and back. Moving the node therefore needs no new
 * triangles, but changing the outline must go through set_outline.
 */
#include "engine/scene/navigation_region_2d.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <queue>

#include "engine/core/random.h"
#include "engine/core/weak_ref.h"

REGISTER_CLASS(NavigationRegion2D);

namespace {
std::vector<WeakRef<NavigationRegion2D>>& region_registry() {
    static std::vector<WeakRef<NavigationRegion2D>> r;
    return r;
}
}  // namespace

// Entries whose region is gone are dropped first. The rest are filtered on each call, so a change
// to enabled or the layers takes effect at the next query. The result follows the order in which
// the regions entered the registry.
std::vector<NavigationRegion2D*> NavigationRegion2D::get_regions_on_layers(uint32_t layers) {
    auto& reg = region_registry();
    reg.erase(std::remove_if(reg.begin(), reg.end(), [](const WeakRef<NavigationRegion2D>& w) { return !w.get(); }),
              reg.end());
    std::vector<NavigationRegion2D*> out;
    for (const auto& w : reg)
        if (NavigationRegion2D* r = w.get();
            r && r->is_inside_tree() && r->enabled && !r->is_empty() && (r->navigation_layers & layers) != 0)
            out.push_back(r);
    return out;
}

void NavigationRegion2D::_enter_tree() {
    Node2D::_enter_tree();
    auto& reg = region_registry();
    for (const auto& w : reg)
        if (w.get() == this) return;
    reg.push_back(WeakRef<NavigationRegion2D>(this));
}

void NavigationRegion2D::_exit_tree() {
    Node2D::_exit_tree();
    auto& reg = region_registry();
    reg.erase(std::remove_if(reg.begin(), reg.end(),
                             [this](const WeakRef<NavigationRegion2D>& w) { return w.get() == this; }),
              reg.end());
}

namespace {

// Compared with cross products, which are twice a triangle's area, so it is a tolerance on area
// and not on distance.
constexpr double EPS = 1e-7;

// Twice the signed area of o, a, b: (0,0), (1,0), (0,1) gives 1, and swapping the last two gives
// -1.
double cross(Vector2 o, Vector2 a, Vector2 b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); }

double signed_area(const std::vector<Vector2>& pts) {
    double a = 0.0;
    for (size_t i = 0; i < pts.size(); ++i) {
        const Vector2 &p = pts[i], &q = pts[(i + 1) % pts.size()];
        a += p.x * q.y - q.x * p.y;
    }
    return a * 0.5;
}

// Needs a, b, c in the positive order that triangulate produces. Points on an edge count as
// inside.
bool in_triangle(Vector2 p, Vector2 a, Vector2 b, Vector2 c) {
    return cross(a, b, p) >= -EPS && cross(b, c, p) >= -EPS && cross(c, a, p) >= -EPS;
}

// Ear clipping of a counter-clockwise simple polygon (in the y-down frame: positive area).
std::vector<std::array<Vector2, 3>> triangulate(std::vector<Vector2> pts) {
    std::vector<std::array<Vector2, 3>> out;
    if (pts.size() < 3) return out;
    // pts is a copy, so the caller's outline keeps its own order.
    if (signed_area(pts) < 0) std::reverse(pts.begin(), pts.end());
    // Indices of the corners still left; clipping an ear removes its tip from here while pts stays
    // unchanged.
    std::vector<size_t> idx(pts.size());
    for (size_t i = 0; i < idx.size(); ++i) idx[i] = i;
    size_t guard = idx.size() * idx.size() + 8;
    while (idx.size() > 3 && guard-- > 0) {
        bool clipped = false;
        for (size_t i = 0; i < idx.size(); ++i) {
            Vector2 a = pts[idx[(i + idx.size() - 1) % idx.size()]], b = pts[idx[i]],
                    c = pts[idx[(i + 1) % idx.size()]];
            if (cross(a, b, c) <= EPS) continue;  // reflex or flat corner
            bool ear = true;
            for (size_t j : idx) {
                Vector2 p = pts[j];
                // Compared by position, so another corner at the same place as a, b or c does not
                // block the ear.
                if (p == a || p == b || p == c) continue;
                if (in_triangle(p, a, b, c)) {
                    ear = false;
                    break;
                }
            }
            if (!ear) continue;
            out.push_back({a, b, c});
            idx.erase(idx.begin() + long(i));
            clipped = true;
            // The neighbours of the removed corner have changed, so the search starts over.
            break;
        }
        if (!clipped) break;  // not a simple polygon: keep what was found
    }
    if (idx.size() == 3 && cross(pts[idx[0]], pts[idx[1]], pts[idx[2]]) > EPS)
        out.push_back({pts[idx[0]], pts[idx[1]], pts[idx[2]]});
    return out;
}

Vector2 closest_on_segment(Vector2 p, Vector2 a, Vector2 b) {
    Vector2 ab = b - a;
    double len2 = ab.length_squared();
    // An edge of zero length would divide by zero, so its start is taken. Otherwise t is held on
    // the segment: for p (12,3) and an edge from (0,0) to (10,0), 1.2 becomes 1 and the result is
    // (10,0).
    double t = len2 > 0 ? std::clamp((p - a).dot(ab) / len2, 0.0, 1.0) : 0.0;
    return a + ab * t;
}

// Proper crossing of two segments (shared end points and touching do not count).
bool segments_cross(Vector2 a, Vector2 b, Vector2 c, Vector2 d) {
    // d1 and d2 tell on which side of the line c-d the points a and b lie, d3 and d4 the same for
    // c and d against a-b. Both pairs must have opposite signs.
    double d1 = cross(c, d, a), d2 = cross(c, d, b), d3 = cross(a, b, c), d4 = cross(a, b, d);
    return ((d1 > EPS && d2 < -EPS) || (d1 < -EPS && d2 > EPS)) && ((d3 > EPS && d4 < -EPS) || (d3 < -EPS && d4 > EPS));
}

}  // namespace

void NavigationRegion2D::set_outline(std::vector<Vector2> outline) {
    outline_ = std::move(outline);
    triangles_ = triangulate(outline_);
    cumulative_area_.clear();
    double total = 0.0;
    for (const auto& t : triangles_) {
        total += std::abs(cross(t[0], t[1], t[2])) * 0.5;
        // Running totals for get_random_point: areas 2, 3, 5 are stored as 2, 5, 10, so the list
        // always rises and its last entry is the whole area.
        cumulative_area_.push_back(total);
    }
}

std::vector<Vector2> NavigationRegion2D::get_global_outline() const {
    std::vector<Vector2> out;
    Transform2D t = get_global_transform();
    for (const Vector2& p : outline_) out.push_back(t.xform(p));
    return out;
}

bool NavigationRegion2D::inside_local(Vector2 p) const {
    for (const auto& t : triangles_)
        if (in_triangle(p, t[0], t[1], t[2])) return true;
    return false;
}

bool NavigationRegion2D::segment_inside_local(Vector2 a, Vector2 b) const {
    size_t n = outline_.size();
    // Only proper crossings reject the segment, so it may start or end at a corner or run along an
    // edge, as paths around corners do.
    for (size_t i = 0; i < n; ++i)
        if (segments_cross(a, b, outline_[i], outline_[(i + 1) % n])) return false;
    // No edge is crossed: the segment is inside when its middle is (it may run along an edge).
    return inside_local((a + b) * 0.5);
}

Vector2 NavigationRegion2D::closest_local(Vector2 p) const {
    // A point inside is its own nearest point; outside, the nearest one must lie on the outline,
    // so only the edges are searched.
    if (inside_local(p) || outline_.empty()) return p;
    Vector2 best = outline_.front();
    size_t n = outline_.size();
    for (size_t i = 0; i < n; ++i) {
        Vector2 q = closest_on_segment(p, outline_[i], outline_[(i + 1) % n]);
        if (q.distance_to(p) < best.distance_to(p)) best = q;
    }
    return best;
}

bool NavigationRegion2D::has_point(Vector2 global_point) const {
    // Ignores enabled, as get_closest_point does; disabled regions are left out by
    // get_regions_on_layers.
    return !is_empty() && inside_local(to_local(global_point));
}

Vector2 NavigationRegion2D::get_closest_point(Vector2 global_point) const {
    if (is_empty()) return global_point;
    return to_global(closest_local(to_local(global_point)));
}

Vector2 NavigationRegion2D::get_random_point() const {
    if (!enabled || is_empty()) return get_global_position();
    double f = Random::randf() * cumulative_area_.back();
    // Picks a triangle in proportion to its area: with totals 2, 5, 10 and f at 6, the first total
    // not below f is 10, the third triangle.
    size_t i = size_t(std::lower_bound(cumulative_area_.begin(), cumulative_area_.end(), f) - cumulative_area_.begin());
    const auto& t = triangles_[std::min(i, triangles_.size() - 1)];
    double u = Random::randf(), v = Random::randf();
    // u and v span a parallelogram; its far half is folded back into the triangle, so 0.8 and 0.6
    // become 0.2 and 0.4. Without the fold points could fall outside.
    if (u + v > 1.0) {
        u = 1.0 - u;
        v = 1.0 - v;
    }
    return to_global(t[0] + (t[1] - t[0]) * u + (t[2] - t[0]) * v);
}

std::vector<Vector2> NavigationRegion2D::get_simple_path(Vector2 from, Vector2 to) const {
    if (!enabled || is_empty()) return {};
    // Ends outside the region are moved to its nearest point, so the path may start and end
    // elsewhere than from and to.
    Vector2 a = closest_local(to_local(from)), b = closest_local(to_local(to));
    std::vector<Vector2> local;
    if (segment_inside_local(a, b)) {
        local = {a, b};
    } else {
        // Shortest way over the visibility graph of the two ends and the outline's corners.
        std::vector<Vector2> nodes = {a, b};
        // Node 0 is the start, node 1 the goal and the outline's corners follow from 2; the search
        // below relies on these indices.
        nodes.insert(nodes.end(), outline_.begin(), outline_.end());
        size_t n = nodes.size();
        std::vector<double> dist(n, std::numeric_limits<double>::infinity());
        std::vector<size_t> prev(n, SIZE_MAX);
        using Item = std::pair<double, size_t>;
        std::priority_queue<Item, std::vector<Item>, std::greater<>> open;
        dist[0] = 0.0;
        open.push({0.0, 0});
        while (!open.empty()) {
            auto [d, u] = open.top();
            open.pop();
            // A shorter way pushes a new entry without removing the old one, so outdated entries
            // are skipped here.
            if (d > dist[u]) continue;
            // The nearest open node comes off first, so the goal's distance is final once it is
            // taken.
            if (u == 1) break;
            for (size_t v = 0; v < n; ++v) {
                if (v == u || nodes[u] == nodes[v]) continue;
                if (!segment_inside_local(nodes[u], nodes[v])) continue;
                double nd = d + nodes[u].distance_to(nodes[v]);
                if (nd < dist[v]) {
                    dist[v] = nd;
                    prev[v] = u;
                    open.push({nd, v});
                }
            }
        }
        if (prev[1] == SIZE_MAX) {
            local = {a, b};  // unreachable through the graph (degenerate outline): go straight
        } else {
            // prev[0] is never set, since no way back to the start is shorter than 0, and that
            // ends the walk.
            for (size_t v = 1; v != SIZE_MAX; v = prev[v]) local.push_back(nodes[v]);
            std::reverse(local.begin(), local.end());
        }
    }
    std::vector<Vector2> out;
    for (const Vector2& p : local) out.push_back(to_global(p));
    return out;
}

// Edges that merely touch can link too, as has_point accepts boundary points: squares spanning x 0
// to 10 and 10 to 20, both y 0 to 10, give (10,0) and (10,10) from each side and the link (10,5).
bool NavigationRegion2D::find_link(const NavigationRegion2D& a, const NavigationRegion2D& b, Vector2& at) {
    if (a.is_empty() || b.is_empty()) return false;
    // The corners of the common part: corners of each inside the other and edge crossings.
    const std::vector<Vector2> pa = a.get_global_outline(), pb = b.get_global_outline();
    std::vector<Vector2> corners;
    for (const Vector2& p : pa)
        if (b.has_point(p)) corners.push_back(p);
    for (const Vector2& p : pb)
        if (a.has_point(p)) corners.push_back(p);
    for (size_t i = 0; i < pa.size(); ++i)
        for (size_t j = 0; j < pb.size(); ++j) {
            const Vector2 p = pa[i], q = pa[(i + 1) % pa.size()], r = pb[j], s = pb[(j + 1) % pb.size()];
            if (!segments_cross(p, q, r, s)) continue;
            // The two cross products have opposite signs after a proper crossing, so the divisor
            // is not zero. Values 3 and -1 give t = 0.75, three quarters of the way from p to q.
            const double t = cross(r, s, p) / (cross(r, s, p) - cross(r, s, q));
            corners.push_back(p + (q - p) * t);
        }
    if (corners.empty()) return false;
    Vector2 middle;
    for (const Vector2& c : corners) middle += c;
    middle = middle / double(corners.size());
    // A concave common part may have its middle outside: its corner nearest the middle does.
    if (a.has_point(middle) && b.has_point(middle)) {
        at = middle;
        return true;
    }
    at = *std::min_element(corners.begin(), corners.end(), [&](Vector2 x, Vector2 y) {
        return x.distance_to(middle) < y.distance_to(middle);
    });
    return true;
}

void NavigationRegion2D::bind_members(ClassBinder& b) {
    b.property("enabled", &NavigationRegion2D::enabled);
    b.method("get_random_point", &NavigationRegion2D::get_random_point);
    b.method("get_closest_point", &NavigationRegion2D::get_closest_point);
    b.method("has_point", &NavigationRegion2D::has_point);
    // Writing the property runs set_outline, which rebuilds the triangles and area totals along
    // with the outline.
    b.property("outline", &NavigationRegion2D::get_outline, &NavigationRegion2D::set_outline);
    b.method("get_simple_path", &NavigationRegion2D::get_simple_path);
}
