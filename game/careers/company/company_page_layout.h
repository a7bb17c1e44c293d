// The frame the company's pages share: a modal box over the whole screen with a title row and a
// close button ("%CloseButton"), the root taking the mouse so the world waits.
#pragma once

#include "engine/ui/box_container.h"

namespace company_page_layout {

// Fills root with the frame and returns the box's column, under which the page's rows go.
VBoxContainer* build_frame(Control* root, const char* title_key);

}  // namespace company_page_layout
