/*
 * Opens one font file at many pixel sizes, measures text with it and renders single lines,
 * borrowing emoji pictures from GlyphTile for characters the face lacks. Measuring and drawing
 * both go through face() for the sized face and text_runs() to split the line, so their widths are
 * built from the same pieces. Each Font keeps its opened faces and a least-recently-used cache of
 * measured sizes. The default font is a shared static, looked up on first use and again after
 * set_default_path. Where no face can be opened, sizes are estimated and nothing is drawn.
 */
#include "engine/render/font.h"

#include <SDL2/SDL_ttf.h>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>

#include "engine/core/print.h"
#include "engine/render/glyph_tile.h"

REGISTER_CLASS(Font);

namespace {

constexpr size_t MEASURE_CACHE_MAX = 4096;
constexpr size_t MAX_FACES = 48;

String& default_path_setting() {
    static String p;
    return p;
}

Ref<Font>& default_font() {
    static Ref<Font> f;
    return f;
}

bool is_file(const String& path) {
    std::error_code ec;
    return !path.empty() && std::filesystem::is_regular_file(path, ec);
}

const char* const SYSTEM_FONTS[] = {
    "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc",
    "/usr/share/fonts/truetype/wqy/wqy-zenhei.ttc",
    "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc",
    "/usr/share/fonts/noto-cjk/NotoSansCJK-Regular.ttc",
    "/usr/share/fonts/truetype/arphic/uming.ttc",
    "/usr/local/share/fonts/wqy-microhei.ttc",
};

// Rough metrics when no face can be opened: latin half width, CJK full width.
Vector2 estimate_size(const String& text, int size) {
    double w = 0;
    for (size_t i = 0; i < text.size();) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        size_t len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : 4;
        w += len == 1 ? size * 0.55 : size;
        i += len;
    }
    return {std::ceil(w), std::ceil(size * 1.2)};
}

// The code point at i (advancing i); a malformed byte reads as U+FFFD.
uint32_t next_code_point(const String& text, size_t& i) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    const size_t len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
    // A sequence cut off by the end of the text also lands here. Moving on by a single byte keeps
    // the caller's loop advancing.
    if (len == 0 || i + len > text.size()) {
        ++i;
        return 0xFFFD;
    }
    // The lead byte gives its low bits and each following byte adds six: E4 BD A0 goes 0x4, 0x13D,
    // 0x4F60.
    uint32_t cp = len == 1 ? c : len == 2 ? (c & 0x1F) : len == 3 ? (c & 0x0F) : (c & 0x07);
    for (size_t k = 1; k < len; ++k) cp = (cp << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
    i += len;
    return cp;
}

bool is_ascii(const String& text) {
    for (char ch : text)
        if (static_cast<unsigned char>(ch) >= 0x80) return false;
    return true;
}

// Draws src onto dst at x with alpha blending.
void blit_at(SDL_Surface* src, SDL_Surface* dst, int x, int y) {
    SDL_SetSurfaceBlendMode(src, SDL_BLENDMODE_BLEND);
    SDL_Rect d{x, y, src->w, src->h};
    SDL_BlitSurface(src, nullptr, dst, &d);
}

}  // namespace

bool ensure_ttf_started() {
    if (TTF_WasInit()) return true;
    if (TTF_Init() != 0) {
        print_error(String("[Font] SDL_ttf could not start: ") + TTF_GetError());
        return false;
    }
    return true;
}

void Font::bind_members(ClassBinder& b) {
    b.method("get_string_size", &Font::get_string_size);
    b.method("get_height", &Font::get_height);
}

Font::~Font() {
    // The default font lives in a static and may be destroyed after SDL_ttf has shut down, when
    // closing a face is no longer allowed.
    for (auto& [size, face] : faces_)
        if (face && TTF_WasInit()) TTF_CloseFont(face);
}

Ref<Font> Font::load(const String& path) {
    if (!is_file(path)) {
        print_error("[Font] font file not found: \"" + path + "\"");
        return Ref<Font>();
    }
    Ref<Font> f = Ref<Font>::make();
    f->path_ = path;
    // Opening one size now exposes a file that exists but is not a usable font. path_ must be set
    // first, because face() reads it.
    if (!f->face(16)) return Ref<Font>();
    return f;
}

void Font::set_default_path(const String& path) {
    default_path_setting() = path;
    // Forces a new lookup in the next get_default; references already handed out keep the old
    // font.
    default_font().reset();
}

String Font::find_default_path() {
    if (is_file(default_path_setting())) return default_path_setting();
    if (const char* env = std::getenv("LIFESIM_FONT"); env && is_file(env)) return env;
    for (const char* p : SYSTEM_FONTS)
        if (is_file(p)) return p;
    return "";
}

Ref<Font> Font::get_default() {
    Ref<Font>& f = default_font();
    if (f) return f;
    String path = find_default_path();
    if (!default_path_setting().empty() && path != default_path_setting())
        print_error("[Font] the configured font \"" + default_path_setting() + "\" does not exist");
    if (!path.empty()) f = load(path);
    if (!f) {
        print_error(
            "[Font] no CJK-capable font found: install fonts-wqy-microhei "
            "(/usr/share/fonts/truetype/wqy/wqy-microhei.ttc) or set LIFESIM_FONT to a .ttf/.ttc file; "
            "text is measured by estimate and not drawn");
        // Stored as the default like a real font, so later calls return it at once and the
        // messages are not repeated until set_default_path is called.
        f = Ref<Font>::make();  // measures by estimate, has no face
    }
    return f;
}

// The returned pointer belongs to the Font and can be closed by a later call for a size not yet
// opened, so use it at once and do not store it.
TTF_Font* Font::face(int font_size) {
    if (path_.empty() || font_size <= 0) return nullptr;
    auto it = faces_.find(font_size);
    if (it != faces_.end()) return it->second;
    // Zooming text through many sizes would keep a face per size: start over past a bound.
    if (faces_.size() >= MAX_FACES) {
        for (auto& [size, face] : faces_)
            if (face) TTF_CloseFont(face);
        faces_.clear();
    }
    TTF_Font* f = nullptr;
    if (ensure_ttf_started()) {
        f = TTF_OpenFont(path_.c_str(), font_size);
        if (!f) print_error("[Font] cannot open \"" + path_ + "\": " + TTF_GetError());
    }
    // A failure is stored as null too, so the same size is not tried and reported again on every
    // call.
    faces_[font_size] = f;
    return f;
}

Vector2 Font::get_string_size(const String& text, int font_size) {
    if (font_size <= 0) return {};
    String key = text;
    // The separator keeps text and size apart: without it "a1" at size 2 and "a" at size 12 would
    // both have the key "a12".
    key.push_back('\x1f');
    key += std::to_string(font_size);
    auto it = measured_.find(key);
    if (it != measured_.end()) {
        // Moves the entry to the front as most recently used. splice relinks the node, so the
        // iterator kept in the entry stays valid.
        measured_order_.splice(measured_order_.begin(), measured_order_, it->second.lru);
        return it->second.size;
    }
    Vector2 size;
    TTF_Font* f = face(font_size);
    int w = 0, h = 0;
    const std::vector<TextRun> runs = f ? text_runs(text, font_size) : std::vector<TextRun>();
    // Mixed lines are measured run by run, as render_line lays them out. An emoji's width is known
    // only by rendering it at the line height; a run that fails adds nothing.
    if (f && (runs.size() > 1 || (runs.size() == 1 && runs[0].emoji))) {
        size.y = TTF_FontHeight(f);
        for (const TextRun& run : runs) {
            if (!run.emoji) {
                if (TTF_SizeUTF8(f, run.text.c_str(), &w, &h) == 0) size.x += w;
            } else if (SDL_Surface* e = GlyphTile::render_emoji(run.text, int(size.y))) {
                size.x += e->w;
                SDL_FreeSurface(e);
            }
        }
    } else if (f && (text.empty() || TTF_SizeUTF8(f, text.c_str(), &w, &h) == 0)) {
        // Empty text has width 0 but still the full line height.
        size = {double(w), double(TTF_FontHeight(f))};
    } else {
        size = estimate_size(text, font_size);
    }
    if (measured_.size() >= MEASURE_CACHE_MAX) {
        // The map entry goes first, because its key is read from the list node that the next line
        // removes.
        measured_.erase(measured_order_.back());
        measured_order_.pop_back();
    }
    measured_order_.push_front(key);
    measured_[key] = {size, measured_order_.begin()};
    return size;
}

double Font::get_height(int font_size) {
    TTF_Font* f = face(font_size);
    // The fallback uses the same 1.2 factor as estimate_size, so both report the same line height
    // without a face.
    return f ? TTF_FontHeight(f) : std::ceil(font_size * 1.2);
}

double Font::get_ascent(int font_size) {
    TTF_Font* f = face(font_size);
    return f ? TTF_FontAscent(f) : std::ceil(font_size * 0.95);
}

// Skips UTF-8 continuation bytes, whose top bits are 10. A text of "a", one three-byte character
// and "b" gives 0, 1, 4.
std::vector<size_t> Font::char_offsets(const String& text) {
    std::vector<size_t> out;
    for (size_t i = 0; i < text.size(); ++i)
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) out.push_back(i);
    return out;
}

std::vector<Font::TextRun> Font::text_runs(const String& text, int font_size) {
    std::vector<TextRun> runs;
    TTF_Font* f = face(font_size);
    if (!f || is_ascii(text)) {
        if (!text.empty()) runs.push_back({text, false});
        return runs;
    }
    for (size_t i = 0; i < text.size();) {
        const size_t start = i;
        const uint32_t cp = next_code_point(text, i);
        // A variation selector or joiner directly after an emoji stays in its run, so the whole
        // sequence reaches render_emoji in one piece.
        const bool joins = cp == 0xFE0F || cp == 0x200D;
        bool emoji;
        if (joins && !runs.empty() && runs.back().emoji)
            emoji = true;
        else
            emoji = !TTF_GlyphIsProvided32(f, cp) && GlyphTile::has_emoji(cp);
        if (runs.empty() || runs.back().emoji != emoji) runs.push_back({String(), emoji});
        // The original bytes are copied, malformed ones included, so the runs joined together give
        // back the text exactly.
        runs.back().text.append(text, start, i - start);
    }
    return runs;
}

SDL_Surface* Font::render_line(const String& text, int font_size, uint8_t r, uint8_t g, uint8_t b) {
    TTF_Font* f = face(font_size);
    if (!f) return nullptr;
    const SDL_Color colour{r, g, b, 255};
    const std::vector<TextRun> runs = text_runs(text, font_size);
    if (runs.size() <= 1 && (runs.empty() || !runs[0].emoji)) return TTF_RenderUTF8_Blended(f, text.c_str(), colour);
    const int line = TTF_FontHeight(f);
    std::vector<SDL_Surface*> parts;
    int width = 0;
    for (const TextRun& run : runs) {
        SDL_Surface* part = run.emoji ? GlyphTile::render_emoji(run.text, line)
                                      : TTF_RenderUTF8_Blended(f, run.text.c_str(), colour);
        if (part) width += part->w;
        parts.push_back(part);
    }
    // The width is at least 1, so a line whose parts all failed still yields a surface.
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, std::max(1, width), line, 32, SDL_PIXELFORMAT_ARGB8888);
    int x = 0;
    for (SDL_Surface* part : parts) {
        if (!part) continue;
        if (out) blit_at(part, out, x, 0);
        x += part->w;
        // Parts are freed even when out could not be created.
        SDL_FreeSurface(part);
    }
    return out;
}
