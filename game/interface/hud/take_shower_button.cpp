/*
 * Registers the shower button's class; its behaviour sits inline in the header.
 */
#include "game/interface/hud/take_shower_button.h"

REGISTER_CLASS(TakeShowerButton);
