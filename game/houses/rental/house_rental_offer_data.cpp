/*
 * Converts an offer to and from its saved dictionary and lists its fields for the engine.
 * bind_members marks which properties are saved and sets the ranges of the numbers, while to_dict
 * and from_dict leave the conversion to house_rental_record. The face is saved as a path: the
 * getter derives it from the texture, and the setter loads the texture again.
 */
#include "game/houses/rental/house_rental_offer_data.h"

#include "game/houses/rental/house_rental_record.h"
#include "game/simulation/saving/saved_number.h"
#include "game/simulation/services/logger.h"

REGISTER_CLASS(HouseRentalOfferData);

String HouseRentalOfferData::get_npc_icon_path() const { return npc_icon.is_valid() ? npc_icon->get_path() : String(); }

void HouseRentalOfferData::set_npc_icon_path(const String& path) {
    // The old face goes first, so an empty path or one that names no picture leaves no face
    // instead of the previous one.
    npc_icon = Ref<Texture>();
    if (path.empty()) return;
    if (!TextureCache::exists(path)) {
        Logger::error("HouseRentalOfferData: 无法加载 NPC 图标资源: %s", path);
        return;
    }
    npc_icon = TextureCache::load(path);
}

Dictionary HouseRentalOfferData::to_dict() const { return house_rental_record::to_dict(*this); }

Ref<HouseRentalOfferData> HouseRentalOfferData::from_dict(const Dictionary& data) {
    // The result is a new object even when the data is empty or damaged, so callers get an offer
    // and no sign of what failed to read.
    Ref<HouseRentalOfferData> offer = Ref<HouseRentalOfferData>::make();
    // An offer only shows: a bad field reads as its default.
    (void)house_rental_record::read_into(*offer, data, false);
    return offer;
}

void HouseRentalOfferData::bind_members(ClassBinder& b) {
    const uint32_t saved = PROPERTY_SETTABLE | PROPERTY_SAVED;
    b.property("offer_id", &HouseRentalOfferData::offer_id, saved);
    b.property("house_id", &HouseRentalOfferData::house_id, saved);
    b.property("house_type", &HouseRentalOfferData::house_type, saved);
    b.property("house_sub_category", &HouseRentalOfferData::house_sub_category, saved);
    b.property("duration_days", &HouseRentalOfferData::duration_days, saved).range(1, SavedNumber::MAX_TIME / 360);
    b.property("cycles", &HouseRentalOfferData::cycles, saved).range(0, SavedNumber::MAX_AMOUNT);
    b.property("rent_per_cycle", &HouseRentalOfferData::rent_per_cycle, saved).range(0, SavedNumber::MAX_AMOUNT);
    b.property("fluctuation_rate", &HouseRentalOfferData::fluctuation_rate, saved);
    b.property("estimated_total_rent", &HouseRentalOfferData::estimated_total_rent, saved).range(0, SavedNumber::MAX_AMOUNT);
    b.property("npc_icon_path", &HouseRentalOfferData::get_npc_icon_path, &HouseRentalOfferData::set_npc_icon_path,
               saved);
    // The texture itself is bound without the saved flags; npc_icon_path above stands for it in a
    // save.
    b.property("npc_icon", &HouseRentalOfferData::npc_icon);
    b.method("to_dict", &HouseRentalOfferData::to_dict);
}
