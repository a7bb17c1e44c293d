// The spear scene's body: the enemy's spear, whose launch speed and gravity also set the
// player's preview when the player throws one.
#pragma once

#include "game/activities/battle/battle_thrown_spear.h"

class BattleSpear : public BattleThrownSpear {
    OBJ_CLASS(BattleSpear, BattleThrownSpear)
};
