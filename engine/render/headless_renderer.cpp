/*
 * Records backend calls as a list of commands instead of drawing them. The base Renderer has
 * already applied transform and tint, so the bounds and colours stored here are final. The drawing
 * calls all pass through add, which drops them unless recording is on and they touch the current
 * clip.
 */
#include "engine/render/headless_renderer.h"

#include <algorithm>

std::vector<String> HeadlessRenderer::texts() const {
    std::vector<String> out;
    for (const Command& c : commands_)
        if (c.kind == Command::TEXT) out.push_back(c.text);
    return out;
}

// The rectangle is copied because the base class passes a pointer into its clip stack, which
// changes with the next push or pop.
void HeadlessRenderer::backend_set_clip(const Rect2* r) {
    clipped_ = r != nullptr;
    if (r) clip_ = *r;
}

void HeadlessRenderer::add(Command c) {
    if (!recording_) return;
    // Only bounds with a real area are culled, so text without a font (size 0x0) is recorded
    // wherever the clip is. Bounds are stored whole, not cut to the clip.
    if (clipped_ && !clip_.intersects(c.rect) && c.rect.size.x > 0 && c.rect.size.y > 0) return;
    commands_.push_back(std::move(c));
}

void HeadlessRenderer::backend_fill_rect(const Rect2& r, const Color& c) { add({Command::FILL_RECT, r, c, "", ""}); }

void HeadlessRenderer::backend_fill_rects(const std::vector<Rect2>& rects, const Color& c) {
    if (rects.empty()) return;
    // Starting from the first rectangle keeps the origin out of the bounds.
    double x0 = rects[0].position.x, y0 = rects[0].position.y, x1 = rects[0].end().x, y1 = rects[0].end().y;
    for (const Rect2& r : rects) {
        x0 = std::min(x0, r.position.x);
        y0 = std::min(y0, r.position.y);
        x1 = std::max(x1, r.end().x);
        y1 = std::max(y1, r.end().y);
    }
    add({Command::POLYGON, Rect2(x0, y0, x1 - x0, y1 - y0), c, "", ""});
}

void HeadlessRenderer::backend_line(Vector2 a, Vector2 b, const Color& c) {
    // A level or upright line would have bounds without area, so each side is at least 1.
    Rect2 r(std::min(a.x, b.x), std::min(a.y, b.y), std::max(1.0, std::abs(b.x - a.x)),
            std::max(1.0, std::abs(b.y - a.y)));
    add({Command::LINE, r, c, "", ""});
}

void HeadlessRenderer::backend_triangles(const std::vector<RenderVertex>& v, Texture* t) {
    if (v.empty()) return;
    double x0 = v[0].position.x, y0 = v[0].position.y, x1 = x0, y1 = y0;
    for (const RenderVertex& p : v) {
        x0 = std::min(x0, p.position.x);
        y0 = std::min(y0, p.position.y);
        x1 = std::max(x1, p.position.x);
        y1 = std::max(y1, p.position.y);
    }
    // The first vertex's colour stands for the whole batch.
    add({Command::TRIANGLES, Rect2(x0, y0, x1 - x0, y1 - y0), v[0].color, "", t ? t->get_path() : String()});
}

void HeadlessRenderer::backend_blit(Texture* t, const Rect2&, const Rect2& dst, const Color& c, double, bool, bool) {
    add({Command::BLIT, dst, c, "", t ? t->get_path() : String()});
}

void HeadlessRenderer::backend_text(Font* font, int size, const String& text, Vector2 top_left, const Color& c) {
    Vector2 s = font ? font->get_string_size(text, size) : Vector2();
    add({Command::TEXT, Rect2(top_left, s), c, text, ""});
}
