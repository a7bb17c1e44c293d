/*
 * Lays out translated text as lines, reports the room they need and draws them aligned inside the
 * "normal" style box. get_lines is the shared step: _draw uses it for what appears, and
 * _get_minimum_size uses it for the wrapped height, so both agree on the line breaks. Nothing is
 * cached, so each call wraps and measures again. Setters that affect the needed room call
 * update_minimum_size.
 */
#include "engine/ui/label.h"

#include <algorithm>

#include "engine/ui/text_layout.h"

REGISTER_CLASS(Label);

// A label takes no pointer input by default, so it does not block the controls it is drawn over.
Label::Label() { set_mouse_filter(MOUSE_FILTER_IGNORE); }

Label::Label(const String& text) : Label() { text_ = text; }

void Label::set_text(const String& text) {
    if (text == text_) return;
    text_ = text;
    update_minimum_size();
}

void Label::set_autowrap_mode(AutowrapMode m) {
    autowrap_ = m;
    update_minimum_size();
}

void Label::set_text_overrun_behavior(OverrunBehavior b) {
    overrun_ = b;
    update_minimum_size();
}

void Label::_size_changed() {
    // The wrapped height depends on the width.
    if (autowrap_ != AUTOWRAP_OFF) update_minimum_size();
}

// Wraps to the width left inside the style box margins. Ellipsizing runs per line after wrapping,
// and is skipped while no width is left (as before the first layout), so the lines then stay
// whole.
std::vector<String> Label::get_lines() const {
    Ref<Font> font = get_theme_font();
    int size = get_theme_font_size("font_size");
    Ref<StyleBox> style = get_theme_stylebox("normal");
    double width = get_size().x - (style.is_valid() ? style->get_minimum_size().x : 0);
    std::vector<String> lines = TextLayout::wrap(font, atr(text_), size, width, autowrap_ != AUTOWRAP_OFF);
    if (overrun_ == OVERRUN_TRIM_ELLIPSIS && width > 0)
        for (String& l : lines) l = TextLayout::ellipsize(font, l, size, width);
    return lines;
}

Vector2 Label::_get_minimum_size() const {
    Ref<Font> font = get_theme_font();
    int size = get_theme_font_size("font_size");
    double line_h = TextLayout::line_height(font, size);
    int spacing = get_theme_constant("line_spacing");
    Ref<StyleBox> style = get_theme_stylebox("normal");
    Vector2 margins = style.is_valid() ? style->get_minimum_size() : Vector2();
    String shown = atr(text_);
    if (autowrap_ != AUTOWRAP_OFF) {
        // Any width will do; the height follows the width the label was given.
        std::vector<String> lines = get_lines();
        // Spacing goes between lines only: 3 lines of 20 with spacing 4 need 3 * 20 + 2 * 4 = 68.
        // The max keeps the unsigned count from wrapping round when there are no lines.
        double h = double(lines.size()) * line_h + double(std::max<size_t>(lines.size(), 1) - 1) * spacing;
        return Vector2(1, shown.empty() ? 0 : h) + margins;
    }
    std::vector<String> lines = TextLayout::wrap(font, shown, size, 0, false);
    double w = 0;
    for (const String& l : lines) w = std::max(w, TextLayout::measure(font, l, size).x);
    // A label that may be shortened asks for no more than the width of the ellipsis character, so
    // a container can shrink it below its full text. Text narrower than the ellipsis keeps its own
    // width.
    if (overrun_ == OVERRUN_TRIM_ELLIPSIS) w = std::min(w, TextLayout::measure(font, "\xE2\x80\xA6", size).x);
    double h = shown.empty() ? 0 : double(lines.size()) * line_h + double(lines.size() - 1) * spacing;
    return Vector2(w, h) + margins;
}

void Label::_draw(Renderer& renderer) {
    Rect2 area(Vector2(), get_size());
    if (Ref<StyleBox> style = get_theme_stylebox("normal"); style.is_valid()) {
        style->draw(renderer, area);
        area = style->content_rect(area);
    }
    Ref<Font> font = get_theme_font();
    int size = get_theme_font_size("font_size");
    Color color = get_theme_color("font_color");
    int outline = get_theme_constant("outline_size");
    Color outline_color = get_theme_color("font_outline_color");
    int spacing = get_theme_constant("line_spacing");
    double line_h = TextLayout::line_height(font, size);
    std::vector<String> lines = get_lines();
    double total = double(lines.size()) * line_h + double(std::max<size_t>(lines.size(), 1) - 1) * spacing;
    double y = area.position.y;
    // Text taller than the area gets a negative offset and sticks out evenly at both ends: (40 -
    // 68) / 2 = -14. The floor keeps the offset whole.
    if (v_align_ == VERTICAL_ALIGNMENT_CENTER)
        y += std::floor((area.size.y - total) / 2);
    else if (v_align_ == VERTICAL_ALIGNMENT_BOTTOM)
        y += area.size.y - total;
    for (const String& line : lines) {
        double w = TextLayout::measure(font, line, size).x;
        double x = area.position.x;
        if (h_align_ == HORIZONTAL_ALIGNMENT_CENTER)
            x += std::floor((area.size.x - w) / 2);
        else if (h_align_ == HORIZONTAL_ALIGNMENT_RIGHT)
            x += area.size.x - w;
        // The outline is four copies shifted diagonally by its size; they are drawn first so that
        // the text itself lies on top.
        if (outline > 0) {
            const Vector2 dirs[4] = {{-1, -1}, {1, -1}, {-1, 1}, {1, 1}};
            for (const Vector2& d : dirs)
                renderer.draw_string(font, Vector2(x, y) + d * double(outline), line, size, outline_color);
        }
        renderer.draw_string(font, Vector2(x, y), line, size, color);
        y += line_h + spacing;
    }
}

void Label::bind_members(ClassBinder& b) {
    b.property("text", &Label::get_text, &Label::set_text);
    b.property("horizontal_alignment", &Label::get_horizontal_alignment, &Label::set_horizontal_alignment,
               PROPERTY_NONE);
    b.property("vertical_alignment", &Label::get_vertical_alignment, &Label::set_vertical_alignment, PROPERTY_NONE);
    b.method("set_text", &Label::set_text);
    b.method("get_text", &Label::get_text);
}

// The source must be a Label, as the cast is unchecked. Fields are assigned directly, past the
// setters, so nothing here asks for a new minimum size.
void Label::_copy_state_from(const Node& source) {
    Control::_copy_state_from(source);
    const auto& s = static_cast<const Label&>(source);
    text_ = s.text_;
    h_align_ = s.h_align_;
    v_align_ = s.v_align_;
    autowrap_ = s.autowrap_;
    overrun_ = s.overrun_;
}
