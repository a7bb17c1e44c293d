// One eye colour of the new-game overlay: a small toggle tile showing the colour of the eye skin
// it carries. Switched on, it announces that skin name with "on_color_selected".
#pragma once

#include "engine/ui/button.h"

class EyeColorButton : public Button {
    OBJ_CLASS(EyeColorButton, Button)

public:
    EyeColorButton();

    // Skin name of the eye colour on the character skeleton.
    String eye_color_name;

    // The colour of the skin's eye, read from the skin definitions; grey when it has none.
    static Color swatch_of(const String& eye_color_name);

    void _ready() override;
    void _draw(Renderer& renderer) override;
    static void bind_members(ClassBinder& b);

protected:
    void _toggled(bool pressed) override;

private:
    Color swatch_;
};
