// The languages a player can choose, in the order of their codes.
#pragma once

#include <utility>

#include "engine/core/variant.h"

enum class Language { ZH, EN, DE, FR, JA, KO };

// "zh", "en", "de", "fr", "ja" or "ko"; "zh" for a value out of range.
inline String language_code(int64_t value) {
    static const char* const CODES[] = {"zh", "en", "de", "fr", "ja", "ko"};
    return value >= 0 && value < 6 ? CODES[value] : "zh";
}

// Every language in the order of Language, with its own name: the rows of the settings panel's
// language list and the main menu's language buttons.
inline constexpr std::pair<Language, const char*> LANGUAGE_NAMES[] = {
    {Language::ZH, "中文"},     {Language::EN, "English"}, {Language::DE, "Deutsch"},
    {Language::FR, "Français"}, {Language::JA, "日本語"},  {Language::KO, "한국어"},
};
