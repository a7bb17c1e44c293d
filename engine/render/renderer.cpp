/*
 * Reduces drawing calls in local coordinates to a few backend primitives in screen coordinates.
 * Drawing methods combine their colour with modulate_, give up when nothing would be visible, map
 * points through transform_ and hand the result to a backend_ method. Rectangles under an
 * axis-aligned transform go straight there, while other filled shapes are cut into pixel spans by
 * fill_polygon_screen, which remembers the spans of outlines that stay the same between frames.
 * Drawing belongs between begin_frame, which resets the state, and end_frame, which closes any
 * open run and discards outlines no longer in use.
 */
#include "engine/render/renderer.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/core/print.h"

namespace {

// Not owned; the destructor clears it if the active renderer goes away.
Renderer* g_active = nullptr;

// Needs at least one point, as the first is read unconditionally.
Rect2 bounds_of(const Vector2* pts, size_t n) {
    double x0 = pts[0].x, y0 = pts[0].y, x1 = x0, y1 = y0;
    for (size_t i = 1; i < n; ++i) {
        x0 = std::min(x0, pts[i].x);
        y0 = std::min(y0, pts[i].y);
        x1 = std::max(x1, pts[i].x);
        y1 = std::max(y1, pts[i].y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

// Rectangles that do not meet give a size of 0, never a negative one: 0..10 and 20..30 yield
// position 20 with width 0.
Rect2 intersect(const Rect2& a, const Rect2& b) {
    double x0 = std::max(a.position.x, b.position.x), y0 = std::max(a.position.y, b.position.y);
    double x1 = std::min(a.end().x, b.end().x), y1 = std::min(a.end().y, b.end().y);
    return {x0, y0, std::max(0.0, x1 - x0), std::max(0.0, y1 - y0)};
}

// Twice the signed area of the triangle o, a, b. With y pointing down it is positive when the turn
// is clockwise on screen.
double cross(Vector2 o, Vector2 a, Vector2 b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); }

// The point is outside only if the signs are mixed, so either winding works and a point on an edge
// counts as inside.
bool point_in_triangle(Vector2 p, Vector2 a, Vector2 b, Vector2 c) {
    double d1 = cross(a, b, p), d2 = cross(b, c, p), d3 = cross(c, a, p);
    bool neg = d1 < 0 || d2 < 0 || d3<0, pos = d1> 0 || d2 > 0 || d3 > 0;
    return !(neg && pos);
}

// Ear clipping of a simple polygon; gives indices of triangles.
std::vector<size_t> triangulate(const std::vector<Vector2>& pts) {
    std::vector<size_t> out;
    size_t n = pts.size();
    if (n < 3) return out;
    double area = 0;
    // The sign of the doubled area tells the winding. The index list is reversed for a negative
    // one, so that convex corners have a positive cross product below.
    for (size_t i = 0; i < n; ++i) area += cross({0, 0}, pts[i], pts[(i + 1) % n]);
    std::vector<size_t> idx(n);
    for (size_t i = 0; i < n; ++i) idx[i] = area >= 0 ? i : n - 1 - i;
    size_t guard = 0;
    while (idx.size() > 3 && guard++ < n * n) {
        bool clipped = false;
        for (size_t i = 0; i < idx.size(); ++i) {
            size_t ip = idx[(i + idx.size() - 1) % idx.size()], ic = idx[i], in = idx[(i + 1) % idx.size()];
            // A reflex or straight corner cannot be an ear.
            if (cross(pts[ip], pts[ic], pts[in]) <= 0) continue;
            bool inside = false;
            for (size_t j : idx) {
                if (j == ip || j == ic || j == in) continue;
                if (point_in_triangle(pts[j], pts[ip], pts[ic], pts[in])) {
                    inside = true;
                    break;
                }
            }
            if (inside) continue;
            // The indices refer to the caller's points, so they also select the matching uvs.
            out.insert(out.end(), {ip, ic, in});
            idx.erase(idx.begin() + long(i));
            clipped = true;
            break;
        }
        if (!clipped) break;  // degenerate input: fan the rest
    }
    // Normally three corners are left and this adds the last triangle; a square gives one ear plus
    // this one.
    for (size_t i = 1; i + 1 < idx.size(); ++i) out.insert(out.end(), {idx[0], idx[i], idx[i + 1]});
    return out;
}

// fill_polygon_screen's work lists, kept between calls.
struct PolygonScratch {
    // Filled by draw_polygon and then read as the input of fill_polygon_screen, which must
    // therefore leave this list alone.
    std::vector<Vector2> screen;
    std::vector<double> ys;
    std::vector<Rect2> open;
    std::vector<Rect2> row_spans;
    std::vector<size_t> active;
};

// One set per thread, reused so that polygons do not allocate afresh. A nested fill on the same
// thread would overwrite the lists.
PolygonScratch& polygon_scratch() {
    static thread_local PolygonScratch scratch;
    return scratch;
}

}  // namespace

Renderer::~Renderer() {
    if (g_active == this) g_active = nullptr;
}

Renderer* Renderer::get_active() { return g_active; }
void Renderer::set_active(Renderer* renderer) { g_active = renderer; }

void Renderer::begin_frame(const Color& clear_color) {
    in_cached_run_ = false;
    transform_ = Transform2D();
    modulate_ = Color(1, 1, 1, 1);
    additive_ = false;
    clips_.clear();
    backend_set_clip(nullptr);
    backend_begin(clear_color);
}

void Renderer::end_frame() {
    // An open run is closed before backend_end, so the backend sees it finished within its frame.
    end_cached_run();
    clips_.clear();
    backend_set_clip(nullptr);
    backend_end();
    // Outlines not drawn this frame go.
    for (auto it = polygon_memo_.begin(); it != polygon_memo_.end();)
        it = it->second.frame < frames_drawn_ ? polygon_memo_.erase(it) : std::next(it);
    // Raised only after the sweep: outlines used in this frame carry the current number and would
    // all look stale otherwise.
    ++frames_drawn_;
}

// Runs do not nest. A begin inside an open run is ignored along with its key, and the first end
// closes the run.
void Renderer::begin_cached_run(uint64_t key) {
    if (in_cached_run_) return;
    in_cached_run_ = true;
    backend_run_begin(key);
}

void Renderer::end_cached_run() {
    if (!in_cached_run_) return;
    in_cached_run_ = false;
    backend_run_end();
}

void Renderer::push_clip_rect(const Rect2& local_rect) {
    Vector2 c[4] = {transform_.xform(local_rect.position),
                    transform_.xform({local_rect.end().x, local_rect.position.y}), transform_.xform(local_rect.end()),
                    transform_.xform({local_rect.position.x, local_rect.end().y})};
    // Clips are upright screen rectangles, so a rotated one grows to the bounds of its four
    // corners.
    Rect2 r = bounds_of(c, 4);
    // Intersecting with the enclosing clip means a nested one can only narrow it: 80..150 inside
    // 0..100 becomes 80..100.
    if (!clips_.empty()) r = intersect(r, clips_.back());
    clips_.push_back(r);
    // The pointer is good only until the stack changes, so a backend that needs the clip later has
    // to copy it.
    backend_set_clip(&clips_.back());
}

void Renderer::pop_clip_rect() {
    if (clips_.empty()) return;
    clips_.pop_back();
    backend_set_clip(clips_.empty() ? nullptr : &clips_.back());
}

// Replaces the whole stack, with no transform and no intersection. Clips pushed earlier do not
// come back, and a pop left over from them removes this one or does nothing.
void Renderer::set_clip_screen(const Rect2* screen_rect) {
    clips_.clear();
    if (screen_rect) clips_.push_back(*screen_rect);
    backend_set_clip(screen_rect ? &clips_.back() : nullptr);
}

// Leaves out untouched when there is no clip.
bool Renderer::get_clip_rect(Rect2& out) const {
    if (clips_.empty()) return false;
    out = clips_.back();
    return true;
}

void Renderer::draw_rect(const Rect2& rect, const Color& color, bool filled, double width) {
    Color c = color * modulate_;
    if (c.a <= 0.0) return;
    if (filled) {
        if (transform_.is_axis_aligned()) {
            // Two opposite corners are enough here. Taking minimum and absolute difference keeps
            // the size positive when the transform mirrors.
            Vector2 a = transform_.xform(rect.position), b = transform_.xform(rect.end());
            backend_fill_rect({std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y)}, c);
            return;
        }
        // Passes color and not c, because draw_polygon applies modulate_ itself; a modulate alpha
        // of 0.5 would otherwise count twice and give 0.25.
        draw_polygon({rect.position, {rect.end().x, rect.position.y}, rect.end(), {rect.position.x, rect.end().y}},
                     color);
        return;
    }
    // Outline inside the rectangle.
    double w = std::max(width, 1.0);
    // At half the shorter side opposite strips meet without overlapping. A 10x6 rectangle with
    // width 4 gets w = 3, so top and bottom fill it and the side strips have no height.
    w = std::min({w, rect.size.x / 2, rect.size.y / 2});
    if (w <= 0) return;
    const Rect2& r = rect;
    draw_rect({r.position.x, r.position.y, r.size.x, w}, color, true);
    draw_rect({r.position.x, r.end().y - w, r.size.x, w}, color, true);
    // The side strips leave out the corners, which a translucent colour would otherwise cover
    // twice.
    draw_rect({r.position.x, r.position.y + w, w, r.size.y - 2 * w}, color, true);
    draw_rect({r.end().x - w, r.position.y + w, w, r.size.y - 2 * w}, color, true);
}

// The half-width is added before the transform, so line thickness scales with it. If the direction
// is zero, out stays as it was; callers pass it empty, and fill_polygon_screen ignores an empty
// outline.
void Renderer::thick_segment(Vector2 a, Vector2 b, double width, std::vector<Vector2>& out) const {
    Vector2 d = (b - a).normalized();
    if (d == Vector2()) return;
    Vector2 n(-d.y * width * 0.5, d.x * width * 0.5);
    out = {transform_.xform(a + n), transform_.xform(b + n), transform_.xform(b - n), transform_.xform(a - n)};
}

// The default for backends without a batch call of their own.
void Renderer::backend_fill_rects(const std::vector<Rect2>& rects, const Color& c) {
    for (const Rect2& r : rects) backend_fill_rect(r, c);
}

// Takes points in screen coordinates and a colour that already includes modulate_. Rows are cut at
// the outline's crossings and filled between alternate ones (even-odd), equal spans in consecutive
// rows are merged into taller rectangles, and the list goes to the backend in one call.
void Renderer::fill_polygon_screen(const std::vector<Vector2>& pts, const Color& c) {
    size_t n = pts.size();
    if (n < 3) return;
    for (const Vector2& p : pts)
        if (!std::isfinite(p.x) || !std::isfinite(p.y)) return;  // a degenerate transform
    // The same outline as in the frame before (still scenery) has the same spans.
    uint64_t hash = 1469598103934665603ull;
    for (const Vector2& p : pts) {
        // The hash and the memcmp below read points as raw bytes, which requires two 64-bit values
        // with no padding.
        static_assert(sizeof(Vector2) == 2 * sizeof(uint64_t));
        uint64_t bits[2];
        std::memcpy(bits, &p, sizeof bits);
        hash = (hash ^ bits[0]) * 1099511628211ull;
        hash = (hash ^ bits[1]) * 1099511628211ull;
    }
    // The hash only finds a candidate; the points are compared too, so a collision leads to a
    // fresh scan. Colour is not part of the key, because the spans do not depend on it.
    if (auto it = polygon_memo_.find(hash);
        it != polygon_memo_.end() && it->second.points.size() == n &&
        std::memcmp(it->second.points.data(), pts.data(), n * sizeof(Vector2)) == 0) {
        // Marks the outline as used, which keeps it through the sweep in end_frame.
        it->second.frame = frames_drawn_;
        if (!it->second.spans.empty()) backend_fill_rects(it->second.spans, c);
        return;
    }
    // Pixel coordinates are kept well inside int range; the screen is far smaller.
    auto to_pixel = [](double v) { return int(std::clamp(std::ceil(v - 0.5), -16384.0, 16384.0)); };
    // Between two consecutive vertex heights the same edges cross every row, so the work is
    // done band by band; a band crossed only by vertical edges is one block of rows.
    PolygonScratch& poly = polygon_scratch();
    std::vector<double>& ys = poly.ys;
    ys.clear();
    for (const Vector2& p : pts) ys.push_back(p.y);
    std::sort(ys.begin(), ys.end());
    // Equal heights would make bands without rows.
    ys.erase(std::unique(ys.begin(), ys.end()), ys.end());
    span_rects_.clear();
    std::vector<Rect2>& open = poly.open;  // spans of the rows above, still growing downwards
    std::vector<Rect2>& row_spans = poly.row_spans;
    std::vector<size_t>& active = poly.active;
    open.clear();
    // Turns the crossings of one row, or of a block of equal rows, into spans. They either
    // lengthen the open rectangles or replace them, in which case the old ones are finished and
    // move to span_rects_.
    auto emit = [&](int row, int height) {
        std::sort(crossings_.begin(), crossings_.end());
        row_spans.clear();
        for (size_t i = 0; i + 1 < crossings_.size(); i += 2) {
            // A pixel belongs to the span if its centre does, with the right end excluded: 2.3 to
            // 5.5 covers pixels 2, 3 and 4. Shapes sharing an edge therefore neither overlap nor
            // leave a gap.
            int x0 = to_pixel(crossings_[i]), x1 = to_pixel(crossings_[i + 1]);
            if (x1 > x0) row_spans.push_back(Rect2(x0, row, x1 - x0, height));
        }
        bool same = row_spans.size() == open.size() && !open.empty() && open[0].end().y == double(row);
        for (size_t i = 0; same && i < open.size(); ++i)
            same = open[i].position.x == row_spans[i].position.x && open[i].size.x == row_spans[i].size.x;
        if (same) {
            for (Rect2& r : open) r.size.y += height;
        } else {
            span_rects_.insert(span_rects_.end(), open.begin(), open.end());
            // After the swap row_spans holds the old rectangles, which the next emit clears.
            open.swap(row_spans);
        }
    };
    // A screen shows only its own rows; the headless record keeps the polygon's whole bounds.
    const int first_row = is_headless() ? -1 : 0;
    const int end_row = is_headless() ? 8192 : LOGICAL_HEIGHT;
    for (size_t k = 0; k + 1 < ys.size(); ++k) {
        double top = ys[k], bottom = ys[k + 1];
        int row0 = std::max(to_pixel(top), first_row);
        int row1 = std::min(to_pixel(bottom), end_row);
        // A band that contains no row centre draws nothing: 3.6 to 4.4 gives row 4 for both ends.
        if (row1 <= row0) continue;
        active.clear();
        bool all_vertical = true;
        for (size_t i = 0; i < n; ++i) {
            const Vector2& a = pts[i];
            const Vector2& b = pts[(i + 1) % n];
            // Band limits are vertex heights, so no edge ends inside a band. Level edges are left
            // out, which also keeps the division below from having a zero divisor.
            if (std::min(a.y, b.y) <= top && std::max(a.y, b.y) >= bottom && a.y != b.y) {
                active.push_back(i);
                all_vertical = all_vertical && a.x == b.x;
            }
        }
        if (all_vertical) {
            crossings_.clear();
            for (size_t i : active) crossings_.push_back(pts[i].x);
            emit(row0, row1 - row0);
            continue;
        }
        for (int row = row0; row < row1; ++row) {
            // Rows are sampled at their centre. On an edge from (0, 0) to (10, 20), row 4 has y =
            // 4.5 and crosses at x = 2.25.
            double y = row + 0.5;
            crossings_.clear();
            for (size_t i : active) {
                const Vector2& a = pts[i];
                const Vector2& b = pts[(i + 1) % n];
                crossings_.push_back(a.x + (y - a.y) * (b.x - a.x) / (b.y - a.y));
            }
            emit(row, 1);
        }
    }
    // The last rectangles are still open and have to be added before the list is stored and drawn.
    span_rects_.insert(span_rects_.end(), open.begin(), open.end());
    // Overwrites a different outline with the same hash. An empty result is kept as well, so an
    // outline without visible rows is not scanned again while it is drawn every frame.
    PolygonSpans& kept = polygon_memo_[hash];
    kept.points.assign(pts.begin(), pts.end());
    kept.spans = span_rects_;
    kept.frame = frames_drawn_;
    if (!span_rects_.empty()) backend_fill_rects(span_rects_, c);
}

void Renderer::draw_line(Vector2 from, Vector2 to, const Color& color, double width) {
    Color c = color * modulate_;
    if (c.a <= 0.0) return;
    // Thin lines go to the backend as they are, whatever the transform's scale.
    if (width <= 1.0) {
        backend_line(transform_.xform(from), transform_.xform(to), c);
        return;
    }
    std::vector<Vector2> quad;
    thick_segment(from, to, width, quad);
    fill_polygon_screen(quad, c);
}

void Renderer::draw_polyline(const std::vector<Vector2>& points, const Color& color, double width, bool closed) {
    if (points.size() < 2) return;
    Color c = color * modulate_;
    if (c.a <= 0.0) return;
    // A closed line has one more segment, from the last point back to the first; the modulo below
    // wraps to it.
    size_t segments = closed ? points.size() : points.size() - 1;
    if (width <= 1.0) {
        for (size_t i = 0; i < segments; ++i)
            backend_line(transform_.xform(points[i]), transform_.xform(points[(i + 1) % points.size()]), c);
        return;
    }
    std::vector<Vector2> quad;
    for (size_t i = 0; i < segments; ++i) {
        // Without this a segment of zero length would draw the previous quad again.
        quad.clear();
        thick_segment(points[i], points[(i + 1) % points.size()], width, quad);
        fill_polygon_screen(quad, c);
    }
}

void Renderer::draw_polygon(const std::vector<Vector2>& points, const Color& color) {
    Color c = color * modulate_;
    if (c.a <= 0.0 || points.size() < 3) return;
    std::vector<Vector2>& screen = polygon_scratch().screen;
    screen.clear();
    for (const Vector2& p : points) screen.push_back(transform_.xform(p));
    fill_polygon_screen(screen, c);
}

void Renderer::draw_textured_polygon(const Ref<Texture>& texture, const std::vector<Vector2>& points,
                                     const std::vector<Vector2>& uvs, const Color& modulate) {
    if (points.size() < 3 || uvs.size() != points.size()) return;
    if (!texture || texture->is_missing()) {
        // The placeholder colour takes only modulate here; draw_polygon adds modulate_.
        draw_polygon(points, Color(0.8, 0.2, 0.8, 0.35) * modulate);
        return;
    }
    Color c = modulate * modulate_;
    if (c.a <= 0.0) return;
    std::vector<RenderVertex> v;
    for (size_t i : triangulate(points)) v.push_back({transform_.xform(points[i]), c, uvs[i]});
    if (!v.empty()) backend_triangles(v, texture.ptr());
}

void Renderer::draw_circle(Vector2 center, double radius, const Color& color, bool filled, double width) {
    if (radius <= 0) return;
    Vector2 s = transform_.get_scale();
    double screen_r = radius * std::max(std::fabs(s.x), std::fabs(s.y));
    // The number of sides follows the size on screen: a radius of 40 pixels gives 30, 10 is raised
    // to 12 and 200 is held at 96. A non-finite radius must not reach the cast to int, so it gets
    // 12.
    int n = std::isfinite(screen_r) ? int(std::clamp(screen_r * 0.75, 12.0, 96.0)) : 12;
    std::vector<Vector2> pts;
    pts.reserve(size_t(n));
    for (int i = 0; i < n; ++i) {
        double a = 2 * M_PI * i / n;
        pts.push_back(center + Vector2(std::cos(a), std::sin(a)) * radius);
    }
    if (filled)
        draw_polygon(pts, color);
    else
        draw_polyline(pts, color, width, true);
}

void Renderer::draw_texture(const Ref<Texture>& texture, Vector2 position, const Color& modulate) {
    // A null texture still gets a size, so that its placeholder can be seen.
    Vector2 size = texture ? texture->get_size() : Vector2(64, 64);
    draw_texture_rect(texture, Rect2(position, size), modulate);
}

void Renderer::draw_texture_rect(const Ref<Texture>& texture, const Rect2& dest, const Color& modulate, bool flip_h,
                                 bool flip_v) {
    Vector2 size = texture ? texture->get_size() : Vector2(64, 64);
    draw_texture_rect_region(texture, dest, Rect2({}, size), modulate, flip_h, flip_v);
}

void Renderer::draw_texture_rect_region(const Ref<Texture>& texture, const Rect2& dest, const Rect2& src,
                                        const Color& modulate, bool flip_h, bool flip_v) {
    if (!texture || texture->is_missing()) {
        draw_missing(texture.ptr(), dest, modulate);
        return;
    }
    Color c = modulate * modulate_;
    if (c.a <= 0.0) return;
    draw_quad_region(texture.ptr(), dest, src, c, flip_h, flip_v);
}

void Renderer::draw_quad_region(Texture* texture, const Rect2& dest, const Rect2& src, const Color& c, bool flip_h,
                                bool flip_v) {
    // A negative destination size is allowed and mirrors the picture; an empty or negative source
    // draws nothing.
    if (dest.size.x == 0 || dest.size.y == 0 || src.size.x <= 0 || src.size.y <= 0) return;
    Vector2 scale = transform_.get_scale();
    if (transform_.is_axis_aligned()) {
        Vector2 a = transform_.xform(dest.position), b = transform_.xform(dest.end());
        // A requested flip and a mirroring transform cancel out: with flip_h set and an x scale of
        // -1, fh is false.
        bool fh = flip_h != (b.x < a.x), fv = flip_v != (b.y < a.y);
        Rect2 dst(std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y));
        backend_blit(texture, src, dst, c, 0.0, fh, fv);
        return;
    }
    // Rotated: blit around the centre.
    Vector2 center = transform_.xform(dest.center());
    // The size is passed without its sign, so mirroring by the destination or the scale has to go
    // into the flip flags below.
    Vector2 size(std::fabs(dest.size.x * scale.x), std::fabs(dest.size.y * scale.y));
    bool fh = flip_h != ((dest.size.x < 0) != (scale.x < 0));
    bool fv = flip_v != ((dest.size.y < 0) != (scale.y < 0));
    double deg = transform_.get_rotation() * 180.0 / M_PI;
    backend_blit(texture, src, Rect2(center - size * 0.5, size), c, deg, fh, fv);
}

void Renderer::draw_nine_patch(const Ref<Texture>& texture, const Rect2& dest, const Rect2& src_in, int ml, int mt,
                               int mr, int mb, const Color& modulate, bool draw_center) {
    if (!texture || texture->is_missing()) {
        draw_missing(texture.ptr(), dest, modulate);
        return;
    }
    Color c = modulate * modulate_;
    if (c.a <= 0.0) return;
    Rect2 src = src_in.size.x > 0 && src_in.size.y > 0 ? src_in : Rect2({}, texture->get_size());
    // Margins shrink together when the destination is smaller than the corners.
    double l = ml, t = mt, r = mr, b = mb;
    // With margins of 12 and 12 on a width of 16, k is 2/3: both corners become 8 wide and the
    // middle column vanishes.
    if (l + r > dest.size.x && l + r > 0) {
        double k = dest.size.x / (l + r);
        l *= k;
        r *= k;
    }
    if (t + b > dest.size.y && t + b > 0) {
        double k = dest.size.y / (t + b);
        t *= k;
        b *= k;
    }
    // The source keeps the full margins, so shrunken corners are scaled down and not cropped.
    double sx[4] = {src.position.x, src.position.x + ml, src.end().x - mr, src.end().x};
    double sy[4] = {src.position.y, src.position.y + mt, src.end().y - mb, src.end().y};
    double dx[4] = {dest.position.x, dest.position.x + l, dest.end().x - r, dest.end().x};
    double dy[4] = {dest.position.y, dest.position.y + t, dest.end().y - b, dest.end().y};
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i) {
            if (i == 1 && j == 1 && !draw_center) continue;
            Rect2 s(sx[i], sy[j], sx[i + 1] - sx[i], sy[j + 1] - sy[j]);
            Rect2 d(dx[i], dy[j], dx[i + 1] - dx[i], dy[j + 1] - dy[j]);
            // Skips cells that shrinking has emptied, and source cells whose margins leave no
            // middle.
            if (s.size.x <= 0 || s.size.y <= 0 || d.size.x <= 0 || d.size.y <= 0) continue;
            draw_quad_region(texture.ptr(), d, s, c, false, false);
        }
}

void Renderer::draw_string(const Ref<Font>& font_in, Vector2 position, const String& text, int font_size,
                           const Color& color) {
    if (text.empty() || font_size <= 0) return;
    Ref<Font> font = font_in ? font_in : Font::get_default();
    if (!font) return;
    Color c = color * modulate_;
    if (c.a <= 0.0) return;
    double scale = std::fabs(transform_.get_scale().y);
    double wanted = font_size * scale;
    if (!std::isfinite(wanted)) return;
    // The font is asked for the size on screen, so 12 at a scale of 1.5 is drawn at 18. Non-finite
    // sizes were turned away above because rounding them to an integer has no defined result.
    int px = int(std::lround(std::clamp(wanted, 1.0, 1024.0)));
    Vector2 p = transform_.xform(position);
    // Only the position is transformed, so text stays level under a rotation. Whole pixels keep
    // its placement off fractions.
    backend_text(font.ptr(), px, text, {std::round(p.x), std::round(p.y)}, c);
}

void Renderer::draw_missing(const Texture* texture, const Rect2& dest, const Color& modulate) {
    Color saved = modulate_;
    // Folding modulate into the shared tint lets the nested draw calls pick it up. It must be
    // restored before returning, or later drawing would be tinted too.
    modulate_ = saved * modulate;
    draw_rect(dest, Color(0.85, 0.25, 0.85, 0.35), true);
    draw_rect(dest, Color(0.95, 0.35, 0.95, 0.9), false, 1.0);
    String name = texture ? texture->get_display_name() : String("(none)");
    // Very small placeholders get no label; in larger ones the clip keeps a long name inside the
    // rectangle.
    if (dest.size.x >= 16 && dest.size.y >= 10) {
        push_clip_rect(dest);
        draw_string(Ref<Font>(), dest.position + Vector2(3, 2), name, 12, Color(1, 1, 1, 0.95));
        pop_clip_rect();
    }
    modulate_ = saved;
}
