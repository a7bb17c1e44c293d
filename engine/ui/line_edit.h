// A one-line text field: typed text (UTF-8, counted in characters), a caret moved by keys or
// the pointer, a placeholder shown while empty and a maximum length. Emits "text_changed" on
// every edit by the player and "text_submitted" on Enter.
#pragma once

#include "engine/ui/control.h"

class LineEdit : public Control {
    OBJ_CLASS(LineEdit, Control)

public:
    LineEdit();

    const String& get_text() const { return text_; }
    // Sets the text from code (cut to the maximum length; no signal).
    void set_text(const String& text);
    const String& get_placeholder() const { return placeholder_; }
    void set_placeholder(const String& p) { placeholder_ = p; }
    // 0 means no limit.
    int get_max_length() const { return max_length_; }
    void set_max_length(int n);
    bool is_editable() const { return editable_; }
    void set_editable(bool on) { editable_ = on; }
    // Shows every character as this one when set (passwords).
    bool secret = false;
    // Caret position in characters.
    int get_caret_column() const { return caret_; }
    void set_caret_column(int column);
    // Inserts at the caret as typed (within the maximum length); emits "text_changed".
    void insert_text_at_caret(const String& text);
    void clear();

    Vector2 _get_minimum_size() const override;
    void _gui_input(const InputEvent& event) override;
    void _draw(Renderer& renderer) override;
    void _notification(int what) override;

    static void bind_members(ClassBinder& b);

private:
    void edited();
    String shown_text() const;

    String text_;
    String placeholder_;
    int max_length_ = 0;
    bool editable_ = true;
    int caret_ = 0;
    double scroll_x_ = 0;
};
