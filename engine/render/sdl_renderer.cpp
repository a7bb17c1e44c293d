#include "engine/render/sdl_renderer.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <SDL2/SDL_ttf.h>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <span>

#ifdef __SSE2__
#include <emmintrin.h>
#endif
#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#endif

#include "engine/core/print.h"

namespace {

constexpr size_t TEXT_CACHE_SOFT_MAX = 1500;
constexpr int64_t TEXT_CACHE_KEEP_FRAMES = 120;
constexpr int64_t TEXT_CACHE_IDLE_FRAMES = 600;

void fail(String* error, const String& message) {
    print_error(message);
    if (error) *error = message;
}

bool start_video(String* error) {
    if (SDL_WasInit(SDL_INIT_VIDEO)) return true;
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        fail(error, String("[Renderer] SDL video could not start: ") + SDL_GetError());
        return false;
    }
    return true;
}

uint8_t to8(double v) { return uint8_t(std::lround(std::clamp(v, 0.0, 1.0) * 255.0)); }

uint32_t to_argb(const Color& c) {
    return (uint32_t(to8(c.a)) << 24) | (uint32_t(to8(c.r)) << 16) | (uint32_t(to8(c.g)) << 8) | to8(c.b);
}
uint8_t alpha_of(uint32_t argb) { return uint8_t(argb >> 24); }
uint8_t red_of(uint32_t argb) { return uint8_t(argb >> 16); }
uint8_t green_of(uint32_t argb) { return uint8_t(argb >> 8); }
uint8_t blue_of(uint32_t argb) { return uint8_t(argb); }

// Opaque colours fill without blending: the software renderer then writes rows directly.
void set_draw_color(SDL_Renderer* r, uint32_t argb) {
    const uint8_t a = alpha_of(argb);
    SDL_SetRenderDrawBlendMode(r, a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(r, red_of(argb), green_of(argb), blue_of(argb), a);
}
void set_draw_color(SDL_Renderer* r, const Color& c) { set_draw_color(r, to_argb(c)); }

// Screen rectangles in whole pixels; far-off or broken coordinates are clamped, not overflowed.
int to_px(double v) {
    if (!std::isfinite(v)) return 0;
    return int(std::lround(std::clamp(v, -1.0e6, 1.0e6)));
}

SDL_Rect to_sdl(const Rect2& r) {
    int x0 = to_px(r.position.x), y0 = to_px(r.position.y);
    int x1 = to_px(r.end().x), y1 = to_px(r.end().y);
    return {x0, y0, x1 - x0, y1 - y0};
}

// A colour modulation as factors of 0..256 per channel.
struct BlendMod {
    uint32_t r = 256, g = 256, b = 256, a = 256;
    bool white() const { return r == 256 && g == 256 && b == 256; }
};

uint32_t factor(uint8_t v) { return v + (v >> 7u); }

BlendMod blend_mod(uint32_t argb) {
    return {factor(red_of(argb)), factor(green_of(argb)), factor(blue_of(argb)), factor(alpha_of(argb))};
}

#if defined(__x86_64__) && defined(__GNUC__)
#define LIFESIM_AVX2 1
// The processor blends eight pixels at a time where it can; the arithmetic is the four-pixel one's.
bool has_avx2() {
    static const bool yes = __builtin_cpu_supports("avx2");
    return yes;
}

// blend_row's work on the first pixels in steps of eight; returns how many it did.
__attribute__((target("avx2"))) int blend_row_avx2(uint32_t* dp, const uint32_t* sp, int w, const BlendMod& m) {
    const bool white = m.white();
    const __m256i zero = _mm256_setzero_si256();
    const __m256i opaque = _mm256_set1_epi32(int(0xFF000000u));
    const __m256i c256 = _mm256_set1_epi16(256);
    const __m256i mod = _mm256_set1_epi32(int(m.a));
    const __m256i c255 = _mm256_set1_epi32(255);
    const __m256i tint = _mm256_set_epi16(256, short(m.r), short(m.g), short(m.b), 256, short(m.r), short(m.g),
                                          short(m.b), 256, short(m.r), short(m.g), short(m.b), 256, short(m.r),
                                          short(m.g), short(m.b));
    __m256i last = zero, src_lo = zero, src_hi = zero, inv_lo = c256, inv_hi = c256;
    bool have_last = false;
    int x = 0;
    for (; x + 8 <= w; x += 8) {
        __m256i sv = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(sp + x));
        if (!have_last || _mm256_movemask_epi8(_mm256_cmpeq_epi32(sv, last)) != -1) {
            __m256i a = _mm256_srli_epi32(sv, 24);
            if (_mm256_movemask_epi8(_mm256_cmpeq_epi32(a, zero)) == -1) continue;
            if (m.a == 256 && white && _mm256_movemask_epi8(_mm256_cmpeq_epi32(a, c255)) == -1) {
                _mm256_storeu_si256(reinterpret_cast<__m256i*>(dp + x), sv);
                continue;
            }
            a = _mm256_srli_epi32(_mm256_mullo_epi16(a, mod), 8);
            a = _mm256_add_epi32(a, _mm256_srli_epi32(a, 7));
            __m256i a16 = _mm256_or_si256(a, _mm256_slli_epi32(a, 16));
            __m256i a_lo = _mm256_unpacklo_epi32(a16, a16), a_hi = _mm256_unpackhi_epi32(a16, a16);
            __m256i so = _mm256_or_si256(sv, opaque);
            __m256i s_lo = _mm256_unpacklo_epi8(so, zero), s_hi = _mm256_unpackhi_epi8(so, zero);
            if (!white) {
                s_lo = _mm256_srli_epi16(_mm256_mullo_epi16(s_lo, tint), 8);
                s_hi = _mm256_srli_epi16(_mm256_mullo_epi16(s_hi, tint), 8);
            }
            src_lo = _mm256_mullo_epi16(s_lo, a_lo);
            src_hi = _mm256_mullo_epi16(s_hi, a_hi);
            inv_lo = _mm256_sub_epi16(c256, a_lo);
            inv_hi = _mm256_sub_epi16(c256, a_hi);
            last = sv;
            have_last = true;
        }
        __m256i dv = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(dp + x));
        __m256i d_lo = _mm256_unpacklo_epi8(dv, zero), d_hi = _mm256_unpackhi_epi8(dv, zero);
        __m256i lo = _mm256_srli_epi16(_mm256_add_epi16(_mm256_mullo_epi16(d_lo, inv_lo), src_lo), 8);
        __m256i hi = _mm256_srli_epi16(_mm256_add_epi16(_mm256_mullo_epi16(d_hi, inv_hi), src_hi), 8);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(dp + x), _mm256_packus_epi16(lo, hi));
    }
    return x;
}

// One colour over w pixels of a row, eight at a time: out = (dst * inv + src) / 256 per channel.
__attribute__((target("avx2"))) int blend_span_avx2(uint8_t* row, int w, uint16_t inv16, const uint16_t* src4) {
    const __m256i zero = _mm256_setzero_si256();
    const __m256i inv = _mm256_set1_epi16(short(inv16));
    const __m256i src = _mm256_set_epi16(short(src4[3]), short(src4[2]), short(src4[1]), short(src4[0]),
                                         short(src4[3]), short(src4[2]), short(src4[1]), short(src4[0]),
                                         short(src4[3]), short(src4[2]), short(src4[1]), short(src4[0]),
                                         short(src4[3]), short(src4[2]), short(src4[1]), short(src4[0]));
    int x = 0;
    for (; x + 8 <= w; x += 8) {
        __m256i d = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(row + x * 4));
        __m256i lo = _mm256_unpacklo_epi8(d, zero), hi = _mm256_unpackhi_epi8(d, zero);
        lo = _mm256_srli_epi16(_mm256_add_epi16(_mm256_mullo_epi16(lo, inv), src), 8);
        hi = _mm256_srli_epi16(_mm256_add_epi16(_mm256_mullo_epi16(hi, inv), src), 8);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(row + x * 4), _mm256_packus_epi16(lo, hi));
    }
    return x;
}
#endif

// Alpha-blends w ARGB pixels of src, modulated by m, over dst: out = (dst * (256 - a) + src * a) / 256
// per channel, the source's alpha channel counted as 255.
void blend_row(uint32_t* dp, const uint32_t* sp, int w, const BlendMod& m) {
    int x = 0;
    const bool white = m.white();
#ifdef LIFESIM_AVX2
    if (has_avx2()) x = blend_row_avx2(dp, sp, w, m);
#endif
#ifdef __SSE2__
    const __m128i zero = _mm_setzero_si128();
    const __m128i opaque = _mm_set1_epi32(int(0xFF000000u));
    const __m128i c256 = _mm_set1_epi16(256);
    const __m128i mod = _mm_set1_epi32(int(m.a));
    const __m128i c255 = _mm_set1_epi32(255);
    const __m128i tint = _mm_set_epi16(256, short(m.r), short(m.g), short(m.b), 256, short(m.r), short(m.g), short(m.b));
    // The source's terms for the last four pixels: stretched pictures and soft glows repeat them.
    __m128i last = _mm_setzero_si128(), src_lo = zero, src_hi = zero, inv_lo = c256, inv_hi = c256;
    bool have_last = false;
    for (; x + 4 <= w; x += 4) {
        __m128i sv = _mm_loadu_si128(reinterpret_cast<const __m128i*>(sp + x));
        if (!have_last || _mm_movemask_epi8(_mm_cmpeq_epi32(sv, last)) != 0xFFFF) {
            __m128i a = _mm_srli_epi32(sv, 24);
            if (_mm_movemask_epi8(_mm_cmpeq_epi32(a, zero)) == 0xFFFF) continue;  // all clear
            if (m.a == 256 && white && _mm_movemask_epi8(_mm_cmpeq_epi32(a, c255)) == 0xFFFF) {
                _mm_storeu_si128(reinterpret_cast<__m128i*>(dp + x), sv);  // all opaque
                continue;
            }
            a = _mm_srli_epi32(_mm_mullo_epi16(a, mod), 8);  // alpha * modulate
            a = _mm_add_epi32(a, _mm_srli_epi32(a, 7));      // 0..256
            __m128i a16 = _mm_or_si128(a, _mm_slli_epi32(a, 16));
            __m128i a_lo = _mm_unpacklo_epi32(a16, a16), a_hi = _mm_unpackhi_epi32(a16, a16);
            __m128i so = _mm_or_si128(sv, opaque);
            __m128i s_lo = _mm_unpacklo_epi8(so, zero), s_hi = _mm_unpackhi_epi8(so, zero);
            if (!white) {
                s_lo = _mm_srli_epi16(_mm_mullo_epi16(s_lo, tint), 8);
                s_hi = _mm_srli_epi16(_mm_mullo_epi16(s_hi, tint), 8);
            }
            src_lo = _mm_mullo_epi16(s_lo, a_lo);
            src_hi = _mm_mullo_epi16(s_hi, a_hi);
            inv_lo = _mm_sub_epi16(c256, a_lo);
            inv_hi = _mm_sub_epi16(c256, a_hi);
            last = sv;
            have_last = true;
        }
        __m128i dv = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dp + x));
        __m128i d_lo = _mm_unpacklo_epi8(dv, zero), d_hi = _mm_unpackhi_epi8(dv, zero);
        __m128i lo = _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(d_lo, inv_lo), src_lo), 8);
        __m128i hi = _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(d_hi, inv_hi), src_hi), 8);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dp + x), _mm_packus_epi16(lo, hi));
    }
#endif
    const uint32_t tint_of[4] = {m.b, m.g, m.r, 256};
    for (; x < w; ++x) {
        uint32_t sv = sp[x];
        uint32_t a = ((sv >> 24) * m.a) >> 8;
        if (a == 0) continue;
        a += a >> 7;
        uint32_t ia = 256 - a, dv = dp[x];
        uint32_t out = 0;
        for (int sh = 0; sh < 32; sh += 8) {
            uint32_t sc = sh == 24 ? 255 : (((sv >> sh) & 0xFF) * tint_of[sh / 8]) >> 8, dc = (dv >> sh) & 0xFF;
            out |= ((dc * ia + sc * a) >> 8) << sh;
        }
        dp[x] = out;
    }
}

}  // namespace

SdlRenderer::~SdlRenderer() {
    for (auto& [key, e] : text_cache_) {
        if (e.texture) SDL_DestroyTexture(e.texture);
        if (e.pixels) SDL_FreeSurface(e.pixels);
    }
    if (renderer_) {
        TextureCache::release_gpu(renderer_);
        SDL_DestroyRenderer(renderer_);
    }
    if (copy_.pixels) SDL_FreeSurface(copy_.pixels);
    if (surface_) SDL_FreeSurface(surface_);
    if (window_) SDL_DestroyWindow(window_);
}

std::unique_ptr<SdlRenderer> SdlRenderer::create_window(const String& title, String* error) {
    if (!start_video(error)) return nullptr;
    std::unique_ptr<SdlRenderer> r(new SdlRenderer());
    r->window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, LOGICAL_WIDTH,
                                  LOGICAL_HEIGHT, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!r->window_) {
        fail(error, String("[Renderer] cannot open the window: ") + SDL_GetError());
        return nullptr;
    }
    r->renderer_ = SDL_CreateRenderer(r->window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!r->renderer_) r->renderer_ = SDL_CreateRenderer(r->window_, -1, SDL_RENDERER_SOFTWARE);
    if (!r->renderer_) {
        fail(error, String("[Renderer] cannot create a renderer: ") + SDL_GetError());
        return nullptr;
    }
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    SDL_RenderSetLogicalSize(r->renderer_, LOGICAL_WIDTH, LOGICAL_HEIGHT);
    if (!r->finish_setup(error)) return nullptr;
    return r;
}

std::unique_ptr<SdlRenderer> SdlRenderer::create_offscreen(String* error) {
    // Video is only needed for the event queue; offscreen drawing works without it.
    if (!SDL_WasInit(SDL_INIT_VIDEO) && SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) SDL_InitSubSystem(SDL_INIT_EVENTS);
    std::unique_ptr<SdlRenderer> r(new SdlRenderer());
    r->surface_ = SDL_CreateRGBSurfaceWithFormat(0, LOGICAL_WIDTH, LOGICAL_HEIGHT, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!r->surface_) {
        fail(error, String("[Renderer] cannot create the offscreen surface: ") + SDL_GetError());
        return nullptr;
    }
    r->renderer_ = SDL_CreateSoftwareRenderer(r->surface_);
    if (!r->renderer_) {
        fail(error, String("[Renderer] cannot create the software renderer: ") + SDL_GetError());
        return nullptr;
    }
    if (!r->finish_setup(error)) return nullptr;
    return r;
}

bool SdlRenderer::finish_setup(String* error) {
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    if (!ensure_ttf_started()) {
        fail(error, "[Renderer] SDL_ttf could not start");
        return false;
    }
    Ref<Font> font = Font::get_default();
    if (!font || !font->face(16)) {
        fail(error,
             "[Renderer] no usable font: install fonts-wqy-microhei or set LIFESIM_FONT to a "
             "CJK-capable .ttf/.ttc file");
        return false;
    }
    return true;
}

void SdlRenderer::set_fullscreen(bool on) {
    if (window_)
        SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    else
        Renderer::set_fullscreen(on);
}

bool SdlRenderer::is_fullscreen() const {
    if (!window_) return Renderer::is_fullscreen();
    return (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

void SdlRenderer::set_frame_cache_enabled(bool on) {
    cache_enabled_ = on;
    copy_.at = 0;
}

DrawCommand& SdlRenderer::record(DrawCommand::Kind kind) {
    recording_.commands.emplace_back();
    recording_.commands.back().kind = kind;
    return recording_.commands.back();
}

void SdlRenderer::backend_begin(const Color& c) {
    ++frame_;
    if (surface_) {
        recording_.clear();
        record(DrawCommand::Kind::Clear).color = to_argb(c);
        return;
    }
    SDL_SetRenderDrawColor(renderer_, to8(c.r), to8(c.g), to8(c.b), to8(c.a));
    SDL_RenderClear(renderer_);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

void SdlRenderer::backend_end() {
    if (surface_) play_frame();
    if (window_)
        SDL_RenderPresent(renderer_);
    else
        SDL_RenderFlush(renderer_);
    trim_text_cache();
}

void SdlRenderer::play_frame() {
    const size_t n = recording_.commands.size();
    const size_t common = cache_enabled_ ? recording_.common_prefix(played_) : 0;
    commands_reused_ = 0;
    size_t start = 0;
    if (copy_.at > 0 && copy_.at <= common) {
        restore_copy();
        start = copy_.at;
        commands_reused_ = start;
    } else {
        copy_.at = 0;
    }
    // The copy moves to a longer unchanged start once it held for two frames, so that a start
    // that changes every frame does not cost a copy every frame.
    const size_t keep_at = cache_enabled_ && common > copy_.at && common == last_common_ ? common : SIZE_MAX;
    last_common_ = common;
    for (size_t i = start; i < n; ++i) {
        if (i == keep_at) keep_copy(i);
        run(recording_, recording_.commands[i]);
    }
    if (keep_at == n) keep_copy(n);
    std::swap(played_, recording_);
    recording_.clear();
}

void SdlRenderer::keep_copy(size_t at) {
    SDL_RenderFlush(renderer_);
    if (!copy_.pixels) copy_.pixels = SDL_CreateRGBSurfaceWithFormat(0, surface_->w, surface_->h, 32, surface_->format->format);
    if (!copy_.pixels || copy_.pixels->pitch != surface_->pitch) {
        copy_.at = 0;
        return;
    }
    std::memcpy(copy_.pixels->pixels, surface_->pixels, size_t(surface_->h) * size_t(surface_->pitch));
    copy_.at = at;
    copy_.clip_on = clip_on_;
    copy_.clip = clip_;
    SDL_GetRenderDrawColor(renderer_, &copy_.draw[0], &copy_.draw[1], &copy_.draw[2], &copy_.draw[3]);
    SDL_GetRenderDrawBlendMode(renderer_, &copy_.blend);
}

void SdlRenderer::restore_copy() {
    std::memcpy(surface_->pixels, copy_.pixels->pixels, size_t(surface_->h) * size_t(surface_->pitch));
    clip_on_ = copy_.clip_on;
    clip_ = copy_.clip;
    SDL_RenderSetClipRect(renderer_, clip_on_ ? &clip_ : nullptr);
    SDL_SetRenderDrawColor(renderer_, copy_.draw[0], copy_.draw[1], copy_.draw[2], copy_.draw[3]);
    SDL_SetRenderDrawBlendMode(renderer_, copy_.blend);
}

void SdlRenderer::run(const FrameRecord& frame, const DrawCommand& c) {
    switch (c.kind) {
        case DrawCommand::Kind::Clear:
            SDL_SetRenderDrawColor(renderer_, red_of(c.color), green_of(c.color), blue_of(c.color), alpha_of(c.color));
            SDL_RenderClear(renderer_);
            SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
            return;
        case DrawCommand::Kind::Clip:
            clip_on_ = c.on;
            clip_ = c.src;
            SDL_RenderSetClipRect(renderer_, c.on ? &c.src : nullptr);
            return;
        case DrawCommand::Kind::Rects:
            blend_rects_direct(&frame.rects[c.first], c.count, c.color);
            return;
        case DrawCommand::Kind::Line:
            set_draw_color(renderer_, c.color);
            SDL_RenderDrawLineF(renderer_, c.line[0], c.line[1], c.line[2], c.line[3]);
            return;
        case DrawCommand::Kind::Triangles: {
            SDL_Texture* tex = c.texture.is_valid() ? c.texture->gpu_texture(renderer_) : nullptr;
            SDL_RenderGeometry(renderer_, tex, &frame.vertices[c.first], int(c.count), nullptr, 0);
            return;
        }
        case DrawCommand::Kind::Blit:
            blit_direct(c.pixels, c.src, c.dst, c.color, c.flip);
            return;
        case DrawCommand::Kind::Copy: {
            SDL_Texture* tex = c.texture->gpu_texture(renderer_);
            if (!tex) return;
            SDL_SetTextureColorMod(tex, red_of(c.color), green_of(c.color), blue_of(c.color));
            SDL_SetTextureAlphaMod(tex, alpha_of(c.color));
            if (c.on) SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_ADD);
            if (c.angle == 0.0 && c.flip == 0)
                SDL_RenderCopy(renderer_, tex, &c.src, &c.dst);
            else
                SDL_RenderCopyEx(renderer_, tex, &c.src, &c.dst, c.angle, nullptr, SDL_RendererFlip(c.flip));
            if (c.on) SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
            return;
        }
    }
}

void SdlRenderer::backend_set_clip(const Rect2* r) {
    SDL_Rect rect{0, 0, 0, 0};
    if (r) {
        rect = to_sdl(*r);
        if (rect.w <= 0 || rect.h <= 0) rect = {-10, -10, 1, 1};  // empty clip: draw nothing visible
    }
    if (surface_) {
        DrawCommand& c = record(DrawCommand::Kind::Clip);
        c.on = r != nullptr;
        c.src = rect;
        return;
    }
    clip_on_ = r != nullptr;
    clip_ = rect;
    SDL_RenderSetClipRect(renderer_, r ? &rect : nullptr);
}

void SdlRenderer::backend_fill_rect(const Rect2& r, const Color& c) {
    SDL_Rect rect = to_sdl(r);
    if (rect.w <= 0 || rect.h <= 0) return;
    if (surface_) {
        DrawCommand& cmd = record(DrawCommand::Kind::Rects);
        cmd.color = to_argb(c);
        cmd.first = uint32_t(recording_.rects.size());
        cmd.count = 1;
        recording_.rects.push_back(rect);
        return;
    }
    set_draw_color(renderer_, c);
    SDL_RenderFillRect(renderer_, &rect);
}

void SdlRenderer::backend_fill_rects(const std::vector<Rect2>& rects, const Color& c) {
    std::vector<SDL_Rect>& out = surface_ ? recording_.rects : rect_buffer_;
    if (!surface_) out.clear();
    const size_t first = out.size();
    for (const Rect2& r : rects) {
        SDL_Rect s = to_sdl(r);
        if (s.w > 0 && s.h > 0) out.push_back(s);
    }
    if (out.size() == first) return;
    if (surface_) {
        DrawCommand& cmd = record(DrawCommand::Kind::Rects);
        cmd.color = to_argb(c);
        cmd.first = uint32_t(first);
        cmd.count = uint32_t(out.size() - first);
        return;
    }
    set_draw_color(renderer_, c);
    SDL_RenderFillRects(renderer_, rect_buffer_.data(), int(rect_buffer_.size()));
}

void SdlRenderer::blend_rects_direct(const SDL_Rect* rects, size_t count, uint32_t argb) {
    SDL_RenderFlush(renderer_);  // what was queued before lands first
    SDL_Rect bounds{0, 0, surface_->w, surface_->h};
    if (clip_on_) SDL_IntersectRect(&bounds, &clip_, &bounds);
    // out = (dst * (256 - a) + src * a) / 256 per channel, source alpha channel 255.
    const uint32_t a8 = alpha_of(argb);
    const uint16_t a = uint16_t(a8 + (a8 >> 7));
    const uint16_t ia = uint16_t(256 - a);
    const uint16_t sb = uint16_t(blue_of(argb) * a), sg = uint16_t(green_of(argb) * a),
                   sr = uint16_t(red_of(argb) * a), sa = uint16_t(255 * a);
#ifdef __SSE2__
    const __m128i zero = _mm_setzero_si128();
    const __m128i src =
        _mm_set_epi16(short(sa), short(sr), short(sg), short(sb), short(sa), short(sr), short(sg), short(sb));
    const __m128i inv = _mm_set1_epi16(short(ia));
#endif
    auto* base = static_cast<uint8_t*>(surface_->pixels);
#ifdef LIFESIM_AVX2
    const bool avx2 = has_avx2();
    const uint16_t src4[4] = {sb, sg, sr, sa};
#endif
    if (a8 == 255) {
        const uint32_t px = argb;
        for (const SDL_Rect& r0 : std::span(rects, count)) {
            SDL_Rect r;
            if (!SDL_IntersectRect(&r0, &bounds, &r)) continue;
            for (int y = r.y; y < r.y + r.h; ++y)
                std::fill_n(reinterpret_cast<uint32_t*>(base + size_t(y) * size_t(surface_->pitch)) + r.x, r.w, px);
        }
        return;
    }
    for (const SDL_Rect& r0 : std::span(rects, count)) {
        SDL_Rect r;
        if (!SDL_IntersectRect(&r0, &bounds, &r)) continue;
        for (int y = r.y; y < r.y + r.h; ++y) {
            auto* row = base + size_t(y) * size_t(surface_->pitch) + size_t(r.x) * 4;
            int x = 0;
#ifdef LIFESIM_AVX2
            if (avx2) x = blend_span_avx2(row, r.w, ia, src4);
#endif
#ifdef __SSE2__
            for (; x + 4 <= r.w; x += 4) {
                __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + x * 4));
                __m128i lo = _mm_unpacklo_epi8(d, zero), hi = _mm_unpackhi_epi8(d, zero);
                lo = _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(lo, inv), src), 8);
                hi = _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(hi, inv), src), 8);
                _mm_storeu_si128(reinterpret_cast<__m128i*>(row + x * 4), _mm_packus_epi16(lo, hi));
            }
#endif
            for (; x < r.w; ++x) {
                uint8_t* p = row + x * 4;  // B, G, R, A in memory
                p[0] = uint8_t((p[0] * ia + sb) >> 8);
                p[1] = uint8_t((p[1] * ia + sg) >> 8);
                p[2] = uint8_t((p[2] * ia + sr) >> 8);
                p[3] = uint8_t((p[3] * ia + sa) >> 8);
            }
        }
    }
}

void SdlRenderer::blit_direct(SDL_Surface* src, const SDL_Rect& src_rect, const SDL_Rect& dst_rect, uint32_t mod,
                              uint8_t flip) {
    SDL_RenderFlush(renderer_);
    SDL_Rect bounds{0, 0, surface_->w, surface_->h};
    if (clip_on_) SDL_IntersectRect(&bounds, &clip_, &bounds);
    SDL_Rect sr = src_rect, dst = dst_rect, vis;
    const SDL_Rect whole{0, 0, src->w, src->h};
    const bool scaled = dst.w != sr.w || dst.h != sr.h || flip != 0;
    if (!scaled) {
        // Unscaled: the part of the picture that exists, at the same offset.
        if (!SDL_IntersectRect(&sr, &whole, &sr)) return;
        dst = {dst.x + sr.x - src_rect.x, dst.y + sr.y - src_rect.y, sr.w, sr.h};
    } else if (!SDL_IntersectRect(&sr, &whole, &sr) || sr.w != src_rect.w || sr.h != src_rect.h) {
        return;  // a stretched part reaching outside the picture goes through SDL instead
    }
    if (dst.w <= 0 || dst.h <= 0 || !SDL_IntersectRect(&dst, &bounds, &vis)) return;
    const BlendMod m = blend_mod(mod);
    if (SDL_MUSTLOCK(src)) SDL_LockSurface(src);
    const auto* pixels = static_cast<const uint8_t*>(src->pixels);
    auto source_row = [&](int sy) {
        return reinterpret_cast<const uint32_t*>(pixels + size_t(sy) * size_t(src->pitch));
    };
    if (!scaled) {
        const int sx0 = sr.x + (vis.x - dst.x), sy0 = sr.y + (vis.y - dst.y);
        for (int y = 0; y < vis.h; ++y)
            blend_row(surface_row(vis.y + y) + vis.x, source_row(sy0 + y) + sx0, vis.w, m);
    } else {
        // Nearest pixel: each screen pixel's centre mapped into the picture.
        stretch_columns_.resize(size_t(vis.w));
        stretch_row_.resize(size_t(vis.w));
        for (int x = 0; x < vis.w; ++x) {
            const int64_t fx = (int64_t(2 * (vis.x + x - dst.x) + 1) * sr.w) / (2 * int64_t(dst.w));
            stretch_columns_[size_t(x)] = sr.x + int((flip & SDL_FLIP_HORIZONTAL) ? sr.w - 1 - fx : fx);
        }
        int gathered = -1;  // the picture row stretch_row_ holds: enlarged rows repeat
        for (int y = 0; y < vis.h; ++y) {
            const int64_t fy = (int64_t(2 * (vis.y + y - dst.y) + 1) * sr.h) / (2 * int64_t(dst.h));
            const int sy = sr.y + int((flip & SDL_FLIP_VERTICAL) ? sr.h - 1 - fy : fy);
            if (sy != gathered) {
                const uint32_t* row = source_row(sy);
                for (int x = 0; x < vis.w; ++x) stretch_row_[size_t(x)] = row[stretch_columns_[size_t(x)]];
                gathered = sy;
            }
            blend_row(surface_row(vis.y + y) + vis.x, stretch_row_.data(), vis.w, m);
        }
    }
    if (SDL_MUSTLOCK(src)) SDL_UnlockSurface(src);
}

uint32_t* SdlRenderer::surface_row(int y) const {
    return reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(surface_->pixels) + size_t(y) * size_t(surface_->pitch));
}

void SdlRenderer::backend_line(Vector2 a, Vector2 b, const Color& c) {
    if (surface_) {
        DrawCommand& cmd = record(DrawCommand::Kind::Line);
        cmd.color = to_argb(c);
        cmd.line[0] = float(a.x), cmd.line[1] = float(a.y), cmd.line[2] = float(b.x), cmd.line[3] = float(b.y);
        return;
    }
    set_draw_color(renderer_, c);
    SDL_RenderDrawLineF(renderer_, float(a.x), float(a.y), float(b.x), float(b.y));
}

void SdlRenderer::backend_triangles(const std::vector<RenderVertex>& v, Texture* t) {
    std::vector<SDL_Vertex> own;
    std::vector<SDL_Vertex>& out = surface_ ? recording_.vertices : own;
    const size_t first = out.size();
    out.reserve(first + v.size());
    for (const RenderVertex& p : v)
        out.push_back({{float(p.position.x), float(p.position.y)},
                       {to8(p.color.r), to8(p.color.g), to8(p.color.b), to8(p.color.a)},
                       {float(p.uv.x), float(p.uv.y)}});
    if (surface_) {
        DrawCommand& cmd = record(DrawCommand::Kind::Triangles);
        cmd.texture = Ref<Texture>(t);
        cmd.first = uint32_t(first);
        cmd.count = uint32_t(v.size());
        return;
    }
    SDL_Texture* tex = t ? t->gpu_texture(renderer_) : nullptr;
    SDL_RenderGeometry(renderer_, tex, out.data(), int(out.size()), nullptr, 0);
}

void SdlRenderer::backend_blit(Texture* t, const Rect2& src, const Rect2& dst, const Color& c, double angle,
                               bool flip_h, bool flip_v) {
    SDL_Rect s = to_sdl(src);
    SDL_Rect d = to_sdl(dst);
    // Keep unscaled blits unscaled: the software renderer is far faster then.
    if (std::fabs(dst.size.x - src.size.x) < 0.5) d.w = s.w;
    if (std::fabs(dst.size.y - src.size.y) < 0.5) d.h = s.h;
    if (d.w <= 0 || d.h <= 0) return;
    int flip = (flip_h ? SDL_FLIP_HORIZONTAL : 0) | (flip_v ? SDL_FLIP_VERTICAL : 0);
    SDL_Surface* px = t->surface();
    // Offscreen pictures are blended here, stretched or not, unless added (lights) or rotated.
    const bool unscaled = d.w == s.w && d.h == s.h && flip == 0;
    if (surface_ && !is_additive() && angle == 0.0 && px && px->format->format == SDL_PIXELFORMAT_ARGB8888 &&
        (unscaled || (s.x >= 0 && s.y >= 0 && s.x + s.w <= px->w && s.y + s.h <= px->h))) {
        DrawCommand& cmd = record(DrawCommand::Kind::Blit);
        cmd.texture = Ref<Texture>(t);
        cmd.pixels = px;
        cmd.src = s;
        cmd.dst = d;
        cmd.color = to_argb(c);
        cmd.flip = uint8_t(flip);
        return;
    }
    if (surface_) {
        if (!t->surface()) return;  // nothing to upload
        DrawCommand& cmd = record(DrawCommand::Kind::Copy);
        cmd.texture = Ref<Texture>(t);
        cmd.on = is_additive();
        cmd.color = to_argb(c);
        cmd.src = s;
        cmd.dst = d;
        cmd.angle = angle;
        cmd.flip = uint8_t(flip);
        return;
    }
    SDL_Texture* tex = t->gpu_texture(renderer_);
    if (!tex) return;
    SDL_SetTextureColorMod(tex, to8(c.r), to8(c.g), to8(c.b));
    SDL_SetTextureAlphaMod(tex, to8(c.a));
    if (is_additive()) SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_ADD);
    if (angle == 0.0 && flip == 0)
        SDL_RenderCopy(renderer_, tex, &s, &d);
    else
        SDL_RenderCopyEx(renderer_, tex, &s, &d, angle, nullptr, SDL_RendererFlip(flip));
    if (is_additive()) SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
}

void SdlRenderer::backend_text(Font* font, int size, const String& text, Vector2 top_left, const Color& c) {
    TTF_Font* face = font ? font->face(size) : nullptr;
    if (!face) return;
    uint8_t r = to8(c.r), g = to8(c.g), b = to8(c.b);
    String key;
    key.reserve(text.size() + 24);
    key.append(text);
    char tail[48];
    std::snprintf(tail, sizeof tail, "\x1f%d\x1f%02x%02x%02x\x1f%p", size, r, g, b, static_cast<void*>(font));
    key.append(tail);
    auto it = text_cache_.find(key);
    if (it == text_cache_.end()) {
        TextEntry e;
        SDL_Surface* s = font->render_line(text, size, r, g, b);
        if (s && surface_ && s->format->format != SDL_PIXELFORMAT_ARGB8888) {
            SDL_Surface* conv = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
            SDL_FreeSurface(s);
            s = conv;
        }
        if (s) {
            e.w = s->w;
            e.h = s->h;
            if (surface_) {
                e.pixels = s;
            } else {
                e.texture = SDL_CreateTextureFromSurface(renderer_, s);
                SDL_FreeSurface(s);
                if (e.texture) SDL_SetTextureBlendMode(e.texture, SDL_BLENDMODE_BLEND);
            }
        }
        it = text_cache_.emplace(std::move(key), e).first;
    }
    TextEntry& e = it->second;
    e.last_frame = frame_;
    if (e.pixels) {
        DrawCommand& cmd = record(DrawCommand::Kind::Blit);
        cmd.pixels = e.pixels;
        cmd.src = SDL_Rect{0, 0, e.w, e.h};
        cmd.dst = SDL_Rect{to_px(top_left.x), to_px(top_left.y), e.w, e.h};
        cmd.color = to_argb(Color(1, 1, 1, c.a));
        return;
    }
    if (!e.texture) return;
    SDL_SetTextureAlphaMod(e.texture, to8(c.a));
    SDL_Rect d{to_px(top_left.x), to_px(top_left.y), e.w, e.h};
    SDL_RenderCopy(renderer_, e.texture, nullptr, &d);
}

int64_t SdlRenderer::live_texture_count() const {
    int64_t texts = 0;
    for (const auto& [key, e] : text_cache_) texts += e.texture || e.pixels ? 1 : 0;
    return texts + Texture::uploaded_count(renderer_);
}

void SdlRenderer::trim_text_cache() {
    // Over the soft bound, texts not drawn for a moment go; below it, now and then, texts not
    // drawn for a while (a clock's past minutes), so the cache follows what the screen shows.
    const bool full = text_cache_.size() > TEXT_CACHE_SOFT_MAX;
    if (!full && frame_ % TEXT_CACHE_KEEP_FRAMES != 0) return;
    const int64_t keep = full ? TEXT_CACHE_KEEP_FRAMES : TEXT_CACHE_IDLE_FRAMES;
    for (auto it = text_cache_.begin(); it != text_cache_.end();) {
        if (frame_ - it->second.last_frame > keep) {
            if (it->second.texture) SDL_DestroyTexture(it->second.texture);
            if (it->second.pixels) SDL_FreeSurface(it->second.pixels);
            it = text_cache_.erase(it);
        } else {
            ++it;
        }
    }
}

bool SdlRenderer::save_png(const String& path, String* error) {
    SDL_Surface* shot = surface_;
    SDL_Surface* owned = nullptr;
    if (!shot) {
        int w = 0, h = 0;
        SDL_GetRendererOutputSize(renderer_, &w, &h);
        owned = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
        if (!owned ||
            SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, owned->pixels, owned->pitch) != 0) {
            if (owned) SDL_FreeSurface(owned);
            fail(error, String("[Renderer] cannot read the frame: ") + SDL_GetError());
            return false;
        }
        shot = owned;
    }
    int rc = IMG_SavePNG(shot, path.c_str());
    if (owned) SDL_FreeSurface(owned);
    if (rc != 0) {
        fail(error, "[Renderer] cannot write \"" + path + "\": " + IMG_GetError());
        return false;
    }
    return true;
}

bool SdlRenderer::get_pixel(int x, int y, Color& out) const {
    if (!surface_ || x < 0 || y < 0 || x >= surface_->w || y >= surface_->h) return false;
    const uint8_t* row = static_cast<const uint8_t*>(surface_->pixels) + size_t(y) * size_t(surface_->pitch);
    uint32_t px;
    std::memcpy(&px, row + size_t(x) * 4, 4);
    uint8_t r, g, b, a;
    SDL_GetRGBA(px, surface_->format, &r, &g, &b, &a);
    out = Color::from_rgba8(r, g, b, a);
    return true;
}
