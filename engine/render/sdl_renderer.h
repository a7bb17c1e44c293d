// The SDL2 renderer: draws to a resizable window with a fixed logical size of 1280x720, or
// offscreen to a surface through the software renderer, whose frame can be saved as PNG.
// Rendered text is cached per text, size and colour, since unscaled blits are cheap. An offscreen
// frame is recorded and drawn at its end. A cached run that draws what it drew the frame before
// is kept as a layer once it held for two frames: the pixels it alone decides are copied from the
// layer, and the few it blends over what lies below (soft edges, glows) are drawn again, clipped
// to them, so the frame is the same pixel for pixel as one drawn command by command.
#pragma once

#include <SDL2/SDL_rect.h>
#include <cstdint>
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
    // Offscreen: whether cached runs are kept as layers (on by default; off draws every command),
    // how many commands the last frame took from kept layers, and how many layers were drawn
    // into since the renderer was made.
    void set_layer_cache_enabled(bool on);
    size_t get_commands_reused() const { return commands_reused_; }
    int64_t get_layers_built() const { return layers_built_; }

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
    void backend_run_begin(uint64_t key) override;
    void backend_run_end() override;

private:
    SdlRenderer() = default;
    bool finish_setup(String* error);
    void trim_text_cache();
    // Offscreen: blends translucent spans (count from first) straight into the surface.
    void blend_rects_direct(const SDL_Rect* rects, size_t count, uint32_t argb);
    // Offscreen: alpha-blends a part of an ARGB picture into the surface, stretched to dst_rect
    // (nearest pixel) and flipped by flip's bits, modulated by mod (ARGB8). owner, when given,
    // holds src: a large stretch of it is then kept for the frames that draw it alike.
    void blit_direct(SDL_Surface* src, const SDL_Rect& src_rect, const SDL_Rect& dst_rect, uint32_t mod, uint8_t flip,
                     const Ref<Texture>& owner = Ref<Texture>());
    uint32_t* surface_row(int y) const;
    // Offscreen: whether a screen rectangle meets the surface.
    bool on_surface(const SDL_Rect& r) const;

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

    // The clip and draw state a run starts or ends with.
    struct RunState {
        bool clip_on = false;
        SDL_Rect clip{0, 0, 0, 0};
        uint8_t draw[4]{};
        SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
        bool operator==(const RunState& o) const;
    };
    struct Span {
        int y, x, w;
    };
    // A screen rectangle with pixels the run blends over what lies below, and the commands of the
    // run that may touch it.
    struct Patch {
        SDL_Rect rect;
        std::vector<uint32_t> commands;
    };
    struct KeptRun {
        FrameRecord record;  // as drawn the last frame it came
        RunState start, end;
        bool have_record = false;
        bool ready = false;             // pixels, spans and patches hold the layer
        SDL_Surface* pixels = nullptr;  // the layer: the colour of every pixel the run decides
        std::vector<Span> spans;        // where the run decides the pixel whatever lay below
        std::vector<Patch> patches;
        int64_t last_frame = 0;
    };

    void play_run(size_t begin);
    void play_record(const FrameRecord& record);
    void build_layer(KeptRun& kept);
    void composite(const KeptRun& kept);
    RunState current_state() const;
    void apply_state(const RunState& s);
    // Sets the clip, within outer_clip_ while a patch is drawn again.
    void set_clip(bool on, const SDL_Rect& rect);
    SDL_Surface* same_size_surface(SDL_Surface*& s);
    void fill_surface(uint32_t argb);

    SDL_Window* window_ = nullptr;
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unordered_map<String, TextEntry> text_cache_;
    std::vector<SDL_Rect> rect_buffer_;
    std::vector<int> stretch_columns_;  // blit_direct: the picture's column of each screen column
    std::vector<uint32_t> stretch_row_;
    // A large stretched picture as drawn last (a sky-wide glow): its picture rows gathered to the
    // screen's columns, once per picture row, and which of them each screen row shows.
    struct Stretch {
        Ref<Texture> owner;  // keeps the picture, so its address is not reused
        SDL_Surface* src = nullptr;
        SDL_Rect src_rect{}, dst{}, vis{};
        uint8_t flip = 0;
        std::vector<uint32_t> rows;
        std::vector<uint32_t> row_of;
        int64_t last_frame = 0;
    };
    Stretch stretches_[2];
    bool clip_on_ = false;
    SDL_Rect clip_{0, 0, 0, 0};
    int64_t frame_ = 0;
    FrameRecord recording_;
    size_t open_run_ = SIZE_MAX;    // the RunBegin of the run being recorded
    size_t last_run_ = SIZE_MAX;    // the RunBegin of the last run recorded
    size_t closed_run_ = SIZE_MAX;  // the RunEnd of the last run, while none is open
    bool cache_enabled_ = true;
    bool clear_opaque_ = true;
    size_t commands_reused_ = 0;
    int64_t layers_built_ = 0;
    std::unordered_map<uint64_t, KeptRun> runs_;
    SDL_Surface* below_ = nullptr;  // building a layer: what lay below the run
    const SDL_Rect* outer_clip_ = nullptr;
};
