/*
 * Registers the type; its behaviour is all inherited from BattleThrownSpear.
 */
#include "game/activities/battle/battle_spear.h"

REGISTER_CLASS(BattleSpear);
