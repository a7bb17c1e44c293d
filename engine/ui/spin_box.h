// A number field with up and down arrows: the arrows, the wheel and the Up/Down keys change
// the value by the step; digits typed while focused replace it on Enter or when focus leaves.
#pragma once

#include "engine/ui/range.h"

class SpinBox : public Range {
    OBJ_CLASS(SpinBox, Range)

public:
    SpinBox();

    String prefix;
    String suffix;
    bool editable = true;

    // The text shown: the value (as typed while editing) with prefix and suffix.
    String get_text() const;

    Vector2 _get_minimum_size() const override;
    void _gui_input(const InputEvent& event) override;
    void _draw(Renderer& renderer) override;
    void _notification(int what) override;

    static void bind_members(ClassBinder& b);

private:
    String value_text() const;
    void commit_edit();
    double arrows_width() const;

    bool editing_ = false;
    String edit_text_;
};
