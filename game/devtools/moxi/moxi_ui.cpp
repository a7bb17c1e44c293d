/*
 * Creates labels and buttons with automatic translation off, and sets or clears one shared list of
 * font colour overrides.
 */
#include "game/devtools/moxi/moxi_ui.h"

namespace moxi_ui {

Label* label(Node* parent, const String& name, const String& text) {
    auto* l = parent->create_child<Label>(name);
    l->set_auto_translate(false);
    l->set_text(text);
    return l;
}

Button* button(Node* parent, const String& name, const String& text) {
    auto* b = parent->create_child<Button>(name);
    b->set_auto_translate(false);
    b->set_text(text);
    return b;
}

namespace {
// tint and untint both walk this list, so a name added here is set and also removed again.
const char* const FONT_COLOURS[] = {"font_color", "font_hover_color", "font_pressed_color", "font_focus_color"};
}

void tint(Control* control, const Color& colour) {
    for (const char* name : FONT_COLOURS) control->add_theme_color_override(name, colour);
}

void untint(Control* control) {
    for (const char* name : FONT_COLOURS) control->remove_theme_color_override(name);
}

}  // namespace moxi_ui
