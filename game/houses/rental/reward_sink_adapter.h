// Hands rent and other rewards to reward granting.
// One of the adapters of the house rental.
#pragma once

#include "engine/core/dictionary.h"
#include "engine/core/ref_counted.h"

class RewardSinkAdapter : public RefCounted {
    OBJ_CLASS(RewardSinkAdapter, RefCounted)

public:
    virtual void grant(const Dictionary& reward);
    static void bind_members(ClassBinder& b);
};
