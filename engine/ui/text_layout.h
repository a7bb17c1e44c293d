// Measuring, wrapping and shortening text for controls. Lines break at spaces and between CJK
// characters; a word wider than the line breaks between its characters.
#pragma once

#include <vector>

#include "engine/render/font.h"

class TextLayout {
public:
    // Width and line height of one line; a null font gives an estimate from the pixel size.
    static Vector2 measure(const Ref<Font>& font, const String& text, int font_size);
    static double line_height(const Ref<Font>& font, int font_size);
    // The lines of text within width (width <= 0 or !wrap: only the text's own line breaks).
    static std::vector<String> wrap(const Ref<Font>& font, const String& text, int font_size, double width,
                                    bool wrap = true);
    // The text, cut and ended with "…" when wider than width.
    static String ellipsize(const Ref<Font>& font, const String& text, int font_size, double width);
    // The character column (a caret place) nearest to x pixels into text.
    static int column_at_x(const Ref<Font>& font, const String& text, int font_size, double x);
};
