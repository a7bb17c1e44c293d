#include "engine/render/sdl_renderer.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <SDL2/SDL_ttf.h>
#include <algorithm>
#include <cmath>
#include <cstring>

#ifdef __SSE2__
#include <emmintrin.h>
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

// Opaque colours fill without blending: the software renderer then writes rows directly.
void set_draw_color(SDL_Renderer* r, const Color& c) {
    uint8_t a = to8(c.a);
    SDL_SetRenderDrawBlendMode(r, a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(r, to8(c.r), to8(c.g), to8(c.b), a);
}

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

void SdlRenderer::backend_begin(const Color& c) {
    ++frame_;
    SDL_SetRenderDrawColor(renderer_, to8(c.r), to8(c.g), to8(c.b), to8(c.a));
    SDL_RenderClear(renderer_);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

void SdlRenderer::backend_end() {
    if (window_)
        SDL_RenderPresent(renderer_);
    else
        SDL_RenderFlush(renderer_);
    trim_text_cache();
}

void SdlRenderer::backend_set_clip(const Rect2* r) {
    if (!r) {
        clip_on_ = false;
        SDL_RenderSetClipRect(renderer_, nullptr);
        return;
    }
    SDL_Rect rect = to_sdl(*r);
    if (rect.w <= 0 || rect.h <= 0) rect = {-10, -10, 1, 1};  // empty clip: draw nothing visible
    clip_on_ = true;
    clip_ = rect;
    SDL_RenderSetClipRect(renderer_, &rect);
}

void SdlRenderer::backend_fill_rect(const Rect2& r, const Color& c) {
    SDL_Rect rect = to_sdl(r);
    if (rect.w <= 0 || rect.h <= 0) return;
    if (surface_ && surface_->format->format == SDL_PIXELFORMAT_ARGB8888) {
        rect_buffer_.assign(1, rect);
        blend_rects_direct(rect_buffer_, c);
        return;
    }
    set_draw_color(renderer_, c);
    SDL_RenderFillRect(renderer_, &rect);
}

void SdlRenderer::backend_fill_rects(const std::vector<Rect2>& rects, const Color& c) {
    rect_buffer_.clear();
    for (const Rect2& r : rects) {
        SDL_Rect s = to_sdl(r);
        if (s.w > 0 && s.h > 0) rect_buffer_.push_back(s);
    }
    if (rect_buffer_.empty()) return;
    if (surface_ && surface_->format->format == SDL_PIXELFORMAT_ARGB8888) {
        blend_rects_direct(rect_buffer_, c);
        return;
    }
    set_draw_color(renderer_, c);
    SDL_RenderFillRects(renderer_, rect_buffer_.data(), int(rect_buffer_.size()));
}

void SdlRenderer::blend_rects_direct(const std::vector<SDL_Rect>& rects, const Color& c) {
    SDL_RenderFlush(renderer_);  // what was queued before lands first
    SDL_Rect bounds{0, 0, surface_->w, surface_->h};
    if (clip_on_) SDL_IntersectRect(&bounds, &clip_, &bounds);
    // out = (dst * (256 - a) + src * a) / 256 per channel, source alpha channel 255.
    const uint32_t a8 = to8(c.a);
    const uint16_t a = uint16_t(a8 + (a8 >> 7));
    const uint16_t ia = uint16_t(256 - a);
    const uint16_t sb = uint16_t(to8(c.b) * a), sg = uint16_t(to8(c.g) * a), sr = uint16_t(to8(c.r) * a),
                   sa = uint16_t(255 * a);
#ifdef __SSE2__
    const __m128i zero = _mm_setzero_si128();
    const __m128i src =
        _mm_set_epi16(short(sa), short(sr), short(sg), short(sb), short(sa), short(sr), short(sg), short(sb));
    const __m128i inv = _mm_set1_epi16(short(ia));
#endif
    auto* base = static_cast<uint8_t*>(surface_->pixels);
    if (a8 == 255) {
        const uint32_t px = 0xFF000000u | (uint32_t(to8(c.r)) << 16) | (uint32_t(to8(c.g)) << 8) | to8(c.b);
        for (const SDL_Rect& r0 : rects) {
            SDL_Rect r;
            if (!SDL_IntersectRect(&r0, &bounds, &r)) continue;
            for (int y = r.y; y < r.y + r.h; ++y)
                std::fill_n(reinterpret_cast<uint32_t*>(base + size_t(y) * size_t(surface_->pitch)) + r.x, r.w, px);
        }
        return;
    }
    for (const SDL_Rect& r0 : rects) {
        SDL_Rect r;
        if (!SDL_IntersectRect(&r0, &bounds, &r)) continue;
        for (int y = r.y; y < r.y + r.h; ++y) {
            auto* row = base + size_t(y) * size_t(surface_->pitch) + size_t(r.x) * 4;
            int x = 0;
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

void SdlRenderer::blit_direct(SDL_Surface* src, const SDL_Rect& src_rect, int dx, int dy, uint8_t alpha) {
    SDL_RenderFlush(renderer_);
    SDL_Rect bounds{0, 0, surface_->w, surface_->h};
    if (clip_on_) SDL_IntersectRect(&bounds, &clip_, &bounds);
    SDL_Rect sr = src_rect;
    SDL_Rect whole{0, 0, src->w, src->h};
    if (!SDL_IntersectRect(&sr, &whole, &sr)) return;
    dx += sr.x - src_rect.x;
    dy += sr.y - src_rect.y;
    SDL_Rect dst{dx, dy, sr.w, sr.h}, vis;
    if (!SDL_IntersectRect(&dst, &bounds, &vis)) return;
    int sx0 = sr.x + (vis.x - dst.x), sy0 = sr.y + (vis.y - dst.y);
    const uint32_t am = alpha + (alpha >> 7);  // 0..256
    if (SDL_MUSTLOCK(src)) SDL_LockSurface(src);
#ifdef __SSE2__
    const __m128i zero = _mm_setzero_si128();
    const __m128i opaque = _mm_set1_epi32(int(0xFF000000u));
    const __m128i c256 = _mm_set1_epi16(256);
    const __m128i mod = _mm_set1_epi32(int(am));
    const __m128i c255 = _mm_set1_epi32(255);
#endif
    for (int y = 0; y < vis.h; ++y) {
        const auto* sp = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(src->pixels) +
                                                           size_t(sy0 + y) * size_t(src->pitch)) +
                         sx0;
        auto* dp = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(surface_->pixels) +
                                               size_t(vis.y + y) * size_t(surface_->pitch)) +
                   vis.x;
        int x = 0;
#ifdef __SSE2__
        for (; x + 4 <= vis.w; x += 4) {
            __m128i sv = _mm_loadu_si128(reinterpret_cast<const __m128i*>(sp + x));
            __m128i a = _mm_srli_epi32(sv, 24);
            if (_mm_movemask_epi8(_mm_cmpeq_epi32(a, zero)) == 0xFFFF) continue;  // all clear
            if (am == 256 && _mm_movemask_epi8(_mm_cmpeq_epi32(a, c255)) == 0xFFFF) {
                _mm_storeu_si128(reinterpret_cast<__m128i*>(dp + x), sv);  // all opaque
                continue;
            }
            a = _mm_srli_epi32(_mm_mullo_epi16(a, mod), 8);  // alpha * modulate
            a = _mm_add_epi32(a, _mm_srli_epi32(a, 7));      // 0..256
            __m128i a16 = _mm_or_si128(a, _mm_slli_epi32(a, 16));
            __m128i a_lo = _mm_unpacklo_epi32(a16, a16), a_hi = _mm_unpackhi_epi32(a16, a16);
            __m128i so = _mm_or_si128(sv, opaque);
            __m128i dv = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dp + x));
            __m128i s_lo = _mm_unpacklo_epi8(so, zero), s_hi = _mm_unpackhi_epi8(so, zero);
            __m128i d_lo = _mm_unpacklo_epi8(dv, zero), d_hi = _mm_unpackhi_epi8(dv, zero);
            __m128i lo = _mm_srli_epi16(
                _mm_add_epi16(_mm_mullo_epi16(d_lo, _mm_sub_epi16(c256, a_lo)), _mm_mullo_epi16(s_lo, a_lo)), 8);
            __m128i hi = _mm_srli_epi16(
                _mm_add_epi16(_mm_mullo_epi16(d_hi, _mm_sub_epi16(c256, a_hi)), _mm_mullo_epi16(s_hi, a_hi)), 8);
            _mm_storeu_si128(reinterpret_cast<__m128i*>(dp + x), _mm_packus_epi16(lo, hi));
        }
#endif
        for (; x < vis.w; ++x) {
            uint32_t sv = sp[x];
            uint32_t a = ((sv >> 24) * am) >> 8;
            if (a == 0) continue;
            a += a >> 7;
            uint32_t ia = 256 - a, dv = dp[x];
            uint32_t out = 0;
            for (int sh = 0; sh < 32; sh += 8) {
                uint32_t sc = sh == 24 ? 255 : (sv >> sh) & 0xFF, dc = (dv >> sh) & 0xFF;
                out |= ((dc * ia + sc * a) >> 8) << sh;
            }
            dp[x] = out;
        }
    }
    if (SDL_MUSTLOCK(src)) SDL_UnlockSurface(src);
}

void SdlRenderer::backend_line(Vector2 a, Vector2 b, const Color& c) {
    set_draw_color(renderer_, c);
    SDL_RenderDrawLineF(renderer_, float(a.x), float(a.y), float(b.x), float(b.y));
}

void SdlRenderer::backend_triangles(const std::vector<RenderVertex>& v, Texture* t) {
    std::vector<SDL_Vertex> out;
    out.reserve(v.size());
    for (const RenderVertex& p : v)
        out.push_back({{float(p.position.x), float(p.position.y)},
                       {to8(p.color.r), to8(p.color.g), to8(p.color.b), to8(p.color.a)},
                       {float(p.uv.x), float(p.uv.y)}});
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
    if (surface_ && !is_additive() && angle == 0.0 && flip == 0 && d.w == s.w && d.h == s.h && to8(c.r) == 255 && to8(c.g) == 255 &&
        to8(c.b) == 255 && px && px->format->format == SDL_PIXELFORMAT_ARGB8888) {
        blit_direct(px, s, d.x, d.y, to8(c.a));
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
        blit_direct(e.pixels, SDL_Rect{0, 0, e.w, e.h}, to_px(top_left.x), to_px(top_left.y), to8(c.a));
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
