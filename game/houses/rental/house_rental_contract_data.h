// A running rental contract: which house is let on which offer, since when on the game clock,
// and the rent it pays in one sum when its days have passed.
#pragma once

#include "engine/core/ref_counted.h"

class HouseRentalContractData : public RefCounted {
    OBJ_CLASS(HouseRentalContractData, RefCounted)

public:
    // The offer it was signed on; that slot stays locked while it runs.
    String offer_id;
    String house_id;
    // The house's display name at signing (the id when the item gives none).
    String house_name;
    // The house item's picture path, "" without one.
    String house_icon_path;
    int64_t duration_days = 0;
    int64_t total_cycles = 0;
    // 0 while running; total_cycles once settled.
    int64_t completed_cycles = 0;
    int64_t rent_per_cycle = 0;
    // Paid when the contract ends: the offer's asked total at signing.
    int64_t accumulated_gold = 0;
    // Game clock (time units) at signing.
    double started_at_game_time = 0.0;

    bool is_finished() const { return completed_cycles >= total_cycles; }

    Dictionary to_dict() const;
    static Ref<HouseRentalContractData> from_dict(const Dictionary& data);

    static void bind_members(ClassBinder& b);
};
