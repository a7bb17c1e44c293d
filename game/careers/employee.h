// One employee or recruitment candidate of the player's company; its skin-part names dress the
// skeletal avatar. Shared by every list that holds it.
#pragma once

#include "engine/core/object.h"

class Employee : public RefCounted {
    OBJ_CLASS(Employee, RefCounted)

public:
    // Base skin of the skeletal avatar.
    String base_skin;
    // Skin parts added on top of the base skin; "" for none.
    String eye;
    String hair;
    String torso;
    String legs;
    String foot;

    static void bind_members(ClassBinder& b);
};
