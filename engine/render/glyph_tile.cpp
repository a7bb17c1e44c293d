/*
 * Turns glyph-table entries and loose emoji text into ARGB8888 surfaces with SDL and SDL_ttf. A
 * single font, opened at one fixed size when first needed, serves both kinds of drawing, and its
 * glyphs are stretched to the wanted size afterwards. The functions that use the font take the
 * same mutex first. A tile's background is computed pixel by pixel and the emoji is then blended
 * over its middle, so a failure in the emoji step still leaves a usable plain tile, while
 * render_emoji returns null instead.
 */
#include "engine/render/glyph_tile.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <mutex>

#include "engine/core/print.h"
#include "engine/render/font.h"

namespace {

// Noto Color Emoji holds one bitmap strike; opening at its size avoids a rescale inside SDL_ttf.
constexpr int EMOJI_STRIKE_SIZE = 109;
// Share of the tile's side the emoji fills.
constexpr double EMOJI_FILL = 0.74;

// Tried from top to bottom; the first regular file wins.
const char* const SYSTEM_EMOJI_FONTS[] = {
    "/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf",
    "/usr/share/fonts/noto/NotoColorEmoji.ttf",
    "/usr/share/fonts/google-noto-emoji/NotoColorEmoji.ttf",
};

std::mutex& font_mutex() {
    static std::mutex m;
    return m;
}

// The caller must hold font_mutex, since the two statics are not guarded here. The first call
// settles the result for the whole process: a failure is remembered too, so a font installed later
// is not noticed and the error is printed once.
TTF_Font* emoji_font() {
    static TTF_Font* font = nullptr;
    static bool tried = false;
    if (tried) return font;
    tried = true;
    const String path = GlyphTile::find_font_path();
    if (path.empty()) {
        print_error(
            "[GlyphTile] no colour emoji font: install fonts-noto-color-emoji or set LIFESIM_EMOJI_FONT; "
            "glyph pictures are drawn as plain tiles");
        return nullptr;
    }
    if (!ensure_ttf_started()) return nullptr;
    font = TTF_OpenFont(path.c_str(), EMOJI_STRIKE_SIZE);
    if (!font) print_error("[GlyphTile] cannot open \"" + path + "\": " + TTF_GetError());
    return font;
}

uint8_t to8(double v) { return uint8_t(std::lround(std::clamp(v, 0.0, 1.0) * 255.0)); }

// Fills the surface with a rounded square of colour c; edge pixels get partial coverage.
void fill_rounded(SDL_Surface* s, const Color& c) {
    // The surface is taken to be square: n serves as both width and height.
    const int n = s->w;
    const double r = n / 6.0;
    auto* px = static_cast<uint32_t*>(s->pixels);
    // The pitch is in bytes and may include row padding, so rows are stepped by it and not by n.
    const int stride = s->pitch / 4;
    for (int y = 0; y < n; ++y) {
        for (int x = 0; x < n; ++x) {
            // (cx, cy) is the nearest point of the square inset by r, so the distance to it rounds
            // only the corners. With n = 64, r is 10.67: pixel (0, 32) has d = 10.17 and full
            // cover, while pixel (0, 0) has d = 14.38 and none.
            const double cx = std::clamp(x + 0.5, r, n - r), cy = std::clamp(y + 0.5, r, n - r);
            const double d = std::hypot(x + 0.5 - cx, y + 0.5 - cy);
            const double cover = std::clamp(r - d + 0.5, 0.0, 1.0);
            px[y * stride + x] = SDL_MapRGBA(s->format, to8(c.r), to8(c.g), to8(c.b), to8(c.a * cover));
        }
    }
}

// A soft round light: the colour at the centre fading out towards the edge.
void fill_glow(SDL_Surface* s, const Color& c) {
    const int n = s->w;
    auto* px = static_cast<uint32_t*>(s->pixels);
    const int stride = s->pitch / 4;
    const double half = n / 2.0;
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            const double d = std::hypot(x + 0.5 - half, y + 0.5 - half) / half;
            // Squaring makes the light fade quickly: halfway to the edge a quarter of the alpha is
            // left, and the corners beyond the circle get none.
            const double falloff = d >= 1.0 ? 0.0 : (1.0 - d) * (1.0 - d);
            px[y * stride + x] = SDL_MapRGBA(s->format, to8(c.r), to8(c.g), to8(c.b), to8(c.a * falloff));
        }
}

}  // namespace

String GlyphTile::find_font_path() {
    std::error_code ec;
    // The error_code overload keeps a bad path from throwing. A variable that names no regular
    // file is passed over and the system paths are tried.
    if (const char* env = std::getenv("LIFESIM_EMOJI_FONT"); env && std::filesystem::is_regular_file(env, ec))
        return env;
    for (const char* p : SYSTEM_EMOJI_FONTS)
        if (std::filesystem::is_regular_file(p, ec)) return p;
    return "";
}

bool GlyphTile::has_emoji(uint32_t code_point) {
    std::lock_guard lock(font_mutex());
    TTF_Font* font = emoji_font();
    return font && TTF_GlyphIsProvided32(font, code_point);
}

SDL_Surface* GlyphTile::render_emoji(const String& text, int height) {
    if (height <= 0) return nullptr;
    std::lock_guard lock(font_mutex());
    TTF_Font* font = emoji_font();
    if (!font) return nullptr;
    SDL_Surface* drawn = TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{255, 255, 255, 255});
    if (!drawn) return nullptr;
    // SDL_SoftStretchLinear needs both surfaces in the same 32-bit format.
    SDL_Surface* glyph = SDL_ConvertSurfaceFormat(drawn, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(drawn);
    if (!glyph) return nullptr;
    // The width follows the glyph's proportions: 136x128 at height 32 becomes 34 wide. It is kept
    // at 1 or more so that the surface is never empty.
    const int w = std::max(1, int(std::lround(double(glyph->w) * height / std::max(1, glyph->h))));
    SDL_Surface* scaled = SDL_CreateRGBSurfaceWithFormat(0, w, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (scaled && SDL_SoftStretchLinear(glyph, nullptr, scaled, nullptr) != 0) {
        SDL_FreeSurface(scaled);
        scaled = nullptr;
    }
    SDL_FreeSurface(glyph);
    return scaled;
}

SDL_Surface* GlyphTile::render(const GlyphEntry& entry) {
    const int n = entry.size;
    SDL_Surface* tile = SDL_CreateRGBSurfaceWithFormat(0, n, n, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!tile) {
        print_error(String("[GlyphTile] cannot create a surface: ") + SDL_GetError());
        return nullptr;
    }
    // The glow needs no font, so it returns before the lock is taken.
    if (entry.emoji == GLOW) {
        fill_glow(tile, entry.background);
        return tile;
    }
    fill_rounded(tile, entry.background);

    std::lock_guard lock(font_mutex());
    TTF_Font* font = emoji_font();
    if (!font) return tile;
    SDL_Surface* drawn = TTF_RenderUTF8_Blended(font, entry.emoji.c_str(), SDL_Color{255, 255, 255, 255});
    if (!drawn) {
        print_warning("[GlyphTile] cannot draw \"" + entry.emoji + "\" for " + entry.path + ": " + TTF_GetError());
        return tile;
    }
    SDL_Surface* glyph = SDL_ConvertSurfaceFormat(drawn, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(drawn);
    if (!glyph) return tile;
    // The smaller ratio makes both sides fit. For a tile of 64 and a glyph of 136x128 the limit is
    // 47.36, which gives 47x45 placed at (8, 9).
    const double scale = std::min(n * EMOJI_FILL / glyph->w, n * EMOJI_FILL / glyph->h);
    const int w = std::max(1, int(std::lround(glyph->w * scale))), h = std::max(1, int(std::lround(glyph->h * scale)));
    SDL_Surface* scaled = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (scaled && SDL_SoftStretchLinear(glyph, nullptr, scaled, nullptr) == 0) {
        // The blit uses the source's blend mode; blending lets the tile show through the emoji's
        // transparent pixels.
        SDL_SetSurfaceBlendMode(scaled, SDL_BLENDMODE_BLEND);
        SDL_Rect dest{(n - w) / 2, (n - h) / 2, w, h};
        SDL_BlitSurface(scaled, nullptr, tile, &dest);
    }
    if (scaled) SDL_FreeSurface(scaled);
    SDL_FreeSurface(glyph);
    return tile;
}
