// Reads the house the player lives in.
// One of the adapters of the house rental.
#pragma once

#include "engine/core/dictionary.h"
#include "engine/core/ref_counted.h"

class AppliedHouseAdapter : public RefCounted {
    OBJ_CLASS(AppliedHouseAdapter, RefCounted)

public:
    virtual String get_applied_house_id() const;
    static void bind_members(ClassBinder& b);
};
