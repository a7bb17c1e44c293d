/*
 * Measures text, breaks it into lines, shortens it and maps a pixel offset to a caret column, all
 * on top of measure(). With a null font, measure() and line_height() fall back to estimates, so
 * layout still gives results. Wrapping and shortening cut between code points and encode again, so
 * no cut falls inside a UTF-8 sequence.
 */
#include "engine/ui/text_layout.h"

#include <cmath>

#include "engine/ui/utf8_text.h"

namespace {

bool is_wide(char32_t c) { return c >= 0x2E80; }

bool is_space(char32_t c) { return c == ' ' || c == '\t'; }

}  // namespace

Vector2 TextLayout::measure(const Ref<Font>& font, const String& text, int font_size) {
    if (font.is_valid()) return font->get_string_size(text, font_size);
    double w = 0;
    // At size 16 a wide character counts 16 and others 8.8, so "ab" gives 17.6, rounded up to 18.
    for (char32_t c : utf8::decode(text)) w += is_wide(c) ? font_size : font_size * 0.55;
    return {std::ceil(w), line_height(font, font_size)};
}

double TextLayout::line_height(const Ref<Font>& font, int font_size) {
    if (font.is_valid()) return font->get_height(font_size);
    return std::ceil(font_size * 1.25);
}

std::vector<String> TextLayout::wrap(const Ref<Font>& font, const String& text, int font_size, double width,
                                     bool wrap) {
    std::vector<String> lines;
    size_t start = 0;
    while (true) {
        size_t nl = text.find('\n', start);
        String para = text.substr(start, nl == String::npos ? String::npos : nl - start);
        if (!wrap || width <= 0 || measure(font, para, font_size).x <= width) {
            lines.push_back(para);
        } else {
            std::u32string cps = utf8::decode(para);
            size_t line_start = 0;
            while (line_start < cps.size()) {
                // Grow the line a character at a time; remember the last place it may break.
                size_t end = line_start;
                size_t last_break = String::npos;
                while (end < cps.size()) {
                    std::u32string candidate = cps.substr(line_start, end - line_start + 1);
                    // The first character is taken whatever its width, so each pass moves on and
                    // the loop ends.
                    if (end > line_start && measure(font, utf8::encode(candidate), font_size).x > width) break;
                    if (is_space(cps[end]))
                        last_break = end + 1;
                    else if (is_wide(cps[end]))
                        last_break = end + 1;
                    else if (end + 1 < cps.size() && is_wide(cps[end + 1]))
                        last_break = end + 1;
                    ++end;
                }
                size_t cut = end;
                // Goes back to the last break unless the rest fitted. With room for four
                // characters, "ab cdef" overflows at "d", the last break is 3, and the lines
                // become "ab" and "cdef".
                if (end < cps.size() && last_break != String::npos && last_break > line_start) cut = last_break;
                std::u32string line = cps.substr(line_start, cut - line_start);
                while (!line.empty() && is_space(line.back())) line.pop_back();
                lines.push_back(utf8::encode(line));
                line_start = cut;
                while (line_start < cps.size() && is_space(cps[line_start])) ++line_start;
            }
        }
        // Text ending in a line break adds an empty last line, and empty text gives one empty
        // line.
        if (nl == String::npos) break;
        start = nl + 1;
    }
    return lines;
}

String TextLayout::ellipsize(const Ref<Font>& font, const String& text, int font_size, double width) {
    if (measure(font, text, font_size).x <= width) return text;
    static const String ELLIPSIS = "\xE2\x80\xA6";
    std::u32string cps = utf8::decode(text);
    // Binary search the longest prefix that fits with the ellipsis.
    size_t lo = 0, hi = cps.size();
    while (lo < hi) {
        // Rounded up so that lo = mid makes progress when hi is lo + 1. If no character fits, the
        // ellipsis alone is returned, even when it is wider than width.
        size_t mid = (lo + hi + 1) / 2;
        if (measure(font, utf8::encode(cps.substr(0, mid)) + ELLIPSIS, font_size).x <= width)
            lo = mid;
        else
            hi = mid - 1;
    }
    std::u32string kept = cps.substr(0, lo);
    while (!kept.empty() && is_space(kept.back())) kept.pop_back();
    return utf8::encode(kept) + ELLIPSIS;
}

int TextLayout::column_at_x(const Ref<Font>& font, const String& text, int font_size, double x) {
    std::u32string cps = utf8::decode(text);
    double prev = 0;
    size_t bytes = 0;
    for (size_t i = 0; i < cps.size(); ++i) {
        bytes += utf8::encode(cps[i]).size();
        double w = measure(font, text.substr(0, bytes), font_size).x;
        // Past the middle of a character the caret goes behind it: with characters ending at 10
        // and 20, x = 4 gives 0, while 7 and 14 give 1.
        if (x < (prev + w) / 2) return int(i);
        prev = w;
    }
    return int(cps.size());
}
