// The typeface the game writes with: a CJK-capable TrueType font, opened per pixel size through
// SDL2_ttf, with measuring. Found on the system font paths or given by a setting.
#pragma once

#include <list>
#include <unordered_map>

#include "engine/core/object.h"

typedef struct _TTF_Font TTF_Font;
struct SDL_Surface;

class Font : public RefCounted {
    OBJ_CLASS(Font, RefCounted)

public:
    Font() = default;
    ~Font() override;

    // A font from a file; a missing or unreadable file gives null with an error line.
    static Ref<Font> load(const String& path);
    // The game's font: the path set by set_default_path, else $LIFESIM_FONT, else the first CJK
    // font found on the system font paths. Null when none is found (logged once, clearly).
    static Ref<Font> get_default();
    static void set_default_path(const String& path);
    // The file get_default would open, or "" when none exists.
    static String find_default_path();

    const String& get_path() const { return path_; }
    // Size of one line of text at a pixel size (width of the text, height of the line box).
    Vector2 get_string_size(const String& text, int font_size);
    double get_height(int font_size);
    double get_ascent(int font_size);
    // Byte offsets of UTF-8 character starts: helpers for wrapping and ellipsis.
    static std::vector<size_t> char_offsets(const String& text);

    // Backend use: the face at a pixel size, opened on first use (null on failure).
    TTF_Font* face(int font_size);
    // A stretch of a line drawn by one font: this one, or the colour emoji font for characters
    // this font lacks and the emoji font has (a variation selector or joiner stays with its
    // emoji).
    struct TextRun {
        String text;
        bool emoji = false;
    };
    std::vector<TextRun> text_runs(const String& text, int font_size);
    // Backend use: one line in the colour as an ARGB8888 surface owned by the caller, emoji
    // runs in their own colours scaled to the line height; null when nothing can be drawn.
    SDL_Surface* render_line(const String& text, int font_size, uint8_t r, uint8_t g, uint8_t b);

    static void bind_members(ClassBinder& b);

private:
    String path_;
    std::unordered_map<int, TTF_Font*> faces_;
    struct SizeEntry {
        Vector2 size;
        std::list<String>::iterator lru;
    };
    std::unordered_map<String, SizeEntry> measured_;
    std::list<String> measured_order_;
};

// Initialises SDL2_ttf once; false (with an error line) when it cannot start.
bool ensure_ttf_started();
