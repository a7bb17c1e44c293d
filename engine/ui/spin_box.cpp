/*
 * Shows a Range value as text and lets arrows, wheel and keys change it. The Range holds the
 * number; while editing_ is set, edit_text_ holds what was typed and get_text shows that instead.
 * commit_edit turns the text back into a value, on Enter, on losing focus and before an arrow or
 * Up/Down step. Typed digits therefore do not touch the value until then.
 */
#include "engine/ui/spin_box.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "engine/ui/pointer_input.h"
#include "engine/ui/text_input.h"
#include "engine/ui/text_layout.h"

REGISTER_CLASS(SpinBox);

SpinBox::SpinBox() { set_focus_mode(FOCUS_ALL); }

String SpinBox::value_text() const {
    double v = get_value();
    char buf[64];
    if (get_step() >= 1 || get_step() == 0 ? std::floor(v) == v : false)
        std::snprintf(buf, sizeof buf, "%lld", (long long)v);
    else {
        int decimals = 0;
        // Counts the decimals the step needs by multiplying it by 10 until it is whole: 0.25, 2.5,
        // 25 gives 2, so 1.5 shows as 1.50. The tolerance absorbs binary rounding, and the cap of
        // 6 ends the loop for steps such as 1/3.
        for (double s = get_step(); decimals < 6 && std::abs(s - std::round(s)) > 1e-9; s *= 10) ++decimals;
        std::snprintf(buf, sizeof buf, "%.*f", decimals, v);
    }
    return buf;
}

String SpinBox::get_text() const {
    // Prefix and suffix are added only here and never enter edit_text_, so commit_edit parses the
    // bare number.
    String body = editing_ ? edit_text_ : value_text();
    String out = prefix.empty() ? body : prefix + " " + body;
    return suffix.empty() ? out : out + " " + suffix;
}

double SpinBox::arrows_width() const { return 18; }

Vector2 SpinBox::_get_minimum_size() const {
    Ref<StyleBox> s = get_theme_stylebox("normal");
    double h = TextLayout::line_height(get_theme_font(), get_theme_font_size("font_size"));
    // A fixed 60 pixels for the text, so the layout does not shift as the digits change.
    Vector2 m(60 + arrows_width(), h);
    if (s.is_valid()) m += s->get_minimum_size();
    return m;
}

void SpinBox::commit_edit() {
    if (!editing_) return;
    editing_ = false;
    char* end = nullptr;
    double v = std::strtod(edit_text_.c_str(), &end);
    // Text that is not a number keeps the old value.
    if (end != edit_text_.c_str()) set_value(v);
}

void SpinBox::_notification(int what) {
    if (what == NOTIFICATION_FOCUS_ENTER && editable) {
        text_input::begin();
    } else if (what == NOTIFICATION_FOCUS_EXIT) {
        commit_edit();
        text_input::end();
    }
}

void SpinBox::_gui_input(const InputEvent& event) {
    if (!editable) return;
    double step = get_step() > 0 ? get_step() : 1;
    bool press = event.pressed && is_pointer_button(event);
    if (press) {
        if (event.position.x >= get_size().x - arrows_width()) {
            // Committing first makes the step count from the typed number: with 12 typed over 5
            // and a step of 1, the upper arrow gives 13.
            commit_edit();
            set_value(get_value() + (event.position.y < get_size().y / 2 ? step : -step));
        }
        accept_event();
        return;
    }
    if (event.type == InputEvent::MOUSE_BUTTON && event.pressed) {
        if (event.button_index == MOUSE_BUTTON_WHEEL_UP)
            set_value(get_value() + step);
        else if (event.button_index == MOUSE_BUTTON_WHEEL_DOWN)
            set_value(get_value() - step);
        else
            return;
        accept_event();
        return;
    }
    // The pointer and the wheel work without focus; everything below needs it.
    if (!has_focus()) return;
    if (event.is_text()) {
        for (char c : event.text) {
            // A minus sign counts only as the first character. The first accepted character drops
            // the old text, so typing replaces the value rather than adding to it.
            if ((c >= '0' && c <= '9') || c == '.' || (c == '-' && (editing_ ? edit_text_.empty() : true))) {
                if (!editing_) {
                    editing_ = true;
                    edit_text_.clear();
                }
                edit_text_.push_back(c);
            }
        }
        accept_event();
        return;
    }
    if (!event.is_key() || !event.pressed) return;
    switch (event.keycode) {
        case SDLK_UP:
            commit_edit();
            set_value(get_value() + step);
            break;
        case SDLK_DOWN:
            commit_edit();
            set_value(get_value() - step);
            break;
        case SDLK_BACKSPACE:
            if (!editing_) {
                editing_ = true;
                // Erasing starts from the shown value: 125 becomes 12.
                edit_text_ = value_text();
            }
            if (!edit_text_.empty()) edit_text_.pop_back();
            break;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            commit_edit();
            break;
        default:
            // Other keys are not accepted here.
            return;
    }
    accept_event();
}

void SpinBox::_draw(Renderer& renderer) {
    Rect2 rect(Vector2(), get_size());
    Ref<StyleBox> s = get_theme_stylebox("normal");
    if (s.is_valid()) s->draw(renderer, rect);
    if (has_focus())
        if (Ref<StyleBox> f = get_theme_stylebox("focus", "LineEdit"); f.is_valid()) f->draw(renderer, rect);
    Rect2 area = s.is_valid() ? s->content_rect(rect) : rect;
    Ref<Font> font = get_theme_font();
    int size = get_theme_font_size("font_size");
    double lh = TextLayout::line_height(font, size);
    renderer.draw_string(font, Vector2(area.position.x, area.position.y + std::floor((area.size.y - lh) / 2)),
                         get_text(), size, get_theme_color("font_color", "LineEdit"));
    double aw = arrows_width();
    Vector2 sz = get_size();
    Color ac = get_theme_color("font_color", "LineEdit");
    // Centres both triangles in the strip that _gui_input tests for presses, so the two must share
    // arrows_width.
    double cx = sz.x - aw / 2;
    renderer.draw_polygon({{cx - 4, sz.y / 2 - 3}, {cx + 4, sz.y / 2 - 3}, {cx, sz.y / 2 - 9}}, ac);
    renderer.draw_polygon({{cx - 4, sz.y / 2 + 3}, {cx, sz.y / 2 + 9}, {cx + 4, sz.y / 2 + 3}}, ac);
}

void SpinBox::bind_members(ClassBinder& b) {
    b.property("prefix", &SpinBox::prefix);
    b.property("suffix", &SpinBox::suffix);
    b.property("editable", &SpinBox::editable);
}
