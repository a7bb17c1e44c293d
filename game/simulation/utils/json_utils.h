// JSON text to a dictionary, with the parser's message on the error channel when it fails.
#pragma once

#include "engine/core/variant.h"

class JsonUtils {
public:
    JsonUtils() = delete;

    // The parsed dictionary; empty (with an error line) when the text is not valid JSON or not an
    // object.
    static Dictionary json_to_dict(const String& json_string);
};
