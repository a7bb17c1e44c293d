// An offscreen frame as the list of what it draws, in whole screen pixels and 8-bit colours, so
// that what a run of drawing does can be compared with what it did the frame before.
#pragma once

#include <SDL2/SDL_rect.h>
#include <SDL2/SDL_render.h>
#include <cstdint>
#include <vector>

#include "engine/render/texture.h"

struct DrawCommand {
    enum class Kind : uint8_t {
        Clear,      // the whole surface to color
        Clip,       // on: clip to rect; off: unclipped
        Rects,      // rects blended (or written when opaque) in color
        Line,       // a hairline from (x0, y0) to (x1, y1)
        Triangles,  // a triangle list through SDL, textured or not
        Blit,       // pixels alpha-blended to dst, stretched, flipped and modulated by color
        Copy,       // texture rotated or added through SDL
        RunBegin,   // a cached run under key starts; count: the commands up to its RunEnd
        RunEnd,
    };
    Kind kind = Kind::Clear;
    bool on = false;       // Clip: clipping; Copy: additive
    uint8_t flip = 0;      // Blit, Copy: SDL_RendererFlip bits
    uint32_t color = 0;    // ARGB8
    SDL_Rect src{};        // Clip: the clip; Blit, Copy: the part of the picture
    SDL_Rect dst{};        // Blit, Copy: the destination
    float line[4]{};       // Line: x0, y0, x1, y1
    double angle = 0.0;    // Copy: degrees around dst's centre
    uint32_t first = 0;    // Rects, Triangles: range in the frame's rects or vertices
    uint32_t count = 0;
    uint64_t key = 0;      // RunBegin
    SDL_Surface* pixels = nullptr;  // Blit: the ARGB8888 picture
    Ref<Texture> texture;           // kept alive while the frame is kept, so no address is reused
};

struct FrameRecord {
    std::vector<DrawCommand> commands;
    std::vector<SDL_Rect> rects;
    std::vector<SDL_Vertex> vertices;

    void clear();
    // Whether command i of this frame draws the same pixels as command j of other.
    bool same(size_t i, const FrameRecord& other, size_t j) const;
    // Whether this whole record draws what other's commands from first (count of them) draw.
    bool same_as_run(const FrameRecord& other, size_t first, size_t count) const;
    // Becomes a copy of other's commands from first (count of them), with their rects and vertices.
    void assign_run(const FrameRecord& other, size_t first, size_t count);
    // The screen pixels command i may touch (conservative), false for commands that touch none.
    bool bounds(size_t i, SDL_Rect& out) const;
};
