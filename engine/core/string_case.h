// ASCII case folding for ids, tags and keys; other bytes (UTF-8 included) pass unchanged.
#pragma once

#include <cctype>

#include "engine/core/core_types.h"

inline String ascii_lower(String s) {
    for (char& c : s) c = char(std::tolower(static_cast<unsigned char>(c)));
    return s;
}
