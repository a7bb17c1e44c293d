// The drawing surface of the game: primitives, pictures and text in the local coordinates of
// the canvas item being drawn. Backends (headless, SDL2) implement a few screen-space calls;
// transforms, modulation, nine-patches and missing-picture boxes are handled here once.
#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/core/object.h"
#include "engine/render/font.h"
#include "engine/render/texture.h"
#include "engine/render/transform_2d.h"

// One vertex of a backend triangle list, in screen coordinates.
struct RenderVertex {
    Vector2 position;
    Color color;
    Vector2 uv;  // texture coordinates in 0..1
};

class Renderer {
public:
    static constexpr int LOGICAL_WIDTH = 1280;
    static constexpr int LOGICAL_HEIGHT = 720;

    virtual ~Renderer();

    // The renderer frames are drawn with, or null (set by whoever creates it).
    static Renderer* get_active();
    static void set_active(Renderer* renderer);

    virtual bool is_headless() const = 0;
    // Window mode on desktop; renderers without a window keep the mode asked for.
    virtual void set_fullscreen(bool on) { fullscreen_ = on; }
    virtual bool is_fullscreen() const { return fullscreen_; }
    // The logical size of the screen, 1280x720.
    Vector2 get_size() const { return {double(LOGICAL_WIDTH), double(LOGICAL_HEIGHT)}; }

    // Frame bracket: begin clears and resets transform, modulate and clip; end presents.
    void begin_frame(const Color& clear_color = Color(0, 0, 0, 1));
    void end_frame();
    int64_t get_frames_drawn() const { return frames_drawn_; }

    // State. The transform maps local coordinates to the screen.
    void set_transform(const Transform2D& t) { transform_ = t; }
    const Transform2D& get_transform() const { return transform_; }
    // Multiplies every colour drawn (canvas overlay, inherited and own modulate).
    void set_modulate(const Color& c) { modulate_ = c; }
    const Color& get_modulate() const { return modulate_; }
    // Additive drawing: pictures drawn while on add their colour to what lies below (lights).
    void set_additive(bool on) { additive_ = on; }
    bool is_additive() const { return additive_; }
    // Clips to a local rectangle (its screen bounds, intersected with the current clip).
    void push_clip_rect(const Rect2& local_rect);
    void pop_clip_rect();
    // Replaces the whole clip stack by one screen rectangle (null: unclipped).
    void set_clip_screen(const Rect2* screen_rect);
    // The current clip in screen coordinates; false when unclipped.
    bool get_clip_rect(Rect2& out) const;

    // Primitives. Widths are in local units; a width of 1 or less draws hairlines.
    void draw_rect(const Rect2& rect, const Color& color, bool filled = true, double width = 1.0);
    void draw_line(Vector2 from, Vector2 to, const Color& color, double width = 1.0);
    void draw_polyline(const std::vector<Vector2>& points, const Color& color, double width = 1.0, bool closed = false);
    // A filled simple polygon (convex or not), one colour.
    void draw_polygon(const std::vector<Vector2>& points, const Color& color);
    // A filled polygon with a texture mapped by uvs (0..1), e.g. a radial progress.
    void draw_textured_polygon(const Ref<Texture>& texture, const std::vector<Vector2>& points,
                               const std::vector<Vector2>& uvs, const Color& modulate = Color(1, 1, 1, 1));
    void draw_circle(Vector2 center, double radius, const Color& color, bool filled = true, double width = 1.0);

    // Pictures with colour modulation. A null or missing texture draws a tinted box with its name.
    void draw_texture(const Ref<Texture>& texture, Vector2 position, const Color& modulate = Color(1, 1, 1, 1));
    void draw_texture_rect(const Ref<Texture>& texture, const Rect2& dest, const Color& modulate = Color(1, 1, 1, 1),
                           bool flip_h = false, bool flip_v = false);
    // A part of the picture (src in texture pixels) stretched to dest.
    void draw_texture_rect_region(const Ref<Texture>& texture, const Rect2& dest, const Rect2& src,
                                  const Color& modulate = Color(1, 1, 1, 1), bool flip_h = false, bool flip_v = false);
    // Nine-patch: corners keep their size, edges and centre stretch. src empty = whole picture.
    void draw_nine_patch(const Ref<Texture>& texture, const Rect2& dest, const Rect2& src, int margin_left,
                         int margin_top, int margin_right, int margin_bottom, const Color& modulate = Color(1, 1, 1, 1),
                         bool draw_center = true);

    // A run of drawing that the backend may keep as a layer: when the run draws exactly what it
    // drew under the same key the frame before, the kept pixels stand in for it. Runs do not nest;
    // a begin inside a run, or an end outside one, is ignored.
    void begin_cached_run(uint64_t key);
    void end_cached_run();
    bool in_cached_run() const { return in_cached_run_; }

    // One line of text; position is the top-left corner of its line box (height
    // font->get_height(size)). A null font uses Font::get_default().
    void draw_string(const Ref<Font>& font, Vector2 position, const String& text, int font_size,
                     const Color& color = Color(1, 1, 1, 1));

protected:
    // Backend calls, screen coordinates, colours already modulated.
    virtual void backend_begin(const Color& clear_color) = 0;
    virtual void backend_end() = 0;
    virtual void backend_set_clip(const Rect2* screen_rect) = 0;
    virtual void backend_fill_rect(const Rect2& r, const Color& c) = 0;
    virtual void backend_line(Vector2 a, Vector2 b, const Color& c) = 0;
    // Several rectangles of one colour (polygon spans); the default calls backend_fill_rect.
    virtual void backend_fill_rects(const std::vector<Rect2>& rects, const Color& c);
    // Triangle list (3 vertices each); texture may be null.
    virtual void backend_triangles(const std::vector<RenderVertex>& vertices, Texture* texture) = 0;
    // Axis-aligned blit of src (texture pixels) to dst, rotated by degrees around dst's centre.
    virtual void backend_blit(Texture* texture, const Rect2& src, const Rect2& dst, const Color& c,
                              double angle_degrees, bool flip_h, bool flip_v) = 0;
    // Text at a pixel size with its top-left at a screen point, unscaled.
    virtual void backend_text(Font* font, int pixel_size, const String& text, Vector2 top_left, const Color& c) = 0;
    // The bounds of a cached run; backends without layers draw the run as it comes.
    virtual void backend_run_begin(uint64_t key) { (void)key; }
    virtual void backend_run_end() {}

private:
    void draw_missing(const Texture* texture, const Rect2& dest, const Color& modulate);
    void draw_quad_region(Texture* texture, const Rect2& dest, const Rect2& src, const Color& c, bool flip_h,
                          bool flip_v);
    void thick_segment(Vector2 a, Vector2 b, double width, std::vector<Vector2>& out) const;
    // Fills a screen-space polygon (even-odd) as pixel spans merged into rectangles: far cheaper
    // for the software renderer than triangles.
    void fill_polygon_screen(const std::vector<Vector2>& pts, const Color& c);
    std::vector<Rect2> span_rects_;
    // The spans of the outlines drawn this frame and the last, by a hash of their screen points.
    struct PolygonSpans {
        std::vector<Vector2> points;
        std::vector<Rect2> spans;
        int64_t frame = 0;
    };
    std::unordered_map<uint64_t, PolygonSpans> polygon_memo_;
    std::vector<double> crossings_;
    bool fullscreen_ = false;

    Transform2D transform_;
    bool additive_ = false;
    Color modulate_{1, 1, 1, 1};
    std::vector<Rect2> clips_;
    int64_t frames_drawn_ = 0;
    bool in_cached_run_ = false;
};
