// Craft: opens the crafting bag; starting it opens the item crafting panel.
#pragma once

#include "engine/ui/button.h"

class CraftButton : public Button {
    OBJ_CLASS(CraftButton, Button)

public:
    static void bind_members(ClassBinder&) {}

protected:
    void _pressed() override;
};
