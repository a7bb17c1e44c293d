#include "engine/render/frame_record.h"

#include <algorithm>
#include <cstring>

namespace {

bool same_rect(const SDL_Rect& a, const SDL_Rect& b) { return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h; }

template <typename T>
bool same_range(const std::vector<T>& a, uint32_t first_a, const std::vector<T>& b, uint32_t first_b, uint32_t n) {
    return n == 0 || std::memcmp(&a[first_a], &b[first_b], sizeof(T) * n) == 0;
}

}  // namespace

void FrameRecord::clear() {
    commands.clear();
    rects.clear();
    vertices.clear();
}

bool FrameRecord::same(size_t i, const FrameRecord& other, size_t j) const {
    const DrawCommand& a = commands[i];
    const DrawCommand& b = other.commands[j];
    if (a.kind != b.kind || a.on != b.on || a.color != b.color || a.count != b.count) return false;
    switch (a.kind) {
        case DrawCommand::Kind::Clear:
            return true;
        case DrawCommand::Kind::Clip:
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

size_t FrameRecord::common_prefix(const FrameRecord& other) const {
    const size_t n = std::min(commands.size(), other.commands.size());
    size_t i = 0;
    while (i < n && same(i, other, i)) ++i;
    return i;
}
