// Watch TV: shows the TV panel when one is registered and a TV is at hand.
#pragma once

#include "game/interface/hud/hud_activity_button.h"

class WatchTvButton : public HudActivityButton {
    OBJ_CLASS(WatchTvButton, HudActivityButton)

public:
    // Skips the furniture check (set by the cheat console).
    bool is_debug = false;

    void _ready() override;
    static void bind_members(ClassBinder& b);

protected:
    void _pressed() override;
};
