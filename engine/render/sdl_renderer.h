// The SDL2 renderer: draws to a resizable window with a fixed logical size of 1280x720, or
// offscreen to a surface through the software renderer, whose frame can be saved as PNG.
// Rendered text is cached per text, size and colour, since unscaled blits are cheap. An offscreen
// frame is recorded and drawn at its end: the run of commands at its start that the frame before
// drew alike comes from a copy of the surface kept after that run.
#pragma once

#include <SDL2/SDL_rect.h>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/render/frame_record.h"
#include "engine/render/renderer.h"

struct SDL_Window;

class SdlRenderer : public Renderer {
public:
    ~SdlRenderer() override;

    // A window titled title; null with *error set when SDL, the window or the font fails.
    static std::unique_ptr<SdlRenderer> create_window(const String& title, String* error = nullptr);
    // An offscreen 1280x720 surface drawn by the software renderer (works with
    // SDL_VIDEODRIVER=dummy); null with *error set on failure.
    static std::unique_ptr<SdlRenderer> create_offscreen(String* error = nullptr);

    bool is_headless() const override { return false; }
    bool is_offscreen() const { return surface_ != nullptr; }
    SDL_Window* get_window() const { return window_; }
    void set_fullscreen(bool on) override;
    bool is_fullscreen() const override;

    // Writes the last drawn frame as a PNG file; false with *error on failure.
    bool save_png(const String& path, String* error = nullptr);
    // A pixel of the last frame (offscreen only); false when outside or not offscreen.
    bool get_pixel(int x, int y, Color& out) const;
    size_t text_cache_size() const { return text_cache_.size(); }
    // Textures this renderer holds now: cached texts and uploaded pictures.
    int64_t live_texture_count() const;
    // Offscreen: whether frames reuse their unchanged start (on by default; off draws every
    // command), and how many commands the last frame took from the kept copy.
    void set_frame_cache_enabled(bool on);
    size_t get_commands_reused() const { return commands_reused_; }

protected:
    void backend_begin(const Color& clear_color) override;
    void backend_end() override;
    void backend_set_clip(const Rect2* r) override;
    void backend_fill_rect(const Rect2& r, const Color& c) override;
    void backend_line(Vector2 a, Vector2 b, const Color& c) override;
    void backend_fill_rects(const std::vector<Rect2>& rects, const Color& c) override;
    void backend_triangles(const std::vector<RenderVertex>& v, Texture* t) override;
    void backend_blit(Texture* t, const Rect2& src, const Rect2& dst, const Color& c, double angle, bool flip_h,
                      bool flip_v) override;
    void backend_text(Font* font, int size, const String& text, Vector2 top_left, const Color& c) override;

private:
    SdlRenderer() = default;
    bool finish_setup(String* error);
    void trim_text_cache();
    // Offscreen: blends translucent spans (count from first) straight into the surface.
    void blend_rects_direct(const SDL_Rect* rects, size_t count, uint32_t argb);
    // Offscreen: alpha-blends a part of an ARGB picture into the surface, stretched to dst_rect
    // (nearest pixel) and flipped by flip's bits, modulated by mod (ARGB8).
    void blit_direct(SDL_Surface* src, const SDL_Rect& src_rect, const SDL_Rect& dst_rect, uint32_t mod, uint8_t flip);
    uint32_t* surface_row(int y) const;

    struct TextEntry {
        SDL_Texture* texture = nullptr;
        SDL_Surface* pixels = nullptr;  // offscreen: blended straight from here
        int w = 0;
        int h = 0;
        int64_t last_frame = 0;
    };

    // Offscreen: records a command, draws one, draws the frame recorded.
    DrawCommand& record(DrawCommand::Kind kind);
    void run(const FrameRecord& frame, const DrawCommand& c);
    void play_frame();
    void keep_copy(size_t at);
    void restore_copy();

    // What the copy holds: the surface after the first copy_at_ commands of the frame played
    // before, and the clip and draw state then.
    struct KeptCopy {
        SDL_Surface* pixels = nullptr;
        size_t at = 0;  // 0: no copy
        bool clip_on = false;
        SDL_Rect clip{0, 0, 0, 0};
        uint8_t draw[4]{};
        SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
    };

    SDL_Window* window_ = nullptr;
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unordered_map<String, TextEntry> text_cache_;
    std::vector<SDL_Rect> rect_buffer_;
    std::vector<int> stretch_columns_;  // blit_direct: the picture's column of each screen column
    std::vector<uint32_t> stretch_row_;
    bool clip_on_ = false;
    SDL_Rect clip_{0, 0, 0, 0};
    int64_t frame_ = 0;
    FrameRecord recording_;
    FrameRecord played_;  // the frame before, as drawn
    size_t last_common_ = 0;
    bool cache_enabled_ = true;
    size_t commands_reused_ = 0;
    KeptCopy copy_;
};
