/*
 * Measures and draws a button made of a style box, an optional icon and a text. The draw mode from
 * BaseButton picks the style and the font colour, while measuring and content placement use the
 * "normal" style whatever the state. Both _get_minimum_size and draw_content reserve the insets
 * that subclasses return, so a subclass can draw its own mark in that room after calling _draw.
 */
#include "engine/ui/button.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/text_layout.h"

REGISTER_CLASS(Button);

void Button::set_text(const String& text) {
    if (text == text_) return;
    text_ = text;
    update_minimum_size();
}

void Button::set_icon(const Ref<Texture>& icon) {
    icon_ = icon;
    update_minimum_size();
}

// Clipping takes the text width out of the minimum size, so switching it needs a new measurement.
void Button::set_clip_text(bool clip) {
    clip_text_ = clip;
    update_minimum_size();
}

// A pressed button looks the same hovered or not. The result can still be null when the theme has
// no "normal" style either, so callers check it.
Ref<StyleBox> Button::current_style() const {
    const char* name = "normal";
    switch (get_draw_mode()) {
        case DRAW_PRESSED:
        case DRAW_HOVER_PRESSED:
            name = "pressed";
            break;
        case DRAW_HOVER:
            name = "hover";
            break;
        case DRAW_DISABLED:
            name = "disabled";
            break;
        default:
            break;
    }
    Ref<StyleBox> s = get_theme_stylebox(name);
    if (s.is_null()) s = get_theme_stylebox("normal");
    return s;
}

Color Button::current_font_color() const {
    switch (get_draw_mode()) {
        case DRAW_PRESSED:
        case DRAW_HOVER_PRESSED:
            return get_theme_color("font_pressed_color");
        case DRAW_HOVER:
            return get_theme_color("font_hover_color");
        case DRAW_DISABLED:
            return get_theme_color("font_disabled_color");
        default:
            return get_theme_color("font_color");
    }
}

Vector2 Button::_get_minimum_size() const {
    Ref<Font> font = get_theme_font();
    int size = get_theme_font_size("font_size");
    String shown = atr(text_);
    Vector2 m;
    if (!shown.empty()) {
        m = TextLayout::measure(font, shown, size);
        // Only the width is given up: the height still has to hold a line of text, and an icon
        // adds its own width below.
        if (clip_text_) m.x = 0;
    }
    if (icon_.is_valid()) {
        Vector2 is = icon_->get_size();
        m.x += is.x + (shown.empty() ? 0 : get_theme_constant("h_separation"));
        m.y = std::max(m.y, is.y);
    }
    m.x += content_left_inset() + content_right_inset();
    Ref<StyleBox> style = get_theme_stylebox("normal");
    if (style.is_valid()) m += style->get_minimum_size();
    return m;
}

void Button::draw_content(Renderer& renderer, const Rect2& area_in) {
    Rect2 area = area_in;
    area.position.x += content_left_inset();
    area.size.x -= content_left_inset() + content_right_inset();
    Ref<Font> font = get_theme_font();
    int size = get_theme_font_size("font_size");
    String shown = atr(text_);
    int sep = get_theme_constant("h_separation");
    Vector2 icon_size = icon_.is_valid() ? icon_->get_size() : Vector2();
    // Width left for the text beside the icon. In an area 100 wide, a 16 wide icon and a
    // separation of 4 leave 80.
    double text_room = area.size.x - (icon_.is_valid() ? icon_size.x + (shown.empty() ? 0 : sep) : 0);
    if (clip_text_ && !shown.empty()) shown = TextLayout::ellipsize(font, shown, size, text_room);
    // Measured after the ellipsis step, so that alignment works with the text that is really
    // drawn.
    Vector2 text_size = shown.empty() ? Vector2() : TextLayout::measure(font, shown, size);
    double total = text_size.x + (icon_.is_valid() ? icon_size.x + (shown.empty() ? 0 : sep) : 0);
    double x = area.position.x;
    // Left alignment keeps x at the area's start. Rounding down keeps centred content on a
    // whole-pixel step from there.
    if (alignment_ == HORIZONTAL_ALIGNMENT_CENTER)
        x += std::floor((area.size.x - total) / 2);
    else if (alignment_ == HORIZONTAL_ALIGNMENT_RIGHT)
        x += area.size.x - total;
    Color mod = is_disabled() ? Color(1, 1, 1, 0.5) : Color(1, 1, 1, 1);
    if (icon_.is_valid()) {
        renderer.draw_texture(icon_, Vector2(x, area.position.y + std::floor((area.size.y - icon_size.y) / 2)), mod);
        x += icon_size.x + sep;
    }
    if (!shown.empty())
        renderer.draw_string(font, Vector2(x, area.position.y + std::floor((area.size.y - text_size.y) / 2)), shown,
                             size, current_font_color());
}

void Button::_draw(Renderer& renderer) {
    Rect2 rect(Vector2(), get_size());
    Ref<StyleBox> style = current_style();
    // A flat button shows only its content, whatever its state.
    if (style.is_valid() && !flat_) style->draw(renderer, rect);
    // The focus style goes over the background and under the content, and flat buttons show it
    // too.
    if (has_focus())
        if (Ref<StyleBox> focus = get_theme_stylebox("focus"); focus.is_valid()) focus->draw(renderer, rect);
    Ref<StyleBox> normal = get_theme_stylebox("normal");
    // The content area comes from "normal" even while another style is drawn, so icon and text
    // don't jump when the state changes.
    draw_content(renderer, normal.is_valid() ? normal->content_rect(rect) : rect);
}

void Button::bind_members(ClassBinder& b) {
    b.property("text", &Button::get_text, &Button::set_text);
    b.method("set_text", &Button::set_text);
    b.method("get_text", &Button::get_text);
}

// The fields are set directly, without remeasuring; the base copy has already marked the cached
// minimum size as stale.
void Button::_copy_state_from(const Node& source) {
    BaseButton::_copy_state_from(source);
    const auto& s = static_cast<const Button&>(source);
    text_ = s.text_;
    icon_ = s.icon_;
    flat_ = s.flat_;
    clip_text_ = s.clip_text_;
    alignment_ = s.alignment_;
}
