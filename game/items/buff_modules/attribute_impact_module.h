// A buff effect that sets need-change rates of the state an event ends in, per kind of course
// or job the event belongs to. It replaces rates where a state gain adds to them.
#pragma once

#include "game/items/base_buff_module.h"

class AttributeImpactModule : public BaseBuffModule {
    OBJ_CLASS(AttributeImpactModule, BaseBuffModule)

public:
    enum ActivityType {
        BasicCourses = 0,
        ProfessionalCourses = 1,
        SpecialCourses = 2,
        CommonWork = 3,
        ProfessionalWork = 4,
        SpecialWork = 5,
    };
    enum AttributeType { EMOTION = 0, HEALTH = 1, SLEEP = 2, HUNGER = 3 };

    // Entries {"activity": ActivityType, "attribute": AttributeType, "modifier": fraction}.
    Array adjustments;

    // The activity of an event context (a course wins over a job); -1 when none applies.
    static int activity_of(const Dictionary& event_context);
    void apply_event(BuffInfo* buff_info, Dictionary ctx) override;

    static void bind_members(ClassBinder& b);
};
