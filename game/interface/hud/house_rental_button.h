// House rental: opens the rental panel once the rental feature is registered.
#pragma once

#include "engine/ui/button.h"

class HouseRentalButton : public Button {
    OBJ_CLASS(HouseRentalButton, Button)

public:
    static void bind_members(ClassBinder&) {}

protected:
    void _pressed() override;
};
