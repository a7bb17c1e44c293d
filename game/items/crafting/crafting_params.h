// How one craft of a recipe runs: its length on the item-crafting screen and its odds. Only the
// duration and the base success rate are read by the rules; the rest is kept with the record.
#pragma once

#include "engine/scene/resource.h"

class CraftingParams : public Resource {
    OBJ_CLASS(CraftingParams, Resource)

public:
    // Seconds; above 0 the item-crafting screen runs the craft as a timed task.
    double duration = 0.0;
    // 0..1, before buff modifiers.
    double base_success_rate = 0.7;
    bool consume_on_fail = true;
    int64_t proficiency_gain = 1;

    // The map form; a key that is missing reads as duration 0.0, base_success_rate 1.0,
    // consume_on_fail true, proficiency_gain 1.
    static Ref<CraftingParams> from_dict(const Dictionary& data);
    Dictionary to_dict() const;
    Dictionary validate() const;

    static void bind_members(ClassBinder& b);
};
