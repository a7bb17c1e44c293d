// Watch TV: shows the TV panel when one is registered and a TV is at hand.
#pragma once

#include "game/interface/hud/hud_activity_button.h"

class WatchTvButton : public HudActivityButton {
    OBJ_CLASS(WatchTvButton, HudActivityButton)

public:
    // Skips the furniture check (set by the cheat console).
    bool is_debug = false;

    // Shows the TV panel when one is registered and, unless is_debug, a TV is at hand (else its
    // message); without a TV panel only a log line.
    static void show_tv_panel(bool is_debug);
    // The same with the is_debug of the HUD's TV button (false without one).
    static void show_tv_panel_from_hud();

    void _ready() override;
    static void bind_members(ClassBinder& b);

protected:
    void _pressed() override;
};
