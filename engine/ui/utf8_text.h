// UTF-8 helpers for text controls: splitting text into code points and back, so that cursors,
// maximum lengths and per-character effects count characters, not bytes.
#pragma once

#include <string>

#include "engine/core/variant.h"

namespace utf8 {

// Code points of a UTF-8 text; malformed bytes become U+FFFD.
std::u32string decode(const String& text);
String encode(const std::u32string& text);
String encode(char32_t cp);
// Number of code points.
size_t length(const String& text);
// The first n code points.
String left(const String& text, size_t n);

}  // namespace utf8
