/*
 * Binds both dictionaries by name so a content record can fill them.
 */
#include "game/characters/player_config.h"

REGISTER_CLASS(PlayerConfig);

void PlayerConfig::bind_members(ClassBinder& b) {
    b.property("player", &PlayerConfig::player);
    b.property("states", &PlayerConfig::states);
}
