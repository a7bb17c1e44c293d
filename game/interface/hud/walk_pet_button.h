// Walk the pets: needs a pet; disabled while the walk's cooldown runs.
#pragma once

#include "game/interface/hud/hud_activity_button.h"

class WalkPetButton : public HudActivityButton {
    OBJ_CLASS(WalkPetButton, HudActivityButton)

public:
    String walk_pet_event_res = ActivityRule::WALK_PET.event_path;

    WalkPetButton() { cooldown_timer_name = "walkpet_cooldown_time1"; }

    static void bind_members(ClassBinder& b);

protected:
    void _pressed() override;
};
