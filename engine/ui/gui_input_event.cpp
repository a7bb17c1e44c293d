/*
 * Only registers the event wrapper, whose constructors and accessor are inline.
 */
#include "engine/ui/gui_input_event.h"

REGISTER_CLASS(GuiInputEvent);
