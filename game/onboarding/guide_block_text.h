// What the guide book's block views share: resolving a text key and the two text styles.
#pragma once

#include <optional>

#include "engine/core/math_types.h"
#include "game/onboarding/guide_block_data.h"

class Label;

namespace guide_block_text {

// The red of a block in the "warning" style.
inline const Color WARNING_COLOR = Color::from_html("#d14747");

// "" for an empty key, else its translation; a key without translation is shown as it is and
// logged as "[view] Missing localization key: KEY".
String resolve(const String& key, const char* view);

// Shows text on label, untranslated (it is resolved already).
void set_text(Label* label, const String& text);

// The warning style draws the label in red; the normal style in the theme's colour, at
// normal_size when given. warning_size, when given, is the warning style's font size.
void apply_style(Label* label, bool warning, std::optional<int> normal_size, std::optional<int> warning_size = {});

}  // namespace guide_block_text
