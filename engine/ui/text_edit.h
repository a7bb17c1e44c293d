// A simple multi-line text field: typed text with line breaks, a caret moved by arrow keys,
// Home/End and the pointer, and vertical scrolling by the wheel. Emits "text_changed".
#pragma once

#include "engine/ui/control.h"

class TextEdit : public Control {
    OBJ_CLASS(TextEdit, Control)

public:
    TextEdit();

    String get_text() const;
    // Replaces the text from code (no signal).
    void set_text(const String& text);
    const String& get_placeholder() const { return placeholder_; }
    void set_placeholder(const String& p) { placeholder_ = p; }
    bool is_editable() const { return editable_; }
    void set_editable(bool on) { editable_ = on; }
    int get_line_count() const { return int(lines_.size()); }
    String get_line(int line) const;
    int get_caret_line() const { return caret_line_; }
    int get_caret_column() const { return caret_col_; }
    void set_caret(int line, int column);
    void insert_text_at_caret(const String& text);

    Vector2 _get_minimum_size() const override;
    void _gui_input(const InputEvent& event) override;
    void _draw(Renderer& renderer) override;
    void _notification(int what) override;

    static void bind_members(ClassBinder& b);

private:
    double line_height() const;

    std::vector<std::u32string> lines_{std::u32string()};
    String placeholder_;
    bool editable_ = true;
    int caret_line_ = 0;
    int caret_col_ = 0;
    double scroll_y_ = 0;
};
