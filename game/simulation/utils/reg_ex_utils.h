// A development aid over source texts: turns the top-level field declarations of a source file
// into the lines of a dictionary literal mapping each field name to the field.
#pragma once

#include "engine/core/variant.h"

class RegExUtils {
public:
    RegExUtils() = delete;

    // For every line that starts with "var <name>" (not indented), in order: a line break, then
    // "\"<name>\": <name>,". Empty when the file cannot be read.
    static String convert_scriptvar_to_dict(const String& file_path);
};
