// The answer of a recipe record's validate(): {"success": no errors, "errors", "warnings"}.
#pragma once

#include "engine/core/dictionary.h"

inline Dictionary crafting_validation_result(const Array& errors, const Array& warnings) {
    return Dictionary{{"success", errors.empty()}, {"errors", errors}, {"warnings", warnings}};
}
