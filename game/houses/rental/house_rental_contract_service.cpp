/*
 * Turns an offer into a contract and decides when that contract pays. The service keeps no state:
 * the caller passes in the clock, stores the contract and hands out the gold that settle reports.
 */
#include "game/houses/rental/house_rental_contract_service.h"

REGISTER_CLASS(HouseRentalContractService);

// The offer must not be null. Its terms are copied, so replacing the offer later does not alter
// what the contract pays.
Ref<HouseRentalContractData> HouseRentalContractService::create_contract(const Ref<HouseRentalOfferData>& offer,
                                                                         const Dictionary& house_info,
                                                                         double started_at) const {
    Ref<HouseRentalContractData> contract = Ref<HouseRentalContractData>::make();
    contract->offer_id = offer->offer_id;
    contract->house_id = offer->house_id;
    contract->duration_days = offer->duration_days;
    contract->rent_per_cycle = offer->rent_per_cycle;
    contract->total_cycles = offer->cycles;
    contract->accumulated_gold = offer->estimated_total_rent;
    // The offer's house id stands in when the info holds no display name.
    contract->house_name = house_info.get("display_name", offer->house_id).to_string();
    contract->house_icon_path = house_info.get("icon_path", "").to_string();
    contract->completed_cycles = 0;
    contract->started_at_game_time = started_at;
    return contract;
}

// Goes by time alone and not by completed_cycles, so the caller has to remove a settled contract;
// a second call would report the same gold again.
Dictionary HouseRentalContractService::settle(const Ref<HouseRentalContractData>& contract,
                                              double current_game_time) const {
    if (!is_contract_due(contract, current_game_time))
        return Dictionary{{"did_settle", false}, {"gold", int64_t(0)}, {"is_finished", false}};
    contract->completed_cycles = contract->total_cycles;
    return Dictionary{{"did_settle", true}, {"gold", contract->accumulated_gold}, {"is_finished", true}};
}

bool HouseRentalContractService::is_contract_due(const Ref<HouseRentalContractData>& contract,
                                                 double current_game_time) const {
    // The null test must come first, because the end time is read from the contract. The end
    // itself counts as due.
    return contract.is_valid() && current_game_time >= get_contract_end_time(contract);
}

// A 5-day contract signed at 1000 ends at 1000 + 5 * 360 = 2800.
double HouseRentalContractService::get_contract_end_time(const Ref<HouseRentalContractData>& contract) const {
    return contract->started_at_game_time + double(contract->duration_days) * SECONDS_PER_DAY;
}

void HouseRentalContractService::bind_members(ClassBinder& b) {
    b.method("settle", &HouseRentalContractService::settle);
    b.method("is_contract_due", &HouseRentalContractService::is_contract_due);
    b.method("get_contract_end_time", &HouseRentalContractService::get_contract_end_time);
}
