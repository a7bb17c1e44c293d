// Work out: through the fitness bag; disabled while the workout's cooldown runs.
#pragma once

#include "game/interface/hud/bag_activity_button.h"

class WorkoutButton : public BagActivityButton {
    OBJ_CLASS(WorkoutButton, BagActivityButton)

public:
    String work_out_event_res = "resource/event/event121";

    WorkoutButton() { cooldown_timer_name = "workout_cooldown_time1"; }
    String event_path() const override { return work_out_event_res; }
    String bag_name() const override { return "FitnessBag"; }

    static void bind_members(ClassBinder& b) { b.property("work_out_event_res", &WorkoutButton::work_out_event_res); }
};
