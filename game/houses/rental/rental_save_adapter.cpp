/*
 * Passes the request to the SavingManager found at call time; with none present, nothing is saved
 * or reported.
 */
#include "game/houses/rental/rental_save_adapter.h"

#include "game/simulation/saving/saving_manager.h"

REGISTER_CLASS(RentalSaveAdapter);

void RentalSaveAdapter::request_save() {
    if (SavingManager* saving = SavingManager::get()) saving->save_game();
}

void RentalSaveAdapter::bind_members(ClassBinder& b) { b.method("request_save", &RentalSaveAdapter::request_save); }
