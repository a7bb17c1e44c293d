// Take a shower: needs a bath ("bathe").
#pragma once

#include "game/interface/hud/furniture_activity_button.h"

class TakeShowerButton : public FurnitureActivityButton {
    OBJ_CLASS(TakeShowerButton, FurnitureActivityButton)

public:
    // Starts as the rule's own path. The bound property can replace it, and event_path() then
    // returns the replacement while rule() stays the same.
    String take_shower_event = ActivityRule::TAKE_SHOWER.event_path;

    const ActivityRule& rule() const override { return ActivityRule::TAKE_SHOWER; }
    String event_path() const override { return take_shower_event; }

    static void bind_members(ClassBinder& b) { b.property("take_shower_event", &TakeShowerButton::take_shower_event); }
};
