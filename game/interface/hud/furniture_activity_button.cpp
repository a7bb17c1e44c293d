/*
 * Binds the check's bypass flag and the press under names the object system can use.
 */
#include "game/interface/hud/furniture_activity_button.h"

void FurnitureActivityButton::bind_members(ClassBinder& b) {
    b.property("is_debug", &FurnitureActivityButton::is_debug);
    b.method("start_activity", &FurnitureActivityButton::start_activity);
}

REGISTER_CLASS(FurnitureActivityButton);
