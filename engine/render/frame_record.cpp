/*
 * Compares, copies and measures recorded drawing commands. Rects and Triangles commands hold only
 * a range into the record's rects or vertices, so comparing must look at the contents and copying
 * must renumber the ranges. same() is the test for one command and same_as_run() applies it to a
 * stretch of another record, while assign_run() turns such a stretch into a record of its own.
 * bounds() gives the area a command may touch, made larger where the exact pixels are uncertain.
 */
#include "engine/render/frame_record.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

bool same_rect(const SDL_Rect& a, const SDL_Rect& b) { return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h; }

template <typename T>
bool same_range(const std::vector<T>& a, uint32_t first_a, const std::vector<T>& b, uint32_t first_b, uint32_t n) {
    // The test for n == 0 comes first because first_a or first_b may then lie at the end of its
    // vector, where no element can be addressed. The bytes are compared, so 0.0 and -0.0 count as
    // different.
    return n == 0 || std::memcmp(&a[first_a], &b[first_b], sizeof(T) * n) == 0;
}

constexpr int FAR = 1 << 20;

}  // namespace

void FrameRecord::clear() {
    commands.clear();
    rects.clear();
    vertices.clear();
}

bool FrameRecord::same(size_t i, const FrameRecord& other, size_t j) const {
    const DrawCommand& a = commands[i];
    const DrawCommand& b = other.commands[j];
    // first is left out on purpose: equal shapes may sit at different offsets in the two records.
    if (a.kind != b.kind || a.on != b.on || a.color != b.color || a.count != b.count) return false;
    switch (a.kind) {
        case DrawCommand::Kind::Clear:
        case DrawCommand::Kind::RunEnd:
            return true;
        case DrawCommand::Kind::RunBegin:
            return a.key == b.key;
        case DrawCommand::Kind::Clip:
            // When both commands switch clipping off, their rectangles have no effect and may
            // differ.
            return !a.on || same_rect(a.src, b.src);
        case DrawCommand::Kind::Rects:
            return same_range(rects, a.first, other.rects, b.first, a.count);
        case DrawCommand::Kind::Line:
            return std::memcmp(a.line, b.line, sizeof a.line) == 0;
        case DrawCommand::Kind::Triangles:
            return a.texture.ptr() == b.texture.ptr() && same_range(vertices, a.first, other.vertices, b.first, a.count);
        case DrawCommand::Kind::Blit:
            return a.pixels == b.pixels && a.texture.ptr() == b.texture.ptr() && a.flip == b.flip &&
                   same_rect(a.src, b.src) && same_rect(a.dst, b.dst);
        case DrawCommand::Kind::Copy:
            return a.texture.ptr() == b.texture.ptr() && a.flip == b.flip && a.angle == b.angle &&
                   same_rect(a.src, b.src) && same_rect(a.dst, b.dst);
    }
    return false;
}

// The caller must make sure that first + count stays within other's commands. An empty record
// matches a count of 0.
bool FrameRecord::same_as_run(const FrameRecord& other, size_t first, size_t count) const {
    if (commands.size() != count) return false;
    for (size_t i = 0; i < count; ++i)
        if (!same(i, other, first + i)) return false;
    return true;
}

// other must be a different record, because this one is emptied before anything is read.
void FrameRecord::assign_run(const FrameRecord& other, size_t first, size_t count) {
    clear();
    commands.reserve(count);
    for (size_t i = first; i < first + count; ++i) {
        DrawCommand c = other.commands[i];
        if (c.kind == DrawCommand::Kind::Rects) {
            const uint32_t at = uint32_t(rects.size());
            rects.insert(rects.end(), other.rects.begin() + c.first, other.rects.begin() + c.first + c.count);
            // Points the copy at its new place: if the first Rects command had first 40 and count
            // 3, it gets 0, and the next one gets 3.
            c.first = at;
        } else if (c.kind == DrawCommand::Kind::Triangles) {
            const uint32_t at = uint32_t(vertices.size());
            vertices.insert(vertices.end(), other.vertices.begin() + c.first,
                            other.vertices.begin() + c.first + c.count);
            c.first = at;
        }
        commands.push_back(std::move(c));
    }
}

// The clip in force is not applied, so the result can be larger than what really changes on
// screen.
bool FrameRecord::bounds(size_t i, SDL_Rect& out) const {
    const DrawCommand& c = commands[i];
    // Starts inside out, so the first point sets all four edges and a command without points fails
    // the final size test.
    int x0 = FAR, y0 = FAR, x1 = -FAR, y1 = -FAR;
    auto add = [&](double x, double y) {
        if (!std::isfinite(x) || !std::isfinite(y)) {
            // A NaN or infinite coordinate could land anywhere, so the whole range is taken;
            // further points cannot shrink it.
            x0 = y0 = -FAR;
            x1 = y1 = FAR;
            return;
        }
        x0 = std::min(x0, int(std::floor(std::max(x, -double(FAR)))));
        y0 = std::min(y0, int(std::floor(std::max(y, -double(FAR)))));
        x1 = std::max(x1, int(std::ceil(std::min(x, double(FAR)))));
        y1 = std::max(y1, int(std::ceil(std::min(y, double(FAR)))));
    };
    switch (c.kind) {
        case DrawCommand::Kind::Clip:
        case DrawCommand::Kind::RunBegin:
        case DrawCommand::Kind::RunEnd:
            return false;
        case DrawCommand::Kind::Clear:
            add(-FAR, -FAR), add(FAR, FAR);
            break;
        case DrawCommand::Kind::Rects:
            for (uint32_t k = c.first; k < c.first + c.count; ++k)
                add(rects[k].x, rects[k].y), add(rects[k].x + rects[k].w, rects[k].y + rects[k].h);
            break;
        case DrawCommand::Kind::Line:
            // The margin allows for rounding and gives flat lines an area: (10, 5) to (20, 5)
            // becomes x 9 to 22 and y 4 to 7.
            add(c.line[0] - 1, c.line[1] - 1), add(c.line[0] + 2, c.line[1] + 2);
            add(c.line[2] - 1, c.line[3] - 1), add(c.line[2] + 2, c.line[3] + 2);
            break;
        case DrawCommand::Kind::Triangles:
            for (uint32_t k = c.first; k < c.first + c.count; ++k)
                add(vertices[k].position.x - 1, vertices[k].position.y - 1),
                    add(vertices[k].position.x + 2, vertices[k].position.y + 2);
            break;
        case DrawCommand::Kind::Blit:
        case DrawCommand::Kind::Copy:
            if (c.angle != 0.0) {
                // Rotated around the centre: within the circle through the corners.
                const double cx = c.dst.x + c.dst.w / 2.0, cy = c.dst.y + c.dst.h / 2.0;
                // A 30 by 40 picture has a diagonal of 50, so the radius is 25 plus a margin of 2,
                // whatever the angle.
                const double r = std::hypot(c.dst.w, c.dst.h) / 2.0 + 2;
                add(cx - r, cy - r), add(cx + r, cy + r);
            } else {
                add(c.dst.x - 1, c.dst.y - 1), add(c.dst.x + c.dst.w + 1, c.dst.y + c.dst.h + 1);
            }
            break;
    }
    if (x1 <= x0 || y1 <= y0) return false;
    out = {x0, y0, x1 - x0, y1 - y0};
    return true;
}
