#include "game/interface/hud/walk_pet_button.h"

#include "game/characters/pet_system.h"
#include "game/interface/menu_manager.h"
#include "game/interface/warning_text.h"
#include "game/simulation/game_logic.h"
#include "game/simulation/game_system.h"

void WalkPetButton::_pressed() {
    if (MenuManager* menu = MenuManager::get()) menu->_on_unfocus_button_pressed();
    GameSystem* gs = GameSystem::get();
    PetSystem* pets = gs ? gs->pet_system.get() : nullptr;
    if (!pets || pets->pets.empty()) {
        message(WarningText::no_pet_to_walk);
        return;
    }
    if (add_event(walk_pet_event_res) == GameLogic::EVENT_PREREQUISITE_FAILED)
        message(WarningText::general_req_not_statisfied);
}

void WalkPetButton::bind_members(ClassBinder& b) {
    b.property("walk_pet_event_res", &WalkPetButton::walk_pet_event_res);
}

REGISTER_CLASS(WalkPetButton);
