// Eat: opens the food panel with the food the player carries.
#pragma once

#include "engine/ui/button.h"

class EatFoodButton : public Button {
    OBJ_CLASS(EatFoodButton, Button)

public:
    static void bind_members(ClassBinder&) {}

protected:
    void _pressed() override;
};
