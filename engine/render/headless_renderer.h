// The renderer of tests and --headless runs: draws nothing. On request it records what would
// have been drawn, in screen coordinates, so tests can check draw order and placement.
#pragma once

#include "engine/render/renderer.h"

class HeadlessRenderer : public Renderer {
public:
    struct Command {
        enum Kind { FILL_RECT, POLYGON, LINE, TRIANGLES, BLIT, TEXT };
        Kind kind = FILL_RECT;
        Rect2 rect;  // screen bounds
        Color color;
        String text;     // TEXT: the text
        String texture;  // BLIT/TRIANGLES: the texture path
    };

    bool is_headless() const override { return true; }
    void set_recording(bool on) { recording_ = on; }
    // What the last frame drew (cleared by begin_frame).
    const std::vector<Command>& commands() const { return commands_; }
    std::vector<String> texts() const;

protected:
    void backend_begin(const Color&) override { commands_.clear(); }
    void backend_end() override {}
    void backend_set_clip(const Rect2* r) override;
    void backend_fill_rect(const Rect2& r, const Color& c) override;
    void backend_line(Vector2 a, Vector2 b, const Color& c) override;
    // A polygon's spans arrive together: recorded as one POLYGON with their bounds.
    void backend_fill_rects(const std::vector<Rect2>& rects, const Color& c) override;
    void backend_triangles(const std::vector<RenderVertex>& v, Texture* t) override;
    void backend_blit(Texture* t, const Rect2& src, const Rect2& dst, const Color& c, double angle, bool flip_h,
                      bool flip_v) override;
    void backend_text(Font* font, int size, const String& text, Vector2 top_left, const Color& c) override;

private:
    void add(Command c);
    bool recording_ = false;
    bool clipped_ = false;
    Rect2 clip_;
    std::vector<Command> commands_;
};
