/*
 * Draws the game through SDL in one of two ways, chosen by which factory made the object. With a
 * window, backend calls go straight to the SDL renderer and the frame end presents them.
 * Offscreen, they append commands to recording_, and backend_end plays the whole frame onto
 * surface_, blending rectangles, pictures and text with the row blenders here and leaving lines,
 * triangles and additive or rotated pictures to SDL. Runs that repeat unchanged are turned into
 * layers during that playback. Direct pixel writes and SDL's queued drawing share surface_, so the
 * queue is flushed before each direct write.
 */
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

// The bound is soft: texts drawn within the last TEXT_CACHE_KEEP_FRAMES frames stay even when
// there are more entries than this.
constexpr size_t TEXT_CACHE_SOFT_MAX = 1500;
// Serves twice in trim_text_cache: as the age limit once the cache is over its bound, and as the
// interval between sweeps while it is under it.
constexpr int64_t TEXT_CACHE_KEEP_FRAMES = 120;
constexpr int64_t TEXT_CACHE_IDLE_FRAMES = 600;
// Stretched pictures covering this many screen pixels are kept gathered between frames.
constexpr int64_t LARGE_STRETCH = 256 * 256;

// error may be null; the message is printed either way.
void fail(String* error, const String& message) {
    print_error(message);
    if (error) *error = message;
}

// Leaves a video subsystem that is already running alone, so a second renderer can be created in
// the same process.
bool start_video(String* error) {
    if (SDL_WasInit(SDL_INIT_VIDEO)) return true;
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        fail(error, String("[Renderer] SDL video could not start: ") + SDL_GetError());
        return false;
    }
    return true;
}

// Clamps first, so colours brightened past 1 saturate instead of wrapping. 0.5 gives 127.5, which
// rounds to 128.
uint8_t to8(double v) { return uint8_t(std::lround(std::clamp(v, 0.0, 1.0) * 255.0)); }

// Packs to 0xAARRGGBB, the layout of the offscreen surface: red 1, green 0.5, blue 0, alpha 1
// becomes 0xFFFF8000.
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
    // The clamp keeps the later subtraction of two edges well inside int. Halves round away from
    // zero: 10.5 gives 11, -10.5 gives -11.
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
    // Alpha is left out on purpose: the opaque shortcuts test a == 256 beside this.
    bool white() const { return r == 256 && g == 256 && b == 256; }
};

// Stretches 0..255 to 0..256 so that dividing by 256 with a shift leaves full strength exact: 0
// stays 0, 127 stays 127, 128 becomes 129, 255 becomes 256.
uint32_t factor(uint8_t v) { return v + (v >> 7u); }

BlendMod blend_mod(uint32_t argb) {
    return {factor(red_of(argb)), factor(green_of(argb)), factor(blue_of(argb)), factor(alpha_of(argb))};
}

#if defined(__x86_64__) && defined(__GNUC__)
#define LIFESIM_AVX2 1
// The processor blends eight pixels at a time where it can; the arithmetic is the four-pixel one's.
bool has_avx2() {
    // The processor is asked once; later calls read the stored answer.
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
    // set_epi16 lists the highest lane first, so in memory each pixel's factors run blue, green,
    // red, alpha, as its bytes do. The alpha factor of 256 leaves that channel unchanged.
    const __m256i tint = _mm256_set_epi16(256, short(m.r), short(m.g), short(m.b), 256, short(m.r), short(m.g),
                                          short(m.b), 256, short(m.r), short(m.g), short(m.b), 256, short(m.r),
                                          short(m.g), short(m.b));
    __m256i last = zero, src_lo = zero, src_hi = zero, inv_lo = c256, inv_hi = c256;
    bool have_last = false;
    int x = 0;
    for (; x + 8 <= w; x += 8) {
        __m256i sv = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(sp + x));
        // The source terms depend on sv and m alone, so an equal block reuses them and needs just
        // the destination read. The shortcuts below leave last untouched, which keeps it paired
        // with the terms it produced.
        if (!have_last || _mm256_movemask_epi8(_mm256_cmpeq_epi32(sv, last)) != -1) {
            __m256i a = _mm256_srli_epi32(sv, 24);
            // Eight fully clear pixels leave the destination as it is, without reading it.
            if (_mm256_movemask_epi8(_mm256_cmpeq_epi32(a, zero)) == -1) continue;
            // Unmodulated opaque pixels replace the destination, the same result the full
            // arithmetic would give.
            if (m.a == 256 && white && _mm256_movemask_epi8(_mm256_cmpeq_epi32(a, c255)) == -1) {
                _mm256_storeu_si256(reinterpret_cast<__m256i*>(dp + x), sv);
                continue;
            }
            // The product is at most 255 * 256 = 65280, so the low 16 bits hold it. Alpha 255 with
            // a modulation factor of 129 gives 32895 >> 8 = 128, which the next line widens to
            // 129.
            a = _mm256_srli_epi32(_mm256_mullo_epi16(a, mod), 8);
            a = _mm256_add_epi32(a, _mm256_srli_epi32(a, 7));
            // Copies each pixel's alpha into both 16-bit halves; the unpacking then spreads it
            // over that pixel's four channel lanes, in the same order as the colour bytes unpacked
            // below.
            __m256i a16 = _mm256_or_si256(a, _mm256_slli_epi32(a, 16));
            __m256i a_lo = _mm256_unpacklo_epi32(a16, a16), a_hi = _mm256_unpackhi_epi32(a16, a16);
            // Counting the source alpha as 255 keeps an opaque destination opaque: (255 * (256 -
            // a) + 255 * a) / 256 is 255 for each a.
            __m256i so = _mm256_or_si256(sv, opaque);
            __m256i s_lo = _mm256_unpacklo_epi8(so, zero), s_hi = _mm256_unpackhi_epi8(so, zero);
            if (!white) {
                s_lo = _mm256_srli_epi16(_mm256_mullo_epi16(s_lo, tint), 8);
                s_hi = _mm256_srli_epi16(_mm256_mullo_epi16(s_hi, tint), 8);
            }
            // inv and a add up to 256, so the later sum dst * inv + src * a is at most 65280 and
            // cannot overflow an unsigned 16-bit lane.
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
    // A multiple of eight; the caller goes on from here with narrower steps.
    return x;
}

// One colour over w pixels of a row, eight at a time: out = (dst * inv + src) / 256 per channel.
__attribute__((target("avx2"))) int blend_span_avx2(uint8_t* row, int w, uint16_t inv16, const uint16_t* src4) {
    // src4 holds blue, green, red, alpha already multiplied by the alpha factor, and inv16 is 256
    // minus that factor. blend_rects_direct prepares both once for all its rows.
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
    // x runs on through three stages: eight pixels at a time where the processor can, then four,
    // then one. They use the same arithmetic, so where one stage hands over to the next does not
    // show in the picture.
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
    // Indexed by shift / 8, so it runs from the lowest byte up: blue, green, red, alpha.
    const uint32_t tint_of[4] = {m.b, m.g, m.r, 256};
    for (; x < w; ++x) {
        uint32_t sv = sp[x];
        uint32_t a = ((sv >> 24) * m.a) >> 8;
        // A pixel whose modulated alpha falls to 0 would give dst * 256 / 256, the destination
        // unchanged.
        if (a == 0) continue;
        a += a >> 7;
        uint32_t ia = 256 - a, dv = dp[x];
        uint32_t out = 0;
        for (int sh = 0; sh < 32; sh += 8) {
            // Half-transparent red 0x80FF0000 over opaque black: a is 128, widened to 129, so red
            // is (0 * 127 + 255 * 129) >> 8 = 128 and alpha stays 255, giving 0xFF800000.
            uint32_t sc = sh == 24 ? 255 : (((sv >> sh) & 0xFF) * tint_of[sh / 8]) >> 8, dc = (dv >> sh) & 0xFF;
            out |= ((dc * ia + sc * a) >> 8) << sh;
        }
        dp[x] = out;
    }
}

}  // namespace

// Goes from dependants to what they depend on: textures before the renderer they belong to, the
// renderer before the surface or window it draws on. TextureCache is told while renderer_ is still
// valid.
SdlRenderer::~SdlRenderer() {
    for (auto& [key, e] : text_cache_) {
        if (e.texture) SDL_DestroyTexture(e.texture);
        if (e.pixels) SDL_FreeSurface(e.pixels);
    }
    if (renderer_) {
        TextureCache::release_gpu(renderer_);
        SDL_DestroyRenderer(renderer_);
    }
    for (auto& [key, kept] : runs_)
        if (kept.pixels) SDL_FreeSurface(kept.pixels);
    if (below_) SDL_FreeSurface(below_);
    if (surface_) SDL_FreeSurface(surface_);
    if (window_) SDL_DestroyWindow(window_);
}

// Returns null on failure, with the reason in error. The half-built object is held by the
// unique_ptr, so its destructor releases whatever had been created by then.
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
    // Machines without a usable accelerated driver still get a window, drawn in software and
    // without the request for vertical sync.
    if (!r->renderer_) r->renderer_ = SDL_CreateRenderer(r->window_, -1, SDL_RENDERER_SOFTWARE);
    if (!r->renderer_) {
        fail(error, String("[Renderer] cannot create a renderer: ") + SDL_GetError());
        return nullptr;
    }
    // SDL reads this hint when a texture is created, so it has to be set before the first picture
    // is uploaded.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    // Drawing stays in 1280x720 coordinates whatever the window size; SDL scales the result and
    // adds bars where the proportions differ.
    SDL_RenderSetLogicalSize(r->renderer_, LOGICAL_WIDTH, LOGICAL_HEIGHT);
    if (!r->finish_setup(error)) return nullptr;
    return r;
}

std::unique_ptr<SdlRenderer> SdlRenderer::create_offscreen(String* error) {
    // Video is only needed for the event queue; offscreen drawing works without it.
    if (!SDL_WasInit(SDL_INIT_VIDEO) && SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) SDL_InitSubSystem(SDL_INIT_EVENTS);
    std::unique_ptr<SdlRenderer> r(new SdlRenderer());
    // The row blenders and the layer code treat each pixel as a 32-bit ARGB word, so this format
    // is a requirement, not a preference.
    r->surface_ = SDL_CreateRGBSurfaceWithFormat(0, LOGICAL_WIDTH, LOGICAL_HEIGHT, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!r->surface_) {
        fail(error, String("[Renderer] cannot create the offscreen surface: ") + SDL_GetError());
        return nullptr;
    }
    // The software renderer draws into surface_ but does not own it; the destructor frees both.
    r->renderer_ = SDL_CreateSoftwareRenderer(r->surface_);
    if (!r->renderer_) {
        fail(error, String("[Renderer] cannot create the software renderer: ") + SDL_GetError());
        return nullptr;
    }
    if (!r->finish_setup(error)) return nullptr;
    return r;
}

// Shared last step of both factories: a renderer that cannot draw text is refused here instead of
// failing later in a frame.
bool SdlRenderer::finish_setup(String* error) {
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    if (!ensure_ttf_started()) {
        fail(error, "[Renderer] SDL_ttf could not start");
        return false;
    }
    Ref<Font> font = Font::get_default();
    // Opening a face at one size shows that the font can really be loaded, not merely that a Font
    // object exists.
    if (!font || !font->face(16)) {
        fail(error,
             "[Renderer] no usable font: install fonts-wqy-microhei or set LIFESIM_FONT to a "
             "CJK-capable .ttf/.ttc file");
        return false;
    }
    return true;
}

// Uses the desktop's own resolution, leaving the logical size to do the scaling. Without a window
// the base class just remembers the wish.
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

// Drops the kept layers whichever way the switch goes, so after turning it on each run has to be
// recorded and seen unchanged again.
void SdlRenderer::set_layer_cache_enabled(bool on) {
    cache_enabled_ = on;
    for (auto& [key, kept] : runs_)
        if (kept.pixels) SDL_FreeSurface(kept.pixels);
    runs_.clear();
}

// Fill in the returned command before recording another: appending may move the list and leave the
// reference dangling.
DrawCommand& SdlRenderer::record(DrawCommand::Kind kind) {
    recording_.commands.emplace_back();
    recording_.commands.back().kind = kind;
    return recording_.commands.back();
}

// frame_ is the clock for text, stretched pictures and runs. Offscreen nothing is painted yet; the
// clear is recorded as the first command of the frame.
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
    // Playback has to come before trim_text_cache, since recorded text commands hold bare pointers
    // to surfaces the text cache owns. Text drawn this frame is stamped with frame_ and survives
    // the trim, and play_frame drops runs not drawn this frame, so kept records do not outlive
    // their text either.
    if (surface_) play_frame();
    if (window_)
        SDL_RenderPresent(renderer_);
    else
        SDL_RenderFlush(renderer_);
    trim_text_cache();
}

// Marks where a run starts in the recording. If nothing but clip changes followed the last run,
// that run is reopened instead and the new key is dropped, so the joined run goes by its first key
// and needs one layer.
void SdlRenderer::backend_run_begin(uint64_t key) {
    if (!surface_) return;
    // Runs with nothing drawn between them (items off the screen, or drawing nothing) are one.
    if (closed_run_ != SIZE_MAX) {
        bool apart = false;
        for (size_t i = closed_run_ + 1; i < recording_.commands.size() && !apart; ++i)
            apart = recording_.commands[i].kind != DrawCommand::Kind::Clip;
        if (!apart) {
            const size_t end = closed_run_;
            // Removes the old end marker, and the clip changes after it become part of the run.
            // With a begin at 5, an end at 9 and a clip at 10, the clip moves to 9 and open_run_
            // is 5 again; the next end counts the lot.
            recording_.commands.erase(recording_.commands.begin() + std::ptrdiff_t(end));
            open_run_ = last_run_;
            closed_run_ = SIZE_MAX;
            return;
        }
    }
    open_run_ = last_run_ = recording_.commands.size();
    closed_run_ = SIZE_MAX;
    record(DrawCommand::Kind::RunBegin).key = key;
}

// Stores how many commands lie between the markers, which lets playback take the run as a block.
// With the begin at index 5 and nine commands recorded, the count is 9 - 5 - 1 = 3.
void SdlRenderer::backend_run_end() {
    if (!surface_ || open_run_ == SIZE_MAX) return;
    recording_.commands[open_run_].count = uint32_t(recording_.commands.size() - open_run_ - 1);
    closed_run_ = recording_.commands.size();
    record(DrawCommand::Kind::RunEnd);
    open_run_ = SIZE_MAX;
}

// Edges are exclusive: a rectangle ending at x 0 is off the surface. Testing while recording also
// means that things moving about off the screen do not make a run look changed.
bool SdlRenderer::on_surface(const SDL_Rect& r) const {
    return r.x < surface_->w && r.y < surface_->h && r.x + r.w > 0 && r.y + r.h > 0;
}

// Replays the recorded frame in order, handing each run to play_run as a block and everything else
// to run().
void SdlRenderer::play_frame() {
    commands_reused_ = 0;
    open_run_ = last_run_ = closed_run_ = SIZE_MAX;
    const size_t n = recording_.commands.size();
    for (size_t i = 0; i < n; ++i) {
        const DrawCommand& c = recording_.commands[i];
        if (c.kind == DrawCommand::Kind::RunBegin) {
            play_run(i);
            // With the begin at 5 and a count of 3, i becomes 8 and the loop steps to 9, the end
            // marker, which is skipped.
            i += c.count;
        } else if (c.kind != DrawCommand::Kind::RunEnd) {
            run(recording_, c);
        }
    }
    // A run not drawn this frame (its items hidden or gone) lets its layer go.
    for (auto it = runs_.begin(); it != runs_.end();) {
        // Runs played while layers are off or the clear was not opaque are not stamped in
        // play_run, so they are dropped here too.
        if (it->second.last_frame != frame_) {
            if (it->second.pixels) SDL_FreeSurface(it->second.pixels);
            it = runs_.erase(it);
        } else {
            ++it;
        }
    }
    recording_.clear();
}

// With clipping off the stored rectangle has no effect, so a leftover difference in it must not
// make two states unequal.
bool SdlRenderer::RunState::operator==(const RunState& o) const {
    return clip_on == o.clip_on && (!clip_on || (clip.x == o.clip.x && clip.y == o.clip.y && clip.w == o.clip.w &&
                                                 clip.h == o.clip.h)) &&
           std::memcmp(draw, o.draw, sizeof draw) == 0 && blend == o.blend;
}

// The clip comes from the members, which set_clip keeps in step with SDL; colour and blend mode
// are read back from SDL itself.
SdlRenderer::RunState SdlRenderer::current_state() const {
    RunState s;
    s.clip_on = clip_on_;
    s.clip = clip_;
    SDL_GetRenderDrawColor(renderer_, &s.draw[0], &s.draw[1], &s.draw[2], &s.draw[3]);
    SDL_GetRenderDrawBlendMode(renderer_, &s.blend);
    return s;
}

// Goes through set_clip, so while a patch is being redrawn the restored clip is still held inside
// that patch.
void SdlRenderer::apply_state(const RunState& s) {
    set_clip(s.clip_on, s.clip);
    SDL_SetRenderDrawColor(renderer_, s.draw[0], s.draw[1], s.draw[2], s.draw[3]);
    SDL_SetRenderDrawBlendMode(renderer_, s.blend);
}

// clip_ has to mirror what SDL was given, because the direct blenders bypass SDL and clip by it
// themselves. While outer_clip_ is set, each clip is narrowed to it and unclipped means the whole
// patch: a patch of {32, 16, 16, 16} and a clip of {40, 0, 100, 20} leave {40, 16, 8, 4}.
void SdlRenderer::set_clip(bool on, const SDL_Rect& rect) {
    if (outer_clip_) {
        SDL_Rect r = *outer_clip_;
        if (on && !SDL_IntersectRect(&rect, outer_clip_, &r)) r = {-10, -10, 1, 1};  // nothing visible
        clip_on_ = true;
        clip_ = r;
        SDL_RenderSetClipRect(renderer_, &r);
        return;
    }
    clip_on_ = on;
    clip_ = rect;
    SDL_RenderSetClipRect(renderer_, on ? &rect : nullptr);
}

// A run goes through three stages: new or changed, it is drawn plainly and recorded; unchanged the
// next time, it gets a layer; after that the layer stands in for it. One that changes each frame
// therefore never pays for a layer.
void SdlRenderer::play_run(size_t begin) {
    const DrawCommand& b = recording_.commands[begin];
    const size_t first = begin + 1, count = b.count;
    // Layers stand for what the run draws over an opaque frame, the only kind the probes show.
    if (!cache_enabled_ || !clear_opaque_) {
        for (size_t i = first; i < first + count; ++i) run(recording_, recording_.commands[i]);
        return;
    }
    KeptRun& kept = runs_[b.key];
    kept.last_frame = frame_;
    // The state on entry is part of the comparison, since the same commands under another
    // inherited clip give other pixels.
    const RunState now = current_state();
    const bool same = kept.have_record && now == kept.start && kept.record.same_as_run(recording_, first, count);
    if (same && kept.ready) {
        composite(kept);
        commands_reused_ += count;
        return;
    }
    if (same) {
        // Unchanged for a second frame: worth a layer.
        build_layer(kept);
        // If the layer's surfaces cannot be created, build_layer draws the run plainly and ready
        // stays false, so it is tried again next frame.
        return;
    }
    // Takes a copy, because recording_ is emptied at the end of the frame.
    kept.record.assign_run(recording_, first, count);
    kept.have_record = true;
    kept.ready = false;
    kept.start = now;
    play_record(kept.record);
    // Remembered so that composite can leave clip, colour and blend mode as the run itself would
    // have.
    kept.end = current_state();
}

void SdlRenderer::play_record(const FrameRecord& record) {
    for (const DrawCommand& c : record.commands) run(record, c);
    // SDL queues its drawing; build_layer reads the surface's memory right after this call and
    // needs it finished.
    SDL_RenderFlush(renderer_);
}

// Creates the surface on first use and stores it through the reference. The pitch must match
// surface_'s because whole buffers are copied with a single memcpy; otherwise, or when creation
// fails, the result is null.
SDL_Surface* SdlRenderer::same_size_surface(SDL_Surface*& s) {
    if (!s) s = SDL_CreateRGBSurfaceWithFormat(0, surface_->w, surface_->h, 32, surface_->format->format);
    if (s && s->pitch != surface_->pitch) {
        SDL_FreeSurface(s);
        s = nullptr;
    }
    return s;
}

// Ignores the clip and writes memory directly, so queued SDL drawing must have been flushed
// before.
void SdlRenderer::fill_surface(uint32_t argb) {
    for (int y = 0; y < surface_->h; ++y) std::fill_n(surface_row(y), surface_->w, argb);
}

// Uses surface_ itself as the drawing board: saves its pixels in below_, draws the run twice over
// known backgrounds, sorts the pixels, then restores what was there and composites. The run costs
// two full drawings this once.
void SdlRenderer::build_layer(KeptRun& kept) {
    // What was drawn before the run has to be in memory before it is saved, or it would land on
    // the test backgrounds.
    SDL_RenderFlush(renderer_);
    const size_t bytes = size_t(surface_->h) * size_t(surface_->pitch);
    if (!same_size_surface(below_) || !same_size_surface(kept.pixels)) {
        apply_state(kept.start);
        play_record(kept.record);
        return;
    }
    // The run drawn over black and over white: where both agree the run alone decides the pixel
    // (each step of blending is monotonic in what lies below); where each keeps its background the
    // run leaves the pixel as it was; elsewhere it blends over what lies below.
    std::memcpy(below_->pixels, surface_->pixels, bytes);
    constexpr uint32_t BLACK = 0xFF000000u, WHITE = 0xFFFFFFFFu;
    fill_surface(BLACK);
    apply_state(kept.start);
    play_record(kept.record);
    // The picture over black becomes the layer. Its decided pixels are the ones spans refer to;
    // the rest of it is not copied to the screen.
    std::memcpy(kept.pixels->pixels, surface_->pixels, bytes);
    fill_surface(WHITE);
    // The first pass changed clip, colour and blend mode, so the second must start again from the
    // same state or the comparison would mean nothing.
    apply_state(kept.start);
    play_record(kept.record);
    kept.end = current_state();  // the same whatever lay below

    constexpr int TILE = 16;
    const int w = surface_->w, h = surface_->h;
    // Rounds up so that a partial tile at an edge counts: 1280x720 gives 80 by 45 tiles.
    const int tiles_x = (w + TILE - 1) / TILE, tiles_y = (h + TILE - 1) / TILE;
    std::vector<uint8_t> blended(size_t(tiles_x) * size_t(tiles_y), 0);
    kept.spans.clear();
    kept.patches.clear();
    const auto row_of = [](SDL_Surface* s, int y) {
        return reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) + size_t(y) * size_t(s->pitch));
    };
    for (int y = 0; y < h; ++y) {
        const uint32_t* on_black = row_of(kept.pixels, y);
        const uint32_t* on_white = row_of(surface_, y);
        int x = 0;
        while (x < w) {
            if (on_black[x] == on_white[x]) {
                const int x0 = x;
#ifdef __SSE2__
                // Compares four pixels at a time through long equal stretches; the loop after it
                // finishes the last few one by one.
                while (x + 4 <= w &&
                       _mm_movemask_epi8(_mm_cmpeq_epi32(
                           _mm_loadu_si128(reinterpret_cast<const __m128i*>(on_black + x)),
                           _mm_loadu_si128(reinterpret_cast<const __m128i*>(on_white + x)))) == 0xFFFF)
                    x += 4;
#endif
                while (x < w && on_black[x] == on_white[x]) ++x;
                kept.spans.push_back({y, x0, x - x0});
            } else {
                // Half-transparent red gives 0xFF800000 over black and 0xFFFF7E7E over white:
                // neither equal nor untouched, so its tile is marked. Pixel (100, 40) lies in
                // column 6 of row 2, which is index 2 * 80 + 6 = 166.
                if (on_black[x] != BLACK || on_white[x] != WHITE) blended[size_t(y / TILE) * tiles_x + x / TILE] = 1;
                ++x;
            }
        }
    }
    std::vector<SDL_Rect> bounds(kept.record.commands.size());
    std::vector<uint8_t> has_bounds(bounds.size());
    // Worked out once per command here, since each patch below tests the whole list.
    for (size_t i = 0; i < bounds.size(); ++i) has_bounds[i] = kept.record.bounds(i, bounds[i]);
    for (int ty = 0; ty < tiles_y; ++ty)
        for (int tx = 0; tx < tiles_x;) {
            if (!blended[size_t(ty) * tiles_x + tx]) {
                ++tx;
                continue;
            }
            const int tx0 = tx;
            while (tx < tiles_x && blended[size_t(ty) * tiles_x + tx]) ++tx;
            Patch p;
            // Neighbouring marked tiles in a row share one patch: columns 2 to 4 of row 1 give
            // {32, 16, 48, 16}. The minimum trims patches at the right and bottom edges to the
            // surface.
            p.rect = {tx0 * TILE, ty * TILE, std::min(w, tx * TILE) - tx0 * TILE, std::min(h, (ty + 1) * TILE) - ty * TILE};
            for (size_t i = 0; i < bounds.size(); ++i) {
                const DrawCommand::Kind k = kept.record.commands[i].kind;
                SDL_Rect meet;
                // Clip changes are kept whatever their place, because the commands after them
                // depend on them. Other commands are kept if their bounds touch the patch, in
                // their original order, so they still paint over one another correctly.
                if (k == DrawCommand::Kind::Clip || (has_bounds[i] && SDL_IntersectRect(&bounds[i], &p.rect, &meet)))
                    p.commands.push_back(uint32_t(i));
            }
            kept.patches.push_back(std::move(p));
        }
    kept.ready = true;
    ++layers_built_;
    // What lay below, and the run over it from the new layer.
    std::memcpy(surface_->pixels, below_->pixels, bytes);
    // Also puts back the state at the run's end, so the frame goes on as if the run had simply
    // been drawn.
    composite(kept);
}

// Draws a ready layer over the surface's present content. The cost depends on how much of the run
// is blended: spans are plain copies, while patches replay commands.
void SdlRenderer::composite(const KeptRun& kept) {
    SDL_RenderFlush(renderer_);
    // The blended pixels first, drawn again over what lies below them now; the decided ones then
    // come from the layer, over whatever the patches drew around them.
    for (const Patch& p : kept.patches) {
        // Confines both the restored start state and each recorded clip to this patch; without it
        // the blended pixels of neighbouring patches would be drawn twice.
        outer_clip_ = &p.rect;
        apply_state(kept.start);
        for (uint32_t i : p.commands) run(kept.record, kept.record.commands[i]);
        // Drawing still queued in SDL has to land before the spans are copied, or it would later
        // paint over them.
        SDL_RenderFlush(renderer_);
    }
    // Must be cleared before the end state is applied, otherwise the clip for the rest of the
    // frame would stay narrowed to the last patch.
    outer_clip_ = nullptr;
    const auto* layer = static_cast<const uint8_t*>(kept.pixels->pixels);
    for (const Span& s : kept.spans)
        std::memcpy(surface_row(s.y) + s.x,
                    reinterpret_cast<const uint32_t*>(layer + size_t(s.y) * size_t(kept.pixels->pitch)) + s.x,
                    size_t(s.w) * 4);
    apply_state(kept.end);
}

// Carries out one command on the offscreen surface. frame must be the record c belongs to, since
// first and count index its rectangle and vertex lists; that is recording_ or a run's kept copy.
void SdlRenderer::run(const FrameRecord& frame, const DrawCommand& c) {
    switch (c.kind) {
        case DrawCommand::Kind::RunBegin:
        case DrawCommand::Kind::RunEnd:
            return;
        case DrawCommand::Kind::Clear:
            // Remembered for play_run, which uses layers only over an opaque clear.
            clear_opaque_ = alpha_of(c.color) == 255;
            SDL_SetRenderDrawColor(renderer_, red_of(c.color), green_of(c.color), blue_of(c.color), alpha_of(c.color));
            SDL_RenderClear(renderer_);
            SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
            return;
        case DrawCommand::Kind::Clip:
            set_clip(c.on, c.src);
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
            blit_direct(c.pixels, c.src, c.dst, c.color, c.flip, c.texture);
            return;
        case DrawCommand::Kind::Copy: {
            SDL_Texture* tex = c.texture->gpu_texture(renderer_);
            if (!tex) return;
            SDL_SetTextureColorMod(tex, red_of(c.color), green_of(c.color), blue_of(c.color));
            SDL_SetTextureAlphaMod(tex, alpha_of(c.color));
            // For a copied picture on means additive. The texture is shared with later draws, so
            // its blend mode is put back after the copy.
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
        // For a clip command on means clipped. Without a rectangle src stays all zero, so two
        // unclipped commands record the same values.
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
    // A rectangle between 10.1 and 10.4 rounds to no width and draws nothing.
    if (rect.w <= 0 || rect.h <= 0) return;
    if (surface_) {
        if (!on_surface(rect)) return;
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
    // Offscreen the rectangles are appended to the frame's shared list, which must not be cleared;
    // with a window a scratch buffer is reused from call to call.
    std::vector<SDL_Rect>& out = surface_ ? recording_.rects : rect_buffer_;
    if (!surface_) out.clear();
    const size_t first = out.size();
    for (const Rect2& r : rects) {
        SDL_Rect s = to_sdl(r);
        if (s.w > 0 && s.h > 0 && (!surface_ || on_surface(s))) out.push_back(s);
    }
    // When each rectangle was empty or off the surface, no command is recorded at all.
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
    // A clip that misses the surface, such as the parked {-10, -10, 1, 1}, leaves bounds empty,
    // and the intersections below then fail.
    if (clip_on_) SDL_IntersectRect(&bounds, &clip_, &bounds);
    // out = (dst * (256 - a) + src * a) / 256 per channel, source alpha channel 255.
    const uint32_t a8 = alpha_of(argb);
    // Alpha 128 gives a = 129 and ia = 127, which add up to 256. The products below are at most
    // 255 * 256 = 65280 and fit 16 bits.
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
    // Opaque colours need no read of the destination: a would be 256 and ia 0, so the result is
    // the colour itself.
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

// Blends an ARGB surface onto surface_ within the clip, by one of three routes: row by row when
// unscaled, through a kept stretch for large pictures, or through scratch rows for other
// stretches. owner is null for text, whose pixels belong to the text cache.
void SdlRenderer::blit_direct(SDL_Surface* src, const SDL_Rect& src_rect, const SDL_Rect& dst_rect, uint32_t mod,
                              uint8_t flip, const Ref<Texture>& owner) {
    SDL_RenderFlush(renderer_);
    SDL_Rect bounds{0, 0, surface_->w, surface_->h};
    if (clip_on_) SDL_IntersectRect(&bounds, &clip_, &bounds);
    SDL_Rect sr = src_rect, dst = dst_rect, vis;
    const SDL_Rect whole{0, 0, src->w, src->h};
    // A mirrored picture counts as scaled even at its own size, since its columns or rows have to
    // be remapped.
    const bool scaled = dst.w != sr.w || dst.h != sr.h || flip != 0;
    if (!scaled) {
        // Unscaled: the part of the picture that exists, at the same offset.
        if (!SDL_IntersectRect(&sr, &whole, &sr)) return;
        // Moves dst by as much as was cut from the source: {-4, 0, 20, 10} drawn at x 100 from a
        // large enough picture becomes 16 pixels wide, starting at 104.
        dst = {dst.x + sr.x - src_rect.x, dst.y + sr.y - src_rect.y, sr.w, sr.h};
    } else if (!SDL_IntersectRect(&sr, &whole, &sr) || sr.w != src_rect.w || sr.h != src_rect.h) {
        return;  // a stretched part reaching outside the picture goes through SDL instead
    }
    if (dst.w <= 0 || dst.h <= 0 || !SDL_IntersectRect(&dst, &bounds, &vis)) return;
    const BlendMod m = blend_mod(mod);
    // The early returns all lie above this line, so each lock reaches its unlock at the end.
    if (SDL_MUSTLOCK(src)) SDL_LockSurface(src);
    const auto* pixels = static_cast<const uint8_t*>(src->pixels);
    auto source_row = [&](int sy) {
        return reinterpret_cast<const uint32_t*>(pixels + size_t(sy) * size_t(src->pitch));
    };
    if (!scaled) {
        // Skips the source pixels that were clipped away: with dst.x at -5 and the view starting
        // at 0, reading starts 5 pixels in.
        const int sx0 = sr.x + (vis.x - dst.x), sy0 = sr.y + (vis.y - dst.y);
        for (int y = 0; y < vis.h; ++y)
            blend_row(surface_row(vis.y + y) + vis.x, source_row(sy0 + y) + sx0, vis.w, m);
    } else if (owner.is_valid() && owner->surface() == src && int64_t(vis.w) * vis.h >= LARGE_STRETCH) {
        const auto same = [](const SDL_Rect& a, const SDL_Rect& b) {
            return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h;
        };
        Stretch* kept = nullptr;
        for (Stretch& k : stretches_)
            if (k.src == src && k.flip == flip && same(k.src_rect, sr) && same(k.dst, dst) && same(k.vis, vis) &&
                k.owner.ptr() == owner.ptr())
                kept = &k;
        if (!kept) {
            // There are two slots, and the one used longest ago gives way. The modulation is not
            // part of the match, as it is applied when the rows are blended, so a large picture
            // can fade without being gathered again.
            kept = stretches_[0].last_frame <= stretches_[1].last_frame ? &stretches_[0] : &stretches_[1];
            // Holding the reference keeps the texture alive, so a matching owner pointer later
            // means the same texture and not a new one at its address.
            kept->owner = owner;
            kept->src = src;
            kept->src_rect = sr;
            kept->dst = dst;
            kept->vis = vis;
            kept->flip = flip;
            kept->rows.clear();
            kept->row_of.assign(size_t(vis.h), 0);
            stretch_columns_.resize(size_t(vis.w));
            for (int x = 0; x < vis.w; ++x) {
                // Maps the pixel's centre with whole numbers. Four source columns over eight
                // screen pixels: pixel 1 gives 3 * 4 / 16 = 0, pixel 2 gives 5 * 4 / 16 = 1, pixel
                // 7 gives 15 * 4 / 16 = 3. The result stays below sr.w, and mirroring counts it
                // from the other end.
                const int64_t fx = (int64_t(2 * (vis.x + x - dst.x) + 1) * sr.w) / (2 * int64_t(dst.w));
                stretch_columns_[size_t(x)] = sr.x + int((flip & SDL_FLIP_HORIZONTAL) ? sr.w - 1 - fx : fx);
            }
            int gathered = -1;
            for (int y = 0; y < vis.h; ++y) {
                const int64_t fy = (int64_t(2 * (vis.y + y - dst.y) + 1) * sr.h) / (2 * int64_t(dst.h));
                const int sy = sr.y + int((flip & SDL_FLIP_VERTICAL) ? sr.h - 1 - fy : fy);
                // Enlarging makes neighbouring screen rows fall on the same picture row, which is
                // then stored just once.
                if (sy != gathered) {
                    const uint32_t* row = source_row(sy);
                    for (int x = 0; x < vis.w; ++x) kept->rows.push_back(row[stretch_columns_[size_t(x)]]);
                    gathered = sy;
                }
                // Index of the row gathered last: with 100 visible columns and 200 stored pixels
                // it is 200 / 100 - 1 = 1.
                kept->row_of[size_t(y)] = uint32_t(kept->rows.size() / size_t(vis.w) - 1);
            }
        }
        // Stamped on reuse as well as on filling, so the choice of slot above goes by last use.
        kept->last_frame = frame_;
        for (int y = 0; y < vis.h; ++y)
            blend_row(surface_row(vis.y + y) + vis.x, &kept->rows[size_t(kept->row_of[size_t(y)]) * size_t(vis.w)],
                      vis.w, m);
    } else {
        // Nearest pixel: each screen pixel's centre mapped into the picture.
        stretch_columns_.resize(size_t(vis.w));
        stretch_row_.resize(size_t(vis.w));
        // Uses the same centre mapping as the kept stretches, so a picture does not shift when its
        // visible area crosses LARGE_STRETCH.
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

// Does not check y: callers must have clipped it to the surface. The pitch is in bytes, hence the
// step through uint8_t.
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
    // Where this call's vertices begin in the frame's shared list; the command refers to them by
    // index because the list may move as it grows.
    const size_t first = out.size();
    out.reserve(first + v.size());
    for (const RenderVertex& p : v)
        out.push_back({{float(p.position.x), float(p.position.y)},
                       {to8(p.color.r), to8(p.color.g), to8(p.color.b), to8(p.color.a)},
                       {float(p.uv.x), float(p.uv.y)}});
    if (surface_) {
        DrawCommand& cmd = record(DrawCommand::Kind::Triangles);
        // The reference keeps the texture alive until playback, by which time the caller may have
        // let it go.
        cmd.texture = Ref<Texture>(t);
        cmd.first = uint32_t(first);
        cmd.count = uint32_t(v.size());
        return;
    }
    SDL_Texture* tex = t ? t->gpu_texture(renderer_) : nullptr;
    SDL_RenderGeometry(renderer_, tex, out.data(), int(out.size()), nullptr, 0);
}

// Offscreen this only chooses a command: Blit for what blit_direct can do, Copy for what SDL has
// to do. t must not be null.
void SdlRenderer::backend_blit(Texture* t, const Rect2& src, const Rect2& dst, const Color& c, double angle,
                               bool flip_h, bool flip_v) {
    SDL_Rect s = to_sdl(src);
    // Rounding both edges can widen a picture by a pixel: x 10.4 with width 32.2 covers 10 to 43,
    // which is 33. The two tests below bring that back to the source's 32.
    SDL_Rect d = to_sdl(dst);
    // Keep unscaled blits unscaled: the software renderer is far faster then.
    if (std::fabs(dst.size.x - src.size.x) < 0.5) d.w = s.w;
    if (std::fabs(dst.size.y - src.size.y) < 0.5) d.h = s.h;
    if (d.w <= 0 || d.h <= 0) return;
    int flip = (flip_h ? SDL_FLIP_HORIZONTAL : 0) | (flip_v ? SDL_FLIP_VERTICAL : 0);
    SDL_Surface* px = t->surface();
    // Offscreen pictures are blended here, stretched or not, unless added (lights) or rotated.
    const bool unscaled = d.w == s.w && d.h == s.h && flip == 0;
    // An unscaled part may reach outside the picture because blit_direct crops it; a stretched one
    // must lie wholly inside, as blit_direct would draw nothing for it.
    if (surface_ && !is_additive() && angle == 0.0 && px && px->format->format == SDL_PIXELFORMAT_ARGB8888 &&
        (unscaled || (s.x >= 0 && s.y >= 0 && s.x + s.w <= px->w && s.y + s.h <= px->h))) {
        if (!on_surface(d)) return;  // nothing of it shows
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

// Renders each combination of text, size, colour and font once and draws it from the cache
// afterwards. Alpha is not in the key but applied when drawing, so a fading text keeps using one
// entry.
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
        // blend_row reads ARGB words, so other formats are converted first. If the conversion
        // fails s is null and the entry is stored empty.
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
        // A text that could not be rendered is stored too, so it is not tried again each frame; it
        // goes when the cache is trimmed.
        it = text_cache_.emplace(std::move(key), e).first;
    }
    TextEntry& e = it->second;
    // Stamped before the off-screen test, so text that has scrolled out of view but is still being
    // drawn keeps its entry.
    e.last_frame = frame_;
    if (e.pixels) {
        if (!on_surface(SDL_Rect{to_px(top_left.x), to_px(top_left.y), e.w, e.h})) return;
        DrawCommand& cmd = record(DrawCommand::Kind::Blit);
        cmd.pixels = e.pixels;
        cmd.src = SDL_Rect{0, 0, e.w, e.h};
        cmd.dst = SDL_Rect{to_px(top_left.x), to_px(top_left.y), e.w, e.h};
        // The colour is already in the rendered pixels; white leaves it alone and only the alpha
        // takes effect.
        cmd.color = to_argb(Color(1, 1, 1, c.a));
        return;
    }
    if (!e.texture) return;
    SDL_SetTextureAlphaMod(e.texture, to8(c.a));
    SDL_Rect d{to_px(top_left.x), to_px(top_left.y), e.w, e.h};
    SDL_RenderCopy(renderer_, e.texture, nullptr, &d);
}

// Counts cached texts in either form, texture or surface, plus the pictures uploaded for this
// renderer; entries stored empty are left out.
int64_t SdlRenderer::live_texture_count() const {
    int64_t texts = 0;
    for (const auto& [key, e] : text_cache_) texts += e.texture || e.pixels ? 1 : 0;
    return texts + Texture::uploaded_count(renderer_);
}

void SdlRenderer::trim_text_cache() {
    // Over the soft bound, texts not drawn for a moment go; below it, now and then, texts not
    // drawn for a while (a clock's past minutes), so the cache follows what the screen shows.
    const bool full = text_cache_.size() > TEXT_CACHE_SOFT_MAX;
    // With 1500 entries or fewer the sweep runs on every 120th frame and drops texts idle for more
    // than 600; from 1501 it runs each frame with a limit of 120.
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

// Offscreen the surface itself is written. With a window the pixels are read back at the real
// output size, which can differ from 1280x720.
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
    // surface_ stays with the renderer; just the temporary copy is freed.
    if (owned) SDL_FreeSurface(owned);
    if (rc != 0) {
        fail(error, "[Renderer] cannot write \"" + path + "\": " + IMG_GetError());
        return false;
    }
    return true;
}

// Works offscreen only: with a window, or outside the surface, it returns false and leaves out as
// it was. It shows the last frame played, as drawing still being recorded has not reached the
// surface.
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
