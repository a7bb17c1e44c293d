/*
 * Draws translated text with an underline in a colour that follows the button's state, and on a
 * press hands its link to the system through SDL. The link is checked at press time, not when it
 * is set, because uri is a plain field that can change at any moment.
 */
#include "engine/ui/link_button.h"

#include <SDL2/SDL.h>

#include "engine/core/print.h"
#include "engine/ui/text_layout.h"

REGISTER_CLASS(LinkButton);

LinkButton::LinkButton() {
    set_focus_mode(FOCUS_CLICK);
    set_default_cursor_shape(CURSOR_POINTING_HAND);
}

void LinkButton::set_text(const String& text) {
    text_ = text;
    update_minimum_size();
}

bool LinkButton::is_openable_uri(const String& uri) {
    for (const char* scheme : {"http://", "https://", "mailto:"})
        if (uri.rfind(scheme, 0) == 0) return uri.find_first_of("\n\r\t") == String::npos;
    return false;
}

Vector2 LinkButton::_get_minimum_size() const {
    return TextLayout::measure(get_theme_font(), atr(text_), get_theme_font_size("font_size"));
}

void LinkButton::_pressed() {
    if (uri.empty()) return;
    if (!is_openable_uri(uri)) {
        print_warning("LinkButton: not opening link of unknown kind: " + uri);
        return;
    }
    if (SDL_OpenURL(uri.c_str()) != 0) print_warning(String("LinkButton: cannot open link: ") + SDL_GetError());
}

void LinkButton::_draw(Renderer& renderer) {
    Ref<Font> font = get_theme_font();
    int size = get_theme_font_size("font_size");
    String shown = atr(text_);
    Vector2 ts = TextLayout::measure(font, shown, size);
    // The first match wins, so a disabled button keeps its disabled colour even under the pointer.
    const char* name = is_disabled()   ? "font_disabled_color"
                       : is_pressing() ? "font_pressed_color"
                       : is_hovered()  ? "font_hover_color"
                                       : "font_color";
    Color c = get_theme_color(name, "LinkButton");
    renderer.draw_string(font, Vector2(), shown, size, c);
    renderer.draw_rect(Rect2(0, ts.y - 2, ts.x, 1), c);
}

void LinkButton::bind_members(ClassBinder& b) {
    b.property("text", &LinkButton::get_text, &LinkButton::set_text);
    b.property("uri", &LinkButton::uri);
}
