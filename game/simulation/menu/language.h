// The languages a player can choose, in the order of their codes.
#pragma once

#include "engine/core/variant.h"

enum class Language { ZH, EN, DE, FR, JA, KO };

// "zh", "en", "de", "fr", "ja" or "ko"; "zh" for a value out of range.
inline String language_code(int64_t value) {
    static const char* const CODES[] = {"zh", "en", "de", "fr", "ja", "ko"};
    return value >= 0 && value < 6 ? CODES[value] : "zh";
}
