/*
 * Resolves text keys and styles labels for the block views, which call resolve, then set_text,
 * then apply_style.
 */
#include "game/onboarding/guide_block_text.h"

#include "engine/core/translation.h"
#include "engine/ui/label.h"
#include "game/simulation/services/logger.h"

namespace guide_block_text {

String resolve(const String& key, const char* view) {
    if (key.empty()) return String();
    String text = tr(key);
    // Getting the key back is taken as a missing translation, so a translation identical to its
    // key is logged too.
    if (text == key) Logger::warn("[%s] Missing localization key: %s", view, key);
    return text;
}

void set_text(Label* label, const String& text) {
    label->set_auto_translate(false);
    label->set_text(text);
}

void apply_style(Label* label, bool warning, std::optional<int> normal_size, std::optional<int> warning_size) {
    if (warning) {
        label->add_theme_color_override("font_color", WARNING_COLOR);
        if (warning_size) label->add_theme_font_size_override("font_size", *warning_size);
        return;
    }
    // Dropping the override lets a label that was red before go back to the theme's colour.
    // Without a normal_size the label's present font size stays.
    label->remove_theme_color_override("font_color");
    if (normal_size) label->add_theme_font_size_override("font_size", *normal_size);
}

}  // namespace guide_block_text
