// A home activity that needs a piece of furniture (a shower, reading, a game): the furniture
// check, then its event; a failed requirement shows the general message.
#pragma once

#include "game/interface/hud/hud_activity_button.h"

class FurnitureActivityButton : public HudActivityButton {
    OBJ_CLASS(FurnitureActivityButton, HudActivityButton)

public:
    // Skips the furniture check (set by the cheat console).
    bool is_debug = false;

    // The activity's rule and the event offered.
    virtual const ActivityRule& rule() const = 0;
    virtual String event_path() const { return String(); }
    // The press: check, offer, and the refusal message; the event result code.
    int64_t start_activity() { return offer_activity(rule(), event_path(), is_debug); }

    static void bind_members(ClassBinder& b);

protected:
    void _pressed() override { start_activity(); }
};
