// Asks the platform for typed text while a text field has focus: on touch screens this shows
// the on-screen keyboard and hides it again afterwards.
#pragma once

namespace text_input {

void begin();
void end();

}  // namespace text_input
