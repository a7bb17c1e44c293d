// JSON text to and from Variant. Whole numbers parse as INT, numbers with a fraction or an
// exponent as FLOAT; floats are always written with a '.' or an exponent so the two stay apart.
// Values JSON cannot hold (vectors, colours, node paths, objects, ...) are written as text.
#pragma once

#include "engine/core/variant.h"

class JSON {
public:
    // Nil on a parse error; error gets the message and error_line the 1-based line.
    static Variant parse(const String& text, String* error = nullptr, int* error_line = nullptr);
    // Empty indent gives compact output; otherwise one value per line, nested by indent.
    // Texts that are not valid UTF-8 are written with U+FFFD in place of each bad byte.
    static String stringify(const Variant& v, const String& indent = "", bool sort_keys = false);
    // Whether text is valid UTF-8 (no overlong forms, surrogates or bytes past U+10FFFF).
    static bool is_valid_utf8(std::string_view text);
};
