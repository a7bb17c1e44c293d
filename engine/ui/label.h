// A text on the interface: one or more lines, aligned in its rectangle, wrapped at words or
// shortened with an ellipsis. Its text is a translation key unless auto-translation is off.
#pragma once

#include "engine/ui/control.h"

enum HorizontalAlignment { HORIZONTAL_ALIGNMENT_LEFT, HORIZONTAL_ALIGNMENT_CENTER, HORIZONTAL_ALIGNMENT_RIGHT };
enum VerticalAlignment { VERTICAL_ALIGNMENT_TOP, VERTICAL_ALIGNMENT_CENTER, VERTICAL_ALIGNMENT_BOTTOM };

class Label : public Control {
    OBJ_CLASS(Label, Control)

public:
    enum AutowrapMode { AUTOWRAP_OFF, AUTOWRAP_WORD };
    enum OverrunBehavior { OVERRUN_NO_TRIMMING, OVERRUN_TRIM_ELLIPSIS };

    Label();
    explicit Label(const String& text);

    const String& get_text() const { return text_; }
    void set_text(const String& text);
    HorizontalAlignment get_horizontal_alignment() const { return h_align_; }
    void set_horizontal_alignment(HorizontalAlignment a) { h_align_ = a; }
    VerticalAlignment get_vertical_alignment() const { return v_align_; }
    void set_vertical_alignment(VerticalAlignment a) { v_align_ = a; }
    AutowrapMode get_autowrap_mode() const { return autowrap_; }
    void set_autowrap_mode(AutowrapMode m);
    OverrunBehavior get_text_overrun_behavior() const { return overrun_; }
    void set_text_overrun_behavior(OverrunBehavior b);

    // The lines as drawn at the current width (translated, wrapped, shortened).
    std::vector<String> get_lines() const;
    int get_line_count() const { return int(get_lines().size()); }

    Vector2 _get_minimum_size() const override;
    void _draw(Renderer& renderer) override;

    static void bind_members(ClassBinder& b);

protected:
    void _copy_state_from(const Node& source) override;
    void _size_changed() override;

private:
    String text_;
    HorizontalAlignment h_align_ = HORIZONTAL_ALIGNMENT_LEFT;
    VerticalAlignment v_align_ = VERTICAL_ALIGNMENT_TOP;
    AutowrapMode autowrap_ = AUTOWRAP_OFF;
    OverrunBehavior overrun_ = OVERRUN_NO_TRIMMING;
};
