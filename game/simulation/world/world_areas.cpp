/*
 * Registers two area classes whose code sits entirely in their headers.
 */
#include "game/simulation/world/in_room_area.h"
#include "game/simulation/world/stair_area.h"

REGISTER_CLASS(InRoomArea);
REGISTER_CLASS(StairArea);
