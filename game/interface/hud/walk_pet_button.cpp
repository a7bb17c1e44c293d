#include "game/interface/hud/walk_pet_button.h"

#include "game/characters/pet_system.h"
#include "game/interface/menu_manager.h"
#include "game/simulation/game_logic.h"
#include "game/simulation/game_system.h"

void WalkPetButton::_pressed() {
    if (MenuManager* menu = MenuManager::get()) menu->_on_unfocus_button_pressed();
    GameSystem* gs = GameSystem::get();
    PetSystem* pets = gs ? gs->pet_system.get() : nullptr;
    if (!pets || pets->pets.empty()) {
        message("INFO_NO_PET_TO_WALK");
        return;
    }
    if (add_event(walk_pet_event_res) == GameLogic::EVENT_PREREQUISITE_FAILED) message("INFO_GENERAL_REQ_NOT_STATISFIED");
}

void WalkPetButton::bind_members(ClassBinder& b) {
    b.property("walk_pet_event_res", &WalkPetButton::walk_pet_event_res);
}

REGISTER_CLASS(WalkPetButton);
