// What the rental panel shows, taken fresh from the controller for every render: the houses
// that may be let now, the offers slot by slot (the controller's own objects), the running
// contracts and which offers they lock, and the time to the next offer cycle.
#pragma once

#include <vector>

#include "game/houses/rental/house_rental_contract_data.h"
#include "game/houses/rental/house_rental_offer_data.h"

class HouseRentalPanelState : public RefCounted {
    OBJ_CLASS(HouseRentalPanelState, RefCounted)

public:
    // House info dictionaries, in inventory order.
    Array available_houses;
    std::vector<Ref<HouseRentalOfferData>> offers;
    // In signing order.
    std::vector<Ref<HouseRentalContractData>> active_contract;
    // Offer id -> true for an offer under contract, false for the others.
    Dictionary active_offer_by_contract;
    // Offer id -> the contract that locks it.
    Dictionary contract_by_offer_id;
    // Time units (not days) to the next offer cycle.
    double cycle_remaining_days = 0.0;

    // The contract locking an offer id; null when none does.
    Ref<HouseRentalContractData> contract_for(const String& offer_id) const;

    static void bind_members(ClassBinder& b);
};
