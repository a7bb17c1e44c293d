/*
 * Registers the fishing button, whose press is inherited from the bag button.
 */
#include "game/interface/hud/fishing_button.h"

REGISTER_CLASS(FishingButton);
