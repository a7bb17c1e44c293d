// Craft: opens the crafting bag; starting it opens the item crafting panel. Disabled while
// either is not built.
#pragma once

#include "engine/ui/button.h"

class CraftButton : public Button {
    OBJ_CLASS(CraftButton, Button)

public:
    // Whether the loadout panel and the item crafting panel both exist.
    bool has_target() const;

    static void bind_members(ClassBinder& b);

protected:
    void _pressed() override;
};
