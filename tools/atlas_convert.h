// The atlas converter: a texture-atlas text of the older layout (an entry's fields on lines of
// their own: "xy", "size", "orig", "offset", "rotate", "index") brought to the newer one
// ("bounds", "offsets", "rotate:90").
//   contenttool atlas-convert [IN OUT]   prints the converted text and writes it to OUT
#pragma once

#include <vector>

#include "engine/core/variant.h"

namespace atlas_convert {

// The input atlas when no paths are given (under the content root), and the output (under the
// user folder: the converter writes nothing into the content).
inline constexpr const char* DEFAULT_INPUT = "resource/character/m3_8.atlas";
inline constexpr const char* DEFAULT_OUTPUT = "m4_2.atlas";

// The lines of text the replacements can read: each line they cannot (an entry line that is no
// "key: value" field, a position, size or offset that is not two whole numbers, a rotation that
// is neither true nor false) is dropped with a warning naming file and line, and each field the
// older layout does not have is kept as it is with a warning. Windows line ends become "\n".
String readable_lines(const String& text, const String& file);

// The six replacements of the older layout by the newer one, applied in order to every match.
String convert_text(const String& text);

// One run of the subcommand on its arguments; the process exit code.
int run(const std::vector<String>& args);

}  // namespace atlas_convert
