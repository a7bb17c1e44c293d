// One entry of a trash can's drop pool: which item, how many, and how heavily it weighs in the
// draw.
#pragma once

#include "engine/scene/resource.h"

class TrashCanDropEntry : public Resource {
    OBJ_CLASS(TrashCanDropEntry, Resource)

public:
    TrashCanDropEntry() = default;
    TrashCanDropEntry(String item, int64_t w, int64_t q) : item_id(std::move(item)), weight(w), quantity(q) {}

    String item_id;
    int64_t weight = 1;    // 1 to 9999
    int64_t quantity = 1;  // 1 to 9999: how many the player gets

    // An item id, a positive weight and a positive quantity.
    bool is_valid_entry() const { return !item_id.empty() && weight > 0 && quantity > 0; }
    // "item_id x quantity (weight w)", for log lines.
    String describe() const;

    static void bind_members(ClassBinder& b);
};
