// An activity that starts from a loadout bag (a workout, fishing): the event is registered with
// an empty context and the bag opens; its start button hands the event on.
#pragma once

#include "game/interface/hud/hud_activity_button.h"

class BagActivityButton : public HudActivityButton {
    OBJ_CLASS(BagActivityButton, HudActivityButton)

public:
    virtual String event_path() const { return String(); }
    virtual String bag_name() const { return String(); }

    static void bind_members(ClassBinder&) {}

protected:
    void _pressed() override;
};
