// Asks for a save of the game.
// One of the adapters of the house rental.
#pragma once

#include "engine/core/ref_counted.h"

class RentalSaveAdapter : public RefCounted {
    OBJ_CLASS(RentalSaveAdapter, RefCounted)

public:
    virtual void request_save();
    static void bind_members(ClassBinder& b);
};
