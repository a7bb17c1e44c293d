// Take a shower: needs a bath ("bathe").
#pragma once

#include "game/interface/hud/furniture_activity_button.h"

class TakeShowerButton : public FurnitureActivityButton {
    OBJ_CLASS(TakeShowerButton, FurnitureActivityButton)

public:
    String take_shower_event = "resource/event/event221";

    String furniture_activity() const override { return "bathe"; }
    String event_path() const override { return take_shower_event; }

    static void bind_members(ClassBinder& b) { b.property("take_shower_event", &TakeShowerButton::take_shower_event); }
};
