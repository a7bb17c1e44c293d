/*
 * Registers StudyBag by name; the header holds all its behaviour.
 */
#include "game/interface/loadout/study_bag.h"

REGISTER_CLASS(StudyBag);
