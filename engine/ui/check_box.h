// A toggle button drawn as a box with a check mark before its text; in a button group the box
// is round, as a choice among options.
#pragma once

#include "engine/ui/button.h"

class CheckBox : public Button {
    OBJ_CLASS(CheckBox, Button)

public:
    CheckBox();
    explicit CheckBox(const String& text) : CheckBox() { set_text(text); }

    void _draw(Renderer& renderer) override;

protected:
    double content_left_inset() const override;
};
