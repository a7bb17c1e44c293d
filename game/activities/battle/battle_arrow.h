// The player's spear scene's body: a thrown spear like BattleSpear, under another type name, so
// the player's preview keeps its own speed and gravity settings.
#pragma once

#include "game/activities/battle/battle_thrown_spear.h"

class BattleArrow : public BattleThrownSpear {
    OBJ_CLASS(BattleArrow, BattleThrownSpear)
};
