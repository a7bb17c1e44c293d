/*
 * Registers the workout button's class; its overrides sit inline in the header.
 */
#include "game/interface/hud/workout_button.h"

REGISTER_CLASS(WorkoutButton);
