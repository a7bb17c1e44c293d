// Pays rent to the player.
// One of the adapters of the house rental.
#pragma once

#include "engine/core/ref_counted.h"

class RewardSinkAdapter : public RefCounted {
    OBJ_CLASS(RewardSinkAdapter, RefCounted)

public:
    // Adds gold to the current player; nothing when there is no player.
    virtual void add_gold(int64_t amount);
    static void bind_members(ClassBinder& b);
};
