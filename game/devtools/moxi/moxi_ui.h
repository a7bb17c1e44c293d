// Small builders for the developer panel's controls: its texts are literal, never translated.
#pragma once

#include "engine/ui/button.h"
#include "engine/ui/label.h"

namespace moxi_ui {

Label* label(Node* parent, const String& name, const String& text = String());
Button* button(Node* parent, const String& name, const String& text);
// Sets the font colour of a label or button (every state of a button); untint removes it.
void tint(Control* control, const Color& colour);
void untint(Control* control);

const Color GREY{0.6, 0.6, 0.6, 1.0};
const Color GREEN{0.2, 0.65, 0.25, 1.0};
const Color RED{1.0, 0.3, 0.3, 1.0};
const Color ORANGE{1.0, 0.6, 0.2, 1.0};
const Color LIGHT_BLUE{0.25, 0.55, 0.85, 1.0};
const Color LIGHT_GREEN{0.35, 0.7, 0.35, 1.0};

}  // namespace moxi_ui
