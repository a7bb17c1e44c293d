// House rental: opens the rental panel once the rental feature is registered.
#pragma once

#include "engine/ui/button.h"

class HouseRentalButton : public Button {
    OBJ_CLASS(HouseRentalButton, Button)

public:
    // Whether the rental feature is registered and has its panel.
    bool has_target() const;

    static void bind_members(ClassBinder& b);

protected:
    void _pressed() override;
};
