/*
 * Edits one line of UTF-8 text by decoding it to code points, changing those and encoding the
 * result back. caret_ counts code points, not bytes, and must stay between 0 and the text's
 * length, since it is used directly as an index. Edits by typing, deleting, clear or a lowered
 * maximum length end in edited(), which emits "text_changed"; set_text stays silent. _draw adjusts
 * scroll_x_ to keep the caret in view, and _gui_input reads it back to turn a press into a column.
 */
#include "engine/ui/line_edit.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/pointer_input.h"
#include "engine/ui/text_input.h"
#include "engine/ui/text_layout.h"
#include "engine/ui/utf8_text.h"

REGISTER_CLASS(LineEdit);

LineEdit::LineEdit() {
    set_focus_mode(FOCUS_ALL);
    set_mouse_filter(MOUSE_FILTER_STOP);
    set_default_cursor_shape(CURSOR_IBEAM);
}

// The caret keeps its column unless the new text is too short for it: column 8 becomes 5 in a text
// of 5 characters.
void LineEdit::set_text(const String& text) {
    text_ = max_length_ > 0 ? utf8::left(text, size_t(max_length_)) : text;
    caret_ = std::min(caret_, int(utf8::length(text_)));
}

// Negative limits become 0, which means none. Unlike set_text, cutting the present text here emits
// "text_changed".
void LineEdit::set_max_length(int n) {
    max_length_ = std::max(0, n);
    if (max_length_ > 0 && utf8::length(text_) > size_t(max_length_)) {
        text_ = utf8::left(text_, size_t(max_length_));
        caret_ = std::min(caret_, max_length_);
        edited();
    }
}

void LineEdit::set_caret_column(int column) { caret_ = std::clamp(column, 0, int(utf8::length(text_))); }

void LineEdit::clear() {
    if (text_.empty()) return;
    text_.clear();
    caret_ = 0;
    edited();
}

void LineEdit::edited() { emit_signal("text_changed", Array{text_}); }

void LineEdit::insert_text_at_caret(const String& text) {
    std::u32string cur = utf8::decode(text_);
    std::u32string add;
    for (char32_t c : utf8::decode(text))
        if (c >= 0x20 && c != 0x7F) add.push_back(c);  // one line: no control characters
    // With a limit of 10 and 8 characters present, inserting 5 keeps the first 2. The rejection
    // signal carries the whole text as given and comes before "text_changed"; when there is no
    // room at all, it is the only signal.
    if (max_length_ > 0) {
        size_t room = cur.size() >= size_t(max_length_) ? 0 : size_t(max_length_) - cur.size();
        if (add.size() > room) {
            add.resize(room);
            emit_signal("text_change_rejected", Array{text});
        }
    }
    if (add.empty()) return;
    cur.insert(size_t(caret_), add);
    caret_ += int(add.size());
    text_ = utf8::encode(cur);
    edited();
}

// One asterisk per character, not per byte, so that caret columns mean the same in the hidden and
// the real text.
String LineEdit::shown_text() const {
    if (!secret) return text_;
    return String(utf8::length(text_), '*');
}

Vector2 LineEdit::_get_minimum_size() const {
    Ref<StyleBox> s = get_theme_stylebox("normal");
    double h = TextLayout::line_height(get_theme_font(), get_theme_font_size("font_size"));
    // The width is fixed and does not follow the text, which scrolls instead; so changing the text
    // needs no new layout.
    Vector2 m(40, h);
    if (s.is_valid()) m += s->get_minimum_size();
    return m;
}

void LineEdit::_gui_input(const InputEvent& event) {
    bool press = event.pressed && is_pointer_button(event);
    // A press is handled before the focus and editable checks, so it also places the caret in a
    // read-only field.
    if (press) {
        Ref<StyleBox> s = get_theme_stylebox("normal");
        double left = s.is_valid() ? s->get_margin(SIDE_LEFT) : 0;
        String shown = shown_text();
        // Converts from control to text coordinates: a press at x 30 with a left margin of 4 and a
        // scroll of 50 lies at 76 in the text.
        set_caret_column(TextLayout::column_at_x(get_theme_font(), shown, get_theme_font_size("font_size"),
                                                 event.position.x - left + scroll_x_));
        accept_event();
        return;
    }
    if (!has_focus()) return;
    if (event.is_text() && editable_) {
        insert_text_at_caret(event.text);
        accept_event();
        return;
    }
    if (!event.is_key() || !event.pressed) return;
    std::u32string cur = utf8::decode(text_);
    // Keys handled here are accepted even when they change nothing, such as Backspace at column 0
    // or in a read-only field, so they do not travel on to other controls.
    switch (event.keycode) {
        case SDLK_BACKSPACE:
            if (editable_ && caret_ > 0) {
                cur.erase(size_t(caret_ - 1), 1);
                --caret_;
                text_ = utf8::encode(cur);
                edited();
            }
            break;
        case SDLK_DELETE:
            if (editable_ && caret_ < int(cur.size())) {
                cur.erase(size_t(caret_), 1);
                text_ = utf8::encode(cur);
                edited();
            }
            break;
        case SDLK_LEFT:
            set_caret_column(caret_ - 1);
            break;
        case SDLK_RIGHT:
            set_caret_column(caret_ + 1);
            break;
        case SDLK_HOME:
            set_caret_column(0);
            break;
        case SDLK_END:
            set_caret_column(int(cur.size()));
            break;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            emit_signal("text_submitted", Array{text_});
            break;
        case SDLK_ESCAPE:
            release_focus();
            break;
        default:
            return;  // other keys travel on (shortcuts, actions)
    }
    accept_event();
}

void LineEdit::_notification(int what) {
    if (what == NOTIFICATION_FOCUS_ENTER) {
        // Gaining focus puts the caret at the end; text input starts only if the field can be
        // edited.
        caret_ = int(utf8::length(text_));
        if (editable_) text_input::begin();
    } else if (what == NOTIFICATION_FOCUS_EXIT) {
        text_input::end();
    }
}

void LineEdit::_draw(Renderer& renderer) {
    Rect2 rect(Vector2(), get_size());
    Ref<StyleBox> s = get_theme_stylebox("normal");
    if (s.is_valid()) s->draw(renderer, rect);
    if (has_focus())
        if (Ref<StyleBox> f = get_theme_stylebox("focus"); f.is_valid()) f->draw(renderer, rect);
    Rect2 area = s.is_valid() ? s->content_rect(rect) : rect;
    Ref<Font> font = get_theme_font();
    int size = get_theme_font_size("font_size");
    double line_h = TextLayout::line_height(font, size);
    double y = area.position.y + std::floor((area.size.y - line_h) / 2);
    String shown = shown_text();
    // Keep the caret in view.
    std::u32string cps = utf8::decode(shown);
    double caret_x = TextLayout::measure(font, utf8::encode(cps.substr(0, size_t(caret_))), size).x;
    // Scrolls just far enough, leaving 2 pixels for the caret line: with an area 100 wide and the
    // caret at 150, the scroll becomes 52. The next line does the same at the left edge, so moving
    // the caret back to 20 sets it to 20.
    if (caret_x - scroll_x_ > area.size.x - 2) scroll_x_ = caret_x - area.size.x + 2;
    if (caret_x < scroll_x_) scroll_x_ = caret_x;
    // The clip hides the parts of a long text that are scrolled out of the area.
    renderer.push_clip_rect(area);
    if (text_.empty() && !placeholder_.empty())
        renderer.draw_string(font, Vector2(area.position.x, y), atr(placeholder_), size,
                             get_theme_color("font_placeholder_color"));
    else
        renderer.draw_string(font, Vector2(area.position.x - scroll_x_, y), shown, size, get_theme_color("font_color"));
    if (has_focus() && editable_)
        renderer.draw_rect(Rect2(area.position.x + caret_x - scroll_x_, y, 1, line_h), get_theme_color("caret_color"));
    renderer.pop_clip_rect();
}

void LineEdit::bind_members(ClassBinder& b) {
    b.property("text", &LineEdit::get_text, &LineEdit::set_text);
    b.property("placeholder_text", &LineEdit::get_placeholder, &LineEdit::set_placeholder, PROPERTY_NONE);
    b.property("max_length", &LineEdit::get_max_length, &LineEdit::set_max_length, PROPERTY_NONE);
    b.method("get_text", &LineEdit::get_text);
    b.method("set_text", &LineEdit::set_text);
    b.method("clear", &LineEdit::clear);
    b.signal("text_changed");
    b.signal("text_submitted");
    b.signal("text_change_rejected");
}
