/*
 * Keeps a constant table of price ranges, one row per house class, and converts rows into
 * Dictionaries keyed by store type. Both public functions build their result through ranges_of, so
 * a single class and the full table have the same layout. The result is made anew on each call, so
 * a caller may change it without touching the table.
 */
#include "game/houses/house_constants.h"

namespace {

// As the largest int64_t, it lets a plain "price <= highest" test work for unlimited ranges too.
// Don't add to it: the sum would overflow.
constexpr int64_t N = HouseConstants::NO_LIMIT;

// furniture, clothing, food, grocery, jewelry.
struct Row {
    const char* house_class;
    // A range is tied to its store type by position alone, so this order must match STORE_TYPES.
    HouseConstants::PriceRange ranges[5];
};
// These strings become the keys of the returned Dictionaries. Reordering them without reordering
// the columns of ROWS would give stores each other's prices.
constexpr const char* STORE_TYPES[5] = {"furniture", "clothing", "food", "grocery", "jewelry"};

// In the first row furniture may cost 0 to 300 and food 0 to 30. A new class needs all five
// ranges, because omitted ones become {0, 0} without a compile error.
constexpr Row ROWS[] = {
    {"出租房", {{0, 300}, {0, 200}, {0, 30}, {0, 41}, {0, 30}}},
    {"商业住房", {{0, 500}, {0, 300}, {0, 40}, {0, 55}, {0, 70}}},
    {"大平层", {{0, 700}, {0, 390}, {10, 65}, {0, 110}, {0, 140}}},
    {"小洋楼", {{20, 1000}, {0, 400}, {20, 100}, {0, 200}, {50, 230}}},
    {"高级公寓", {{20, 1800}, {0, 400}, {20, 100}, {0, 200}, {50, 230}}},
    {"吊脚楼", {{20, 1800}, {0, 400}, {20, 100}, {0, 200}, {50, 230}}},
    {"崖边小屋", {{20, 1800}, {0, 400}, {20, 100}, {0, 200}, {50, 230}}},
    {"灯塔", {{20, 1800}, {0, 400}, {20, 100}, {0, 200}, {50, 230}}},
    {"四代住宅", {{30, N}, {190, 500}, {40, 180}, {30, 1000}, {100, 350}}},
    {"林中小屋", {{30, N}, {190, 500}, {40, 180}, {30, 1000}, {100, 350}}},
    {"别墅", {{30, N}, {190, 1000}, {40, 180}, {60, 1000}, {250, 900}}},
    {"海景房", {{30, N}, {190, 1000}, {40, 180}, {60, 1000}, {250, 900}}},
    {"仓库", {{30, N}, {190, 1000}, {40, 180}, {60, 1000}, {250, 900}}},
    {"庄园", {{40, N}, {400, N}, {70, N}, {100, N}, {500, N}}},
    {"城堡", {{40, N}, {400, N}, {70, N}, {100, N}, {500, N}}},
    {"地堡", {{40, N}, {400, N}, {70, N}, {100, N}, {500, N}}},
    {"生态房", {{40, N}, {400, N}, {70, N}, {100, N}, {500, N}}},
};

Dictionary ranges_of(const Row& row) {
    Dictionary out;
    // Index i picks both the name and the range: for the first row, i = 2 stores "food" -> [0,
    // 30].
    for (int i = 0; i < 5; ++i) out[STORE_TYPES[i]] = Array{row.ranges[i].lowest, row.ranges[i].highest};
    return out;
}

}  // namespace

Dictionary HouseConstants::HOUSE_PRICE_THRESHOLDS() {
    Dictionary table;
    for (const Row& row : ROWS) table[row.house_class] = ranges_of(row);
    return table;
}

// The name has to match a row exactly. Since an unknown class yields no store types at all, check
// for a key before reading its range.
Dictionary HouseConstants::price_ranges_of(const String& house_class) {
    for (const Row& row : ROWS)
        if (house_class == row.house_class) return ranges_of(row);
    return Dictionary();
}
