/*
 * Passes each debug call on to the controller given at construction; a default-constructed service
 * holds none, and its calls do nothing.
 */
#include "game/houses/rental/house_rental_debug_service.h"

REGISTER_CLASS(HouseRentalDebugService);

void HouseRentalDebugService::force_refresh_offers() {
    if (controller_.is_valid()) controller_->debug_force_refresh_offers();
}

// The count goes on unchanged; the controller raises it to at least one, so 0 still passes one
// cycle.
void HouseRentalDebugService::advance_cycle(int64_t count) {
    if (controller_.is_valid()) controller_->debug_advance_cycle(count);
}

void HouseRentalDebugService::clear_contract() {
    if (controller_.is_valid()) controller_->debug_clear_contract();
}

void HouseRentalDebugService::bind_members(ClassBinder& b) {
    b.method("force_refresh_offers", &HouseRentalDebugService::force_refresh_offers);
    b.method("advance_cycle", &HouseRentalDebugService::advance_cycle);
    b.method("clear_contract", &HouseRentalDebugService::clear_contract);
}
