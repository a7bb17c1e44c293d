// One achievement: a named milestone that some feature unlocks once. Written by the achievement
// generator from the designers' table.
#pragma once

#include "engine/scene/resource.h"

class AchievementData : public Resource {
    OBJ_CLASS(AchievementData, Resource)

public:
    String aid;          // the table's id
    String api_name;     // the key under which it is tracked and unlocked
    String a_name;       // translation key of its name
    String description;  // may hold several lines
    String icon;         // picture path, may be empty

    static void bind_members(ClassBinder& b);
};
