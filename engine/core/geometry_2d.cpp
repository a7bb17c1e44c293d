/*
 * Turns pixel masks into outlines, clips polygons and cuts them into triangles, keeping no state
 * between calls. Tracing labels a region by flood fill first, because the border walk reads those
 * labels to know where the region ends. Clipping cuts a list of pieces by one edge line of the
 * convex polygon after another, each piece carrying a sort key from its cuts. The sign of
 * signed_area2 settles the winding for clipping and triangulation.
 */
#include "engine/core/geometry_2d.h"

#include <algorithm>
#include <cmath>

namespace Geometry2D {

namespace {

// Boundary walk of one region: moves along cell edges with the region on the right (y down),
// turning right where the region ends and left where it continues round a corner.
Polygon2D_Points trace_region(const std::vector<int>& label, int width, int height, int id, int sx, int sy) {
    auto solid = [&](int x, int y) {
        return x >= 0 && y >= 0 && x < width && y < height && label[size_t(y) * size_t(width) + size_t(x)] == id;
    };
    // Directions right, down, left, up; the right-hand side of each is the next one.
    static const int DX[4] = {1, 0, -1, 0};
    static const int DY[4] = {0, 1, 0, -1};
    Polygon2D_Points out;
    // (sx, sy) must be the region's first cell in scan order, so the first step right has the
    // region below it. No other cell of the region touches that corner, so the walk returns to it
    // once, heading up, and turns right into start_dir.
    int x = sx, y = sy, dir = 0;
    const int start_dir = 0;
    out.emplace_back(x, y);
    do {
        x += DX[dir];
        y += DY[dir];
        // The two cells ahead of vertex (x, y), on the right and on the left of dir.
        const int r = (dir + 1) % 4;
        // Half steps land on cell centres, and floor makes -0.5 the outside index -1, not 0. At
        // vertex (2, 3) heading right, the centres (2.5, 3.5) and (2.5, 2.5) give cells (2, 3) and
        // (2, 2).
        const double ax = x + 0.5 * (DX[dir] + DX[r]), ay = y + 0.5 * (DY[dir] + DY[r]);
        const double bx = x + 0.5 * (DX[dir] - DX[r]), by = y + 0.5 * (DY[dir] - DY[r]);
        const bool ahead_right = solid(int(std::floor(ax)), int(std::floor(ay)));
        const bool ahead_left = solid(int(std::floor(bx)), int(std::floor(by)));
        int next = dir;
        // The right cell is asked first: where two cells of the region meet at a corner, the walk
        // turns right and does not cross to the other cell.
        if (!ahead_right) next = r;
        else if (ahead_left) next = (dir + 3) % 4;
        if (next != dir && !(x == sx && y == sy)) out.emplace_back(x, y);
        dir = next;
    } while (!(x == sx && y == sy && dir == start_dir));
    return out;
}

// Height of p over the endless line through a and b. With a = (0, 0), b = (2, 0), p = (1, 1) it is
// |2 * 1 - 0 * 1| / 2 = 1. Equal a and b give no line, hence the plain distance.
double point_line_distance(Vector2 p, Vector2 a, Vector2 b) {
    const Vector2 ab = b - a;
    const double len = ab.length();
    if (len == 0) return p.distance_to(a);
    return std::abs(ab.x * (p.y - a.y) - ab.y * (p.x - a.x)) / len;
}

// Marks the points between first and last that must stay; the caller marks the two ends. The
// farthest point stays if it is more than eps off the line and splits the run in two; otherwise
// the whole run between the ends goes.
void rdp(const Polygon2D_Points& pts, size_t first, size_t last, double eps, std::vector<bool>& keep) {
    if (last <= first + 1) return;
    double best = -1;
    size_t index = first;
    for (size_t i = first + 1; i < last; ++i) {
        const double d = point_line_distance(pts[i], pts[first], pts[last]);
        if (d > best) {
            best = d;
            index = i;
        }
    }
    if (best > eps) {
        keep[index] = true;
        rdp(pts, first, index, eps, keep);
        rdp(pts, index, last, eps, keep);
    }
}

// One part of a clip: its points and where the walks met it first (outer clip first).
struct Piece {
    Polygon2D_Points points;
    // Lowest inside index at each cut that changed the piece. Two pieces parted by a cut differ in
    // that entry, since they share no point, so an uncut piece may pass on without a new entry.
    std::vector<size_t> first_met;
};

// Cuts a simple polygon by the half-plane dot(p - origin, normal) >= 0.
std::vector<Piece> clip_half_plane(const Piece& subject, Vector2 origin, Vector2 normal) {
    const Polygon2D_Points& p = subject.points;
    const size_t n = p.size();
    std::vector<double> d(n);
    bool any_in = false, any_out = false;
    for (size_t i = 0; i < n; ++i) {
        d[i] = (p[i] - origin).dot(normal);
        (d[i] >= 0 ? any_in : any_out) = true;
    }
    if (!any_out) return {subject};
    if (!any_in) return {};
    const Vector2 along(-normal.y, normal.x);
    struct Crossing {
        double t;
        int chain;
        bool entry;
    };
    // Inside runs of the outline, each from an entry crossing to an exit crossing; walked from
    // an outside point so that none is split.
    struct Chain {
        Polygon2D_Points points;
        size_t lowest_index;
        int exit = -1;
    };
    std::vector<Crossing> crossings;
    std::vector<Chain> chains;
    // Ends because some point is outside. Starting there means an entry opens a chain before the
    // first inside point, so chains.back() exists in the loop.
    size_t start = 0;
    while (d[start] >= 0) ++start;
    for (size_t k = 0; k < n; ++k) {
        const size_t i = (start + k) % n, j = (i + 1) % n;
        if (d[i] >= 0) {
            chains.back().points.push_back(p[i]);
            chains.back().lowest_index = std::min(chains.back().lowest_index, i);
        }
        if ((d[i] >= 0) == (d[j] >= 0)) continue;
        // The signs differ, so the divisor is not zero: from -1 to 3 the crossing lies at -1 / -4
        // = 0.25 of the edge. A corner on the line gives 0 or 1 and so a copy of itself, merged
        // further down.
        const double s = d[i] / (d[i] - d[j]);
        const Vector2 at = p[i] + (p[j] - p[i]) * s;
        const bool entry = d[i] < 0;
        if (entry) chains.push_back(Chain{{}, n, -1});
        crossings.push_back({at.dot(along), int(chains.size()) - 1, entry});
        chains.back().points.push_back(at);
        if (!entry) chains.back().exit = int(crossings.size()) - 1;
    }
    // Along the line the inside spans pair up the sorted crossings: each exit joins the entry it
    // shares a span with, and the part goes on with that entry's run.
    std::vector<int> order(crossings.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = int(i);
    std::sort(order.begin(), order.end(), [&](int a, int b) { return crossings[size_t(a)].t < crossings[size_t(b)].t; });
    std::vector<int> partner(crossings.size(), -1);
    // Take a U cut across both arms, with crossings at 0, 1, 4 and 5: 0 pairs with 1 and 4 with 5.
    // If the tips are inside, each arm becomes its own part; if the bottom is, its two chains join
    // into one.
    for (size_t k = 0; k + 1 < order.size(); k += 2) {
        partner[size_t(order[k])] = order[k + 1];
        partner[size_t(order[k + 1])] = order[k];
    }
    std::vector<Piece> out;
    std::vector<bool> used(chains.size(), false);
    for (size_t c0 = 0; c0 < chains.size(); ++c0) {
        if (used[c0]) continue;
        Polygon2D_Points points;
        size_t lowest = n;
        for (int c = int(c0); c >= 0 && !used[size_t(c)];) {
            used[size_t(c)] = true;
            const Chain& chain = chains[size_t(c)];
            lowest = std::min(lowest, chain.lowest_index);
            points.insert(points.end(), chain.points.begin(), chain.points.end());
            const int next_entry = chain.exit >= 0 ? partner[size_t(chain.exit)] : -1;
            c = next_entry >= 0 && crossings[size_t(next_entry)].entry ? crossings[size_t(next_entry)].chain : -1;
        }
        // Consecutive equal points (a corner on the line) collapse.
        Polygon2D_Points clean;
        for (const Vector2& q : points)
            if (clean.empty() || clean.back().distance_to(q) > 1e-9) clean.push_back(q);
        while (clean.size() > 1 && clean.front().distance_to(clean.back()) <= 1e-9) clean.pop_back();
        // A corner that merely touches the line yields entry, corner and exit at one place, which
        // collapse to one point; such parts and slivers are dropped.
        if (clean.size() < 3 || std::abs(signed_area2(clean)) <= 1e-9) continue;
        Piece piece{std::move(clean), subject.first_met};
        piece.first_met.push_back(lowest);
        out.push_back(std::move(piece));
    }
    return out;
}

// Either winding works: outside means left of one side and right of another. Zero counts as
// neither, so edges and corners are inside.
bool point_in_triangle(Vector2 p, Vector2 a, Vector2 b, Vector2 c) {
    auto cross = [](Vector2 o, Vector2 u, Vector2 v) { return (u.x - o.x) * (v.y - o.y) - (u.y - o.y) * (v.x - o.x); };
    const double d1 = cross(a, b, p), d2 = cross(b, c, p), d3 = cross(c, a, p);
    const bool neg = d1 < 0 || d2 < 0 || d3 < 0, pos = d1 > 0 || d2 > 0 || d3 > 0;
    return !(neg && pos);
}

}  // namespace

std::vector<Polygon2D_Points> trace_outlines(const std::vector<uint8_t>& mask, int width, int height) {
    std::vector<Polygon2D_Points> out;
    if (width <= 0 || height <= 0 || mask.size() < size_t(width) * size_t(height)) return out;
    std::vector<int> label(size_t(width) * size_t(height), 0);
    std::vector<int> stack;
    int next_id = 0;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const size_t at = size_t(y) * size_t(width) + size_t(x);
            if (!mask[at] || label[at]) continue;
            const int id = ++next_id;
            label[at] = id;
            stack.assign(1, int(at));
            while (!stack.empty()) {
                const int cell = stack.back();
                stack.pop_back();
                const int cx = cell % width, cy = cell / width;
                const int nx[4] = {cx + 1, cx - 1, cx, cx}, ny[4] = {cy, cy, cy + 1, cy - 1};
                for (int k = 0; k < 4; ++k) {
                    if (nx[k] < 0 || ny[k] < 0 || nx[k] >= width || ny[k] >= height) continue;
                    const size_t nat = size_t(ny[k]) * size_t(width) + size_t(nx[k]);
                    if (mask[nat] && !label[nat]) {
                        // Labelled when pushed, not when popped, so a cell with several solid
                        // neighbours is stacked once.
                        label[nat] = id;
                        stack.push_back(int(nat));
                    }
                }
            }
            out.push_back(trace_region(label, width, height, id, x, y));
        }
    return out;
}

Polygon2D_Points simplify_closed(const Polygon2D_Points& outline, double epsilon) {
    const size_t n = outline.size();
    if (n < 3) return outline;
    // Split at the point farthest from the first, simplify both halves.
    size_t far = 0;
    double best = -1;
    for (size_t i = 1; i < n; ++i)
        if (double dist = outline[i].distance_to(outline[0]); dist > best) {
            best = dist;
            far = i;
        }
    // The repeated first point makes the closing edge part of the second half; the copy loop
    // leaves it out again.
    Polygon2D_Points ring(outline);
    ring.push_back(outline[0]);
    std::vector<bool> keep(ring.size(), false);
    // These points stay whatever epsilon is. A single cell at the origin splits at (1, 1); its
    // other corners lie 0.71 from that diagonal, so epsilon 1 leaves two points and
    // opaque_to_polygons drops the outline.
    keep[0] = keep[far] = keep[ring.size() - 1] = true;
    rdp(ring, 0, far, epsilon, keep);
    rdp(ring, far, ring.size() - 1, epsilon, keep);
    Polygon2D_Points out;
    for (size_t i = 0; i + 1 < ring.size(); ++i)
        if (keep[i]) out.push_back(ring[i]);
    return out;
}

std::vector<Polygon2D_Points> opaque_to_polygons(const std::vector<uint8_t>& mask, int width, int height,
                                                 double epsilon) {
    std::vector<Polygon2D_Points> out;
    for (const Polygon2D_Points& outline : trace_outlines(mask, width, height)) {
        Polygon2D_Points simple = simplify_closed(outline, epsilon);
        if (simple.size() >= 3) out.push_back(std::move(simple));
    }
    return out;
}

std::vector<Polygon2D_Points> intersect_polygons(const Polygon2D_Points& subject, const Polygon2D_Points& convex_clip) {
    if (subject.size() < 3 || convex_clip.size() < 3) return {};
    // Inside lies to the right of each edge for a clockwise clip (y down), to the left otherwise.
    const double turn = signed_area2(convex_clip) >= 0 ? 1.0 : -1.0;
    std::vector<Piece> pieces{Piece{subject, {}}};
    // Successive cuts suffice because the inside of a convex polygon is what the half-planes of
    // its edges share.
    for (size_t i = 0; i < convex_clip.size() && !pieces.empty(); ++i) {
        const Vector2 a = convex_clip[i], b = convex_clip[(i + 1) % convex_clip.size()];
        // The edge turned a quarter to point inwards: for the clockwise square (0, 0), (1, 0), (1,
        // 1), (0, 1) the first edge gives (0, 1), down into the square.
        const Vector2 normal = Vector2(-(b.y - a.y), b.x - a.x) * turn;
        std::vector<Piece> next;
        for (const Piece& piece : pieces)
            for (Piece& part : clip_half_plane(piece, a, normal)) next.push_back(std::move(part));
        pieces = std::move(next);
    }
    std::stable_sort(pieces.begin(), pieces.end(), [](const Piece& x, const Piece& y) { return x.first_met < y.first_met; });
    std::vector<Polygon2D_Points> out;
    for (Piece& piece : pieces) out.push_back(std::move(piece.points));
    return out;
}

double signed_area2(const Polygon2D_Points& polygon) {
    double a = 0;
    for (size_t i = 0, n = polygon.size(); i < n; ++i) {
        const Vector2 &p = polygon[i], &q = polygon[(i + 1) % n];
        a += p.x * q.y - q.x * p.y;
    }
    return a;
}

// Cuts off one ear per round, a convex corner whose triangle holds no other remaining point, until
// three points are left. A square gives two triangles. They come out clockwise on screen whatever
// the input's winding.
std::vector<Polygon2D_Points> triangulate(const Polygon2D_Points& polygon) {
    std::vector<Polygon2D_Points> out;
    if (polygon.size() < 3) return out;
    std::vector<Vector2> pts(polygon);
    if (signed_area2(pts) < 0) std::reverse(pts.begin(), pts.end());
    std::vector<size_t> idx(pts.size());
    for (size_t i = 0; i < idx.size(); ++i) idx[i] = i;
    auto convex = [&](Vector2 a, Vector2 b, Vector2 c) { return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x) > 1e-12; };
    size_t guard = 0;
    while (idx.size() > 3 && guard < pts.size() * pts.size()) {
        bool cut = false;
        for (size_t k = 0; k < idx.size(); ++k) {
            const size_t ia = idx[(k + idx.size() - 1) % idx.size()], ib = idx[k], ic = idx[(k + 1) % idx.size()];
            const Vector2 a = pts[ia], b = pts[ib], c = pts[ic];
            if (!convex(a, b, c)) continue;
            bool empty = true;
            for (size_t m : idx) {
                if (m == ia || m == ib || m == ic) continue;
                if (point_in_triangle(pts[m], a, b, c)) {
                    empty = false;
                    break;
                }
            }
            if (!empty) continue;
            out.push_back({a, b, c});
            idx.erase(idx.begin() + std::ptrdiff_t(k));
            cut = true;
            break;
        }
        if (!cut) {
            // A degenerate corner (collinear points): drop it.
            bool dropped = false;
            for (size_t k = 0; k < idx.size() && !dropped; ++k) {
                const Vector2 a = pts[idx[(k + idx.size() - 1) % idx.size()]], b = pts[idx[k]],
                              c = pts[idx[(k + 1) % idx.size()]];
                if (std::abs((b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x)) <= 1e-12) {
                    idx.erase(idx.begin() + std::ptrdiff_t(k));
                    dropped = true;
                }
            }
            // With neither an ear nor a collinear corner left, the triangles found so far are
            // returned.
            if (!dropped) break;
        }
        ++guard;
    }
    if (idx.size() == 3 && convex(pts[idx[0]], pts[idx[1]], pts[idx[2]])) out.push_back({pts[idx[0]], pts[idx[1]], pts[idx[2]]});
    return out;
}

}  // namespace Geometry2D
