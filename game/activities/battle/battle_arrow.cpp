/*
 * Registers the type; all behaviour is inherited from BattleThrownSpear.
 */
#include "game/activities/battle/battle_arrow.h"

REGISTER_CLASS(BattleArrow);
