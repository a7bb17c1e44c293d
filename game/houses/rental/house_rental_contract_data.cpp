/*
 * Converts a rental contract to and from its saved record and declares its fields with their
 * limits. Reading is strict: from_dict either returns a usable contract or null, never a partly
 * filled one.
 */
#include "game/houses/rental/house_rental_contract_data.h"

#include "game/houses/rental/house_rental_record.h"
#include "game/simulation/saving/saved_number.h"
#include "game/simulation/services/logger.h"

REGISTER_CLASS(HouseRentalContractData);

Dictionary HouseRentalContractData::to_dict() const { return house_rental_record::to_dict(*this); }

// Callers must test the result for null; the rental controller skips such records when loading.
Ref<HouseRentalContractData> HouseRentalContractData::from_dict(const Dictionary& data) {
    Ref<HouseRentalContractData> contract = Ref<HouseRentalContractData>::make();
    // A contract with a bad field would pay out wrongly: it is dropped.
    if (!house_rental_record::read_into(*contract, data, true)) return Ref<HouseRentalContractData>();
    // Without a length the contract would end at the first tick and pay out.
    if (contract->duration_days < 1) {
        // Logs the offer and the value as it stood in the record, since a missing length and one
        // below 1 both end up here.
        Logger::warn("[SavingManager] 存档记录 HouseRentalContractData %s 的 duration_days 缺失或小于 1 (%s)，合同已丢弃",
                     contract->offer_id, data.get("duration_days").stringify());
        return Ref<HouseRentalContractData>();
    }
    return contract;
}

void HouseRentalContractData::bind_members(ClassBinder& b) {
    // Shared by all ten fields, so each is both settable and saved.
    const uint32_t saved = PROPERTY_SETTABLE | PROPERTY_SAVED;
    b.property("offer_id", &HouseRentalContractData::offer_id, saved);
    b.property("house_id", &HouseRentalContractData::house_id, saved);
    b.property("house_name", &HouseRentalContractData::house_name, saved);
    b.property("house_icon_path", &HouseRentalContractData::house_icon_path, saved);
    // The upper limit is in days, 360 clock units each, so the length converted to clock units
    // stays within MAX_TIME; 10 days, for instance, are 3600 units.
    b.property("duration_days", &HouseRentalContractData::duration_days, saved).range(1, SavedNumber::MAX_TIME / 360);
    b.property("total_cycles", &HouseRentalContractData::total_cycles, saved).range(0, SavedNumber::MAX_AMOUNT);
    // The range does not tie this to total_cycles; settling is what makes the two equal.
    b.property("completed_cycles", &HouseRentalContractData::completed_cycles, saved).range(0, SavedNumber::MAX_AMOUNT);
    b.property("rent_per_cycle", &HouseRentalContractData::rent_per_cycle, saved).range(0, SavedNumber::MAX_AMOUNT);
    b.property("accumulated_gold", &HouseRentalContractData::accumulated_gold, saved).range(0, SavedNumber::MAX_AMOUNT);
    b.property("started_at_game_time", &HouseRentalContractData::started_at_game_time, saved).range(0, SavedNumber::MAX_TIME);
    b.method("is_finished", &HouseRentalContractData::is_finished);
    b.method("to_dict", &HouseRentalContractData::to_dict);
}
