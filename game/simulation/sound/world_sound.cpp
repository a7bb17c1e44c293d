/*
 * Hands each sound to SoundManager on ready, or does nothing without one.
 */
#include "game/simulation/sound/world_sound.h"

#include "game/simulation/services/sound_manager.h"

REGISTER_CLASS(WorldSound);

void WorldSound::_ready() {
    if (SoundManager* sounds = SoundManager::get()) sounds->add_world_sound(this);
}
