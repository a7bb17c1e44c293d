// The settings of the house rental market: how long the offered contracts run (one offer slot
// per length), how often the free slots get new offers, what each house class pays per rent
// cycle and how far the asked rent may stray from it.
#pragma once

#include "engine/core/ref_counted.h"

class HouseRentalConfig : public RefCounted {
    OBJ_CLASS(HouseRentalConfig, RefCounted)

public:
    // One row of the rent table: "<class key>:<house sub-category>" and the rent per cycle.
    struct PriceRow {
        const char* key;
        int64_t rent_per_cycle;
    };
    // The eight house classes offers ask for, in table order; other classes never match.
    static constexpr PriceRow HOUSE_PRICE_BY_PRICE[] = {
        {"INVENTORY_SUBCATEGORY_HOUSE_RENTAL:出租房", 100},
        {"INVENTORY_SUBCATEGORY_HOUSE_COMMERCIAL:商业住房", 150},
        {"INVENTORY_SUBCATEGORY_HOUSE_LARGE_FLAT:大平层", 180},
        {"INVENTORY_SUBCATEGORY_HOUSE_APARTMENT:高级公寓", 220},
        {"INVENTORY_SUBCATEGORY_HOUSE_WESTERN-STYLE:小洋楼", 180},
        {"INVENTORY_SUBCATEGORY_HOUSE_FOURTH-GENERATION:四代住宅", 220},
        {"INVENTORY_SUBCATEGORY_HOUSE_VILLA:别墅", 250},
        {"INVENTORY_SUBCATEGORY_HOUSE_MANOR:庄园", 350},
    };
    // Contract lengths in game days of a new configuration.
    static Array DEFAULT_DURATION_OPTIONS();

    // Game days of one offer cycle (the countdown's length when the timer gives none).
    int64_t refresh_days = 5;
    // Contract lengths in game days; one offer slot each.
    Array duration_options = DEFAULT_DURATION_OPTIONS();
    // The asked rent strays by up to this fraction either way.
    double price_volatility = 0.1;

    // A copy of duration_options, ascending.
    Array get_duration_options() const;
    // refresh_days in time units of the game clock (1800 by default).
    double get_refresh_cycle_seconds() const;

    static void bind_members(ClassBinder& b);
};
