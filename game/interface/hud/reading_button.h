// Reading: needs a bookshelf.
#pragma once

#include "game/interface/hud/furniture_activity_button.h"

// Gives the furniture activity button its reading rule and event path; the path starts as the
// rule's own and can be replaced through the bound property.
class ReadingButton : public FurnitureActivityButton {
    OBJ_CLASS(ReadingButton, FurnitureActivityButton)

public:
    String reading_event = ActivityRule::READING.event_path;

    const ActivityRule& rule() const override { return ActivityRule::READING; }
    String event_path() const override { return reading_event; }

    static void bind_members(ClassBinder& b) { b.property("reading_event", &ReadingButton::reading_event); }
};
