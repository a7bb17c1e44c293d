// Signs and settles rental contracts: a contract is made from an offer and the house's info,
// and once its days have passed on the game clock it is settled whole, paying the rent the
// offer asked at signing.
#pragma once

#include "game/houses/rental/house_rental_contract_data.h"
#include "game/houses/rental/house_rental_offer_data.h"

class HouseRentalContractService : public RefCounted {
    OBJ_CLASS(HouseRentalContractService, RefCounted)

public:
    // Time units of one game day on the clock.
    static constexpr double SECONDS_PER_DAY = 360.0;

    Ref<HouseRentalContractData> create_contract(const Ref<HouseRentalOfferData>& offer, const Dictionary& house_info,
                                                 double started_at) const;
    // {"did_settle", "gold", "is_finished"}: false, 0, false and untouched when not due; a due
    // contract completes all its cycles and gives its accumulated gold.
    Dictionary settle(const Ref<HouseRentalContractData>& contract, double current_game_time) const;
    bool is_contract_due(const Ref<HouseRentalContractData>& contract, double current_game_time) const;
    double get_contract_end_time(const Ref<HouseRentalContractData>& contract) const;

    static void bind_members(ClassBinder& b);
};
