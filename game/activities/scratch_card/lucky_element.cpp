/*
 * Registers the scratch card's symbol node class with the engine.
 */
#include "game/activities/scratch_card/lucky_element.h"

REGISTER_CLASS(LuckyElement);
