/*
 * Offers the pet walk on a press, with an event path that the bound property can replace.
 */
#include "game/interface/hud/walk_pet_button.h"

void WalkPetButton::_pressed() { offer_activity(ActivityRule::WALK_PET, walk_pet_event_res); }

void WalkPetButton::bind_members(ClassBinder& b) {
    b.property("walk_pet_event_res", &WalkPetButton::walk_pet_event_res);
}

REGISTER_CLASS(WalkPetButton);
