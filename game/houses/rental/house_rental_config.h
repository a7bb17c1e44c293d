// The settings of the house rental: how often offers come, how many at once, how long a
// contract runs and how rent is figured from the house's price.
#pragma once

#include "engine/core/ref_counted.h"

class HouseRentalConfig : public RefCounted {
    OBJ_CLASS(HouseRentalConfig, RefCounted)

public:
    // Offers shown at once for one house.
    int64_t max_offers = 3;
    // Contract length choices, in game days.
    Array contract_days = Array{int64_t(7), int64_t(14), int64_t(30)};
    // Daily rent as a share of the house's price.
    double daily_rent_ratio = 0.002;
    // Where tenant faces are picked from.
    String npc_icon_list = "resource/npc_data/npc_icon_list";

    static void bind_members(ClassBinder& b);
};
