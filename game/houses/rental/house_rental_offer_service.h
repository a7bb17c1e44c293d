// Makes the rental market's offers: one per contract length of the configuration, each asking
// for a random house class at that class's rent times the cycles, strayed by the volatility.
// Each batch draws from a generator of its own, seeded from the shared random source, so a
// seeded run repeats. Replaceable on the controller (a deterministic one in diagnostics).
#pragma once

#include <vector>

#include "game/houses/rental/house_rental_config.h"
#include "game/houses/rental/house_rental_offer_data.h"
#include "game/houses/rental/item_inventory_adapter.h"

class HouseRentalOfferService : public RefCounted {
    OBJ_CLASS(HouseRentalOfferService, RefCounted)

public:
    // Game days of one rent cycle; fixed, whatever the offer cycle.
    static constexpr int64_t DAYS_PER_RENT_CYCLE = 5;
    // The record of tenant faces (its "images").
    static constexpr const char* NPC_ICON_LIST = "resource/npc_data/npc_icon_list";

    // One offer per duration of get_duration_options, ascending.
    virtual std::vector<Ref<HouseRentalOfferData>> generate_offers(const Ref<HouseRentalConfig>& config);
    // {"house_id", "display_name", "icon_path", "price", "sub_category_id"} of a house item; {}
    // when the item database lacks the id.
    Dictionary build_house_info(const String& house_id, const Ref<ItemInventoryAdapter>& inventory_reader) const;
    // A random face of the face list (shared random source); null when the list is missing or empty.
    Ref<Texture> get_random_image() const;

    static void bind_members(ClassBinder& b);
};
