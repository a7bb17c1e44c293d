// Draws a glyph-table picture: the entry's emoji from the colour emoji font (Debian's
// fonts-noto-color-emoji) centred on a rounded tile of the entry's colour, at the entry's size.
// The emoji GLOW draws no emoji but a soft round light of the entry's colour (lamp lights).
#pragma once

#include "engine/render/glyph_table.h"

struct SDL_Surface;

class GlyphTile {
public:
    static constexpr const char* GLOW = "glow";

    // The tile as an ARGB8888 surface owned by the caller, or null when SDL cannot make one.
    // Without the emoji font the tile is drawn plain (the font's absence is logged once).
    static SDL_Surface* render(const GlyphEntry& entry);
    // The emoji font file: $LIFESIM_EMOJI_FONT, else the system's Noto Color Emoji; "" when none.
    static String find_font_path();
    // Whether the emoji font has a glyph for the code point (false without the font).
    static bool has_emoji(uint32_t code_point);
    // The UTF-8 emoji text drawn from the emoji font, scaled to the height, as an ARGB8888
    // surface owned by the caller; null without the font or on failure.
    static SDL_Surface* render_emoji(const String& text, int height);
};
