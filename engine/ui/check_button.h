// A toggle button drawn as an on/off switch after its text.
#pragma once

#include "engine/ui/button.h"

class CheckButton : public Button {
    OBJ_CLASS(CheckButton, Button)

public:
    CheckButton();
    explicit CheckButton(const String& text) : CheckButton() { set_text(text); }

    void _draw(Renderer& renderer) override;

protected:
    double content_right_inset() const override;
};
