/*
 * Converts between UTF-8 strings and code points, so that text can be counted and cut by character
 * code and not by byte. decode replaces bytes it can't read with U+FFFD and carries on, so it has
 * no failure result.
 */
#include "engine/ui/utf8_text.h"

namespace utf8 {

std::u32string decode(const String& text) {
    std::u32string out;
    // No code point takes less than one byte, so the byte count is enough room.
    out.reserve(text.size());
    size_t i = 0;
    const size_t n = text.size();
    while (i < n) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        int extra = 0;
        char32_t cp = 0;
        if (c < 0x80) {
            cp = c;
        } else if ((c & 0xE0) == 0xC0) {
            cp = c & 0x1F;
            extra = 1;
        } else if ((c & 0xF0) == 0xE0) {
            cp = c & 0x0F;
            extra = 2;
        } else if ((c & 0xF8) == 0xF0) {
            cp = c & 0x07;
            extra = 3;
        } else {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        bool ok = true;
        for (int k = 1; k <= extra; ++k) {
            if (i + k >= n || (static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) {
                ok = false;
                break;
            }
            // Each continuation byte adds six bits: C3 A9 starts as 3, then (3 << 6) | 0x29 gives
            // 0xE9.
            cp = (cp << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
        }
        // Only the lead byte is dropped, so the next byte is read afresh: E2 followed by "A" gives
        // U+FFFD and then "A".
        if (!ok) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        out.push_back(cp);
        i += extra + 1;
    }
    return out;
}

String encode(char32_t cp) {
    String out;
    if (cp < 0x80) {
        out.push_back(char(cp));
    } else if (cp < 0x800) {
        out.push_back(char(0xC0 | (cp >> 6)));
        out.push_back(char(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        out.push_back(char(0xE0 | (cp >> 12)));
        out.push_back(char(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(char(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(char(0xF0 | (cp >> 18)));
        out.push_back(char(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(char(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(char(0x80 | (cp & 0x3F)));
    }
    return out;
}

String encode(const std::u32string& text) {
    String out;
    out.reserve(text.size());
    for (char32_t cp : text) out += encode(cp);
    return out;
}

// Counts the bytes that are not continuation bytes, which needs no decoding and equals the code
// point count for well-formed text.
size_t length(const String& text) {
    size_t count = 0;
    for (unsigned char c : text)
        if ((c & 0xC0) != 0x80) ++count;
    return count;
}

String left(const String& text, size_t n) {
    std::u32string cps = decode(text);
    // Short text comes back byte for byte; text that is cut is re-encoded, so unreadable bytes in
    // the kept part become U+FFFD.
    if (cps.size() <= n) return text;
    cps.resize(n);
    return encode(cps);
}

}  // namespace utf8
