/*
 * Adds four configured amounts to the current player's needs, and does nothing without a player or
 * status.
 */
#include "game/items/buff_modules/food_use_module.h"

#include "game/characters/character_status.h"
#include "game/characters/player.h"

void FoodUseModule::apply(BuffInfo*) {
    Player* player = Player::current();
    CharacterStatus* status = player ? player->character_status() : nullptr;
    if (!status) return;
    // Each through the need's own setter, which clamps and applies job perks.
    status->set_current_health(status->current_health() + health_raise);
    // Each need is read right before its own write, so anything an earlier setter changed is kept.
    // A raise of zero still goes through the setter, and a negative one lowers the need.
    status->set_current_emotion(status->current_emotion() + emotion_raise);
    status->set_current_sleep(status->current_sleep() + sleep_raise);
    status->set_current_hunger(status->current_hunger() + hunger_raise);
}

void FoodUseModule::bind_members(ClassBinder& b) {
    b.property("emotion_raise", &FoodUseModule::emotion_raise);
    b.property("health_raise", &FoodUseModule::health_raise);
    b.property("sleep_raise", &FoodUseModule::sleep_raise);
    b.property("hunger_raise", &FoodUseModule::hunger_raise);
}

REGISTER_CLASS(FoodUseModule);
