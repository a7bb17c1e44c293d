#include "game/houses/rental/house_rental_contract_data.h"

#include "game/houses/rental/house_rental_record.h"

REGISTER_CLASS(HouseRentalContractData);

Dictionary HouseRentalContractData::to_dict() const { return house_rental_record::to_dict(*this); }

Ref<HouseRentalContractData> HouseRentalContractData::from_dict(const Dictionary& data) {
    Ref<HouseRentalContractData> contract = Ref<HouseRentalContractData>::make();
    house_rental_record::read_into(*contract, data);
    return contract;
}

void HouseRentalContractData::bind_members(ClassBinder& b) {
    const uint32_t saved = PROPERTY_SETTABLE | PROPERTY_SAVED;
    b.property("offer_id", &HouseRentalContractData::offer_id, saved);
    b.property("house_id", &HouseRentalContractData::house_id, saved);
    b.property("house_name", &HouseRentalContractData::house_name, saved);
    b.property("house_icon_path", &HouseRentalContractData::house_icon_path, saved);
    b.property("duration_days", &HouseRentalContractData::duration_days, saved);
    b.property("total_cycles", &HouseRentalContractData::total_cycles, saved);
    b.property("completed_cycles", &HouseRentalContractData::completed_cycles, saved);
    b.property("rent_per_cycle", &HouseRentalContractData::rent_per_cycle, saved);
    b.property("accumulated_gold", &HouseRentalContractData::accumulated_gold, saved);
    b.property("started_at_game_time", &HouseRentalContractData::started_at_game_time, saved);
    b.method("is_finished", &HouseRentalContractData::is_finished);
    b.method("to_dict", &HouseRentalContractData::to_dict);
}
