// Go fishing: through the fishing bag.
#pragma once

#include "game/interface/hud/bag_activity_button.h"

// Supplies the event path and bag name that the inherited press asks for.
class FishingButton : public BagActivityButton {
    OBJ_CLASS(FishingButton, BagActivityButton)

public:
    // Read again through event_path() at each press, so a changed property counts from the next
    // one.
    String fishing_event_res = "resource/event/event131";

    String event_path() const override { return fishing_event_res; }
    String bag_name() const override { return "FishingBag"; }

    static void bind_members(ClassBinder& b) { b.property("fishing_event_res", &FishingButton::fishing_event_res); }
};
