/*
 * Registers the reading button's class; its behaviour is defined in the header.
 */
#include "game/interface/hud/reading_button.h"

REGISTER_CLASS(ReadingButton);
