/*
 * Exposes the five text fields of an achievement record to the class binder and registers the
 * class by name.
 */
#include "game/simulation/services/achievement_data.h"

void AchievementData::bind_members(ClassBinder& b) {
    b.property("aid", &AchievementData::aid);
    b.property("api_name", &AchievementData::api_name);
    b.property("a_name", &AchievementData::a_name);
    b.property("description", &AchievementData::description);
    b.property("icon", &AchievementData::icon);
}

REGISTER_CLASS(AchievementData);
