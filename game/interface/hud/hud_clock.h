// The HUD clock: the game day and the hour of the day, redrawn on every change of the game
// clock.
#pragma once

#include "engine/scene/coroutine.h"
#include "engine/ui/box_container.h"

class HudClock : public HBoxContainer {
    OBJ_CLASS(HudClock, HBoxContainer)

public:
    // The labels' texts for a clock value (time units): whole numbers, fractions cut.
    static String day_text(double clock);
    static String hour_text(double clock);

    void on_game_time_changed(double clock);

    void _ready() override;
    static void bind_members(ClassBinder& b);

private:
    Task subscribe();
};
