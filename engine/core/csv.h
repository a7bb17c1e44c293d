// The one CSV reader of designer tables, translations and the glyph table.
#pragma once

#include <vector>

#include "engine/core/core_types.h"

class Csv {
public:
    Csv() = delete;

    // Rows of a CSV text: fields separated by commas; a field that starts with a double quote may
    // hold commas and line breaks, and "" inside it stands for one quote. Line ends may be \n,
    // \r\n or \r; a leading UTF-8 byte-order mark is skipped. A blank line gives an empty row.
    static std::vector<std::vector<String>> parse_rows(const String& text);
};
