/*
 * Edits text held as one UTF-32 string per line, converting from and to UTF-8 at the edges, so
 * caret columns count code points, not bytes. lines_ holds at least one string, if need be an
 * empty one, and the caret stays inside it; set_caret(), input and drawing rely on that. Typed
 * text and Return go through insert_text_at_caret(), while Backspace and Delete change the lines
 * directly. Edits do not scroll: _draw() adjusts scroll_y_ until the caret line is in view.
 */
#include "engine/ui/text_edit.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/pointer_input.h"
#include "engine/ui/text_input.h"
#include "engine/ui/text_layout.h"
#include "engine/ui/utf8_text.h"

REGISTER_CLASS(TextEdit);

TextEdit::TextEdit() {
    set_focus_mode(FOCUS_ALL);
    set_mouse_filter(MOUSE_FILTER_STOP);
    set_default_cursor_shape(CURSOR_IBEAM);
}

String TextEdit::get_text() const {
    String out;
    for (size_t i = 0; i < lines_.size(); ++i) {
        if (i) out += "\n";
        out += utf8::encode(lines_[i]);
    }
    return out;
}

// Splits at line feeds and drops carriage returns. The last piece is stored even when empty, so
// empty text still leaves one line. The caret keeps its old place as far as the new text allows.
void TextEdit::set_text(const String& text) {
    lines_.clear();
    std::u32string cur;
    for (char32_t c : utf8::decode(text)) {
        if (c == '\n') {
            lines_.push_back(cur);
            cur.clear();
        } else if (c != '\r') {
            cur.push_back(c);
        }
    }
    lines_.push_back(cur);
    set_caret(caret_line_, caret_col_);
}

String TextEdit::get_line(int line) const {
    return line >= 0 && line < get_line_count() ? utf8::encode(lines_[size_t(line)]) : String();
}

void TextEdit::set_caret(int line, int column) {
    // The line is clamped first because the column limit depends on it.
    caret_line_ = std::clamp(line, 0, get_line_count() - 1);
    caret_col_ = std::clamp(column, 0, int(lines_[size_t(caret_line_)].size()));
}

void TextEdit::insert_text_at_caret(const String& text) {
    bool changed = false;
    for (char32_t c : utf8::decode(text)) {
        // Taken afresh for each character: inserting a line below can move the strings and leave
        // the reference dangling.
        std::u32string& line = lines_[size_t(caret_line_)];
        if (c == '\n') {
            // Splits the line at the caret: "hello" at column 2 becomes "he" and "llo", with the
            // caret before "llo".
            std::u32string rest = line.substr(size_t(caret_col_));
            line.resize(size_t(caret_col_));
            lines_.insert(lines_.begin() + caret_line_ + 1, rest);
            ++caret_line_;
            caret_col_ = 0;
            changed = true;
        } else if (c >= 0x20 && c != 0x7F) {
            line.insert(size_t(caret_col_), 1, c);
            ++caret_col_;
            changed = true;
        }
    }
    // One signal for the whole string, and none when it held nothing but dropped control
    // characters, tabs included.
    if (changed) emit_signal("text_changed");
}

double TextEdit::line_height() const {
    return TextLayout::line_height(get_theme_font(), get_theme_font_size("font_size"));
}

Vector2 TextEdit::_get_minimum_size() const {
    Ref<StyleBox> s = get_theme_stylebox("normal");
    Vector2 m(40, line_height());
    if (s.is_valid()) m += s->get_minimum_size();
    return m;
}

void TextEdit::_gui_input(const InputEvent& event) {
    Ref<StyleBox> s = get_theme_stylebox("normal");
    Vector2 origin = s.is_valid() ? Vector2(s->get_margin(SIDE_LEFT), s->get_margin(SIDE_TOP)) : Vector2();
    bool press = event.pressed && is_pointer_button(event);
    if (press) {
        int line = int(std::floor((event.position.y - origin.y + scroll_y_) / line_height()));
        line = std::clamp(line, 0, get_line_count() - 1);
        String text = utf8::encode(lines_[size_t(line)]);
        set_caret(line, TextLayout::column_at_x(get_theme_font(), text, get_theme_font_size("font_size"),
                                                event.position.x - origin.x));
        accept_event();
        return;
    }
    if (event.type == InputEvent::MOUSE_BUTTON && event.pressed &&
        (event.button_index == MOUSE_BUTTON_WHEEL_UP || event.button_index == MOUSE_BUTTON_WHEEL_DOWN)) {
        // The top margin is counted twice, standing in for the bottom one as well.
        double max_scroll = std::max(0.0, get_line_count() * line_height() - get_size().y + origin.y * 2);
        scroll_y_ = std::clamp(scroll_y_ + (event.button_index == MOUSE_BUTTON_WHEEL_UP ? -1 : 1) * line_height() * 3,
                               0.0, max_scroll);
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
    // Valid until lines_ gains or loses an entry, so no case may use it after that.
    std::u32string& line = lines_[size_t(caret_line_)];
    switch (event.keycode) {
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            if (editable_) insert_text_at_caret("\n");
            break;
        case SDLK_BACKSPACE:
            // A read-only field leaves the switch here and still accepts the key.
            if (!editable_) break;
            if (caret_col_ > 0) {
                line.erase(size_t(caret_col_ - 1), 1);
                --caret_col_;
                emit_signal("text_changed");
            } else if (caret_line_ > 0) {
                // The join point, taken before the append: "ab" and "cd" become "abcd" with the
                // caret at 2.
                int prev_len = int(lines_[size_t(caret_line_ - 1)].size());
                lines_[size_t(caret_line_ - 1)] += line;
                // Must follow the append, since line refers to the entry erased here.
                lines_.erase(lines_.begin() + caret_line_);
                --caret_line_;
                caret_col_ = prev_len;
                emit_signal("text_changed");
            }
            break;
        case SDLK_DELETE:
            if (!editable_) break;
            if (caret_col_ < int(line.size())) {
                line.erase(size_t(caret_col_), 1);
                emit_signal("text_changed");
            } else if (caret_line_ + 1 < get_line_count()) {
                line += lines_[size_t(caret_line_ + 1)];
                lines_.erase(lines_.begin() + caret_line_ + 1);
                emit_signal("text_changed");
            }
            break;
        // From a line's start Left goes to the end of the line before; the huge column is clamped
        // to its length.
        case SDLK_LEFT:
            if (caret_col_ > 0)
                --caret_col_;
            else if (caret_line_ > 0)
                set_caret(caret_line_ - 1, 1 << 30);
            break;
        case SDLK_RIGHT:
            if (caret_col_ < int(line.size()))
                ++caret_col_;
            else if (caret_line_ + 1 < get_line_count())
                set_caret(caret_line_ + 1, 0);
            break;
        // Up and Down keep the column as far as the new line reaches: from column 10 to a line of
        // 4 characters gives 4, and the 10 is not remembered.
        case SDLK_UP:
            set_caret(caret_line_ - 1, caret_col_);
            break;
        case SDLK_DOWN:
            set_caret(caret_line_ + 1, caret_col_);
            break;
        case SDLK_HOME:
            caret_col_ = 0;
            break;
        case SDLK_END:
            caret_col_ = int(line.size());
            break;
        default:
            return;
    }
    accept_event();
}

void TextEdit::_draw(Renderer& renderer) {
    Rect2 rect(Vector2(), get_size());
    Ref<StyleBox> s = get_theme_stylebox("normal");
    if (s.is_valid()) s->draw(renderer, rect);
    if (has_focus())
        if (Ref<StyleBox> f = get_theme_stylebox("focus"); f.is_valid()) f->draw(renderer, rect);
    Rect2 area = s.is_valid() ? s->content_rect(rect) : rect;
    Ref<Font> font = get_theme_font();
    int size = get_theme_font_size("font_size");
    double lh = line_height();
    // Keep the caret line in view.
    double caret_y = caret_line_ * lh;
    // Scrolls just far enough to show the line's bottom: caret_y 140, lines of 20 and an area 100
    // high give 60. The check of the line's top comes second, so the top wins when the area is
    // lower than a line.
    if (caret_y - scroll_y_ + lh > area.size.y) scroll_y_ = caret_y + lh - area.size.y;
    if (caret_y < scroll_y_) scroll_y_ = caret_y;
    renderer.push_clip_rect(area);
    if (get_line_count() == 1 && lines_[0].empty() && !placeholder_.empty())
        renderer.draw_string(font, area.position, atr(placeholder_), size,
                             get_theme_color("font_placeholder_color", "LineEdit"));
    int first = std::max(0, int(scroll_y_ / lh));
    for (int i = first; i < get_line_count(); ++i) {
        double y = area.position.y + i * lh - scroll_y_;
        if (y > area.end().y) break;
        renderer.draw_string(font, Vector2(area.position.x, y), utf8::encode(lines_[size_t(i)]), size,
                             get_theme_color("font_color"));
    }
    if (has_focus() && editable_) {
        String before = utf8::encode(lines_[size_t(caret_line_)].substr(0, size_t(caret_col_)));
        double x = TextLayout::measure(font, before, size).x;
        renderer.draw_rect(Rect2(area.position.x + x, area.position.y + caret_y - scroll_y_, 1, lh),
                           get_theme_color("caret_color"));
    }
    renderer.pop_clip_rect();
}

void TextEdit::_notification(int what) {
    // A read-only field asks for no text input when it gains focus.
    if (what == NOTIFICATION_FOCUS_ENTER && editable_)
        text_input::begin();
    else if (what == NOTIFICATION_FOCUS_EXIT)
        text_input::end();
}

void TextEdit::bind_members(ClassBinder& b) {
    b.property("text", &TextEdit::get_text, &TextEdit::set_text);
    b.signal("text_changed");
}
