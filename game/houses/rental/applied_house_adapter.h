// Reads the house the player lives in.
// One of the adapters of the house rental.
#pragma once

#include "engine/core/ref_counted.h"

class AppliedHouseAdapter : public RefCounted {
    OBJ_CLASS(AppliedHouseAdapter, RefCounted)

public:
    // The current house's item id; "" without a house manager.
    virtual String get_current_house_id() const;
    static void bind_members(ClassBinder& b);
};
