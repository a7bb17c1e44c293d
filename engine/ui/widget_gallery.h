// A diagnostic scene showing every kind of control with the default theme: texts in the CJK
// font, buttons, fields, ranges, styled panels, tabs and a scrolling grid. Registered as
// "res://diagnostics/widget_gallery" for screenshots.
#pragma once

#include "engine/ui/control.h"

// Builds the gallery; the caller owns the returned root.
Control* make_widget_gallery();
