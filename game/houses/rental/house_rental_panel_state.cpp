/*
 * Finds the contract behind an offer id with one dictionary lookup and registers the house list,
 * both dictionaries and the cycle time as read-only properties; the two vectors of Refs are left
 * out of the binding.
 */
#include "game/houses/rental/house_rental_panel_state.h"

REGISTER_CLASS(HouseRentalPanelState);

Ref<HouseRentalContractData> HouseRentalPanelState::contract_for(const String& offer_id) const {
    return Ref<HouseRentalContractData>(contract_by_offer_id.get(offer_id));
}

void HouseRentalPanelState::bind_members(ClassBinder& b) {
    b.property("available_houses", &HouseRentalPanelState::available_houses, PROPERTY_READ_ONLY);
    b.property("active_offer_by_contract", &HouseRentalPanelState::active_offer_by_contract, PROPERTY_READ_ONLY);
    b.property("contract_by_offer_id", &HouseRentalPanelState::contract_by_offer_id, PROPERTY_READ_ONLY);
    b.property("cycle_remaining_days", &HouseRentalPanelState::cycle_remaining_days, PROPERTY_READ_ONLY);
}
