// A buff effect that shortens course events by a percent for every course and per course name.
#pragma once

#include "game/items/base_buff_module.h"

class StudyBoostModule : public BaseBuffModule {
    OBJ_CLASS(StudyBoostModule, BaseBuffModule)

public:
    // Course name (as stored in the record) -> percent.
    Dictionary subject_boost_rates;
    double global_boost_rate = 0.0;
    // Only courses whose name begins with "大学".
    bool university_courses_only = false;

    bool offers_time_modifier() const override { return true; }
    double apply_time_modifier(BuffInfo* buff_info, const String& event_type, const String& res_path,
                               double base_time) override;

    // The percent for a record name: the global rate plus the rate of the exact key, else of
    // the first key that occurs inside the name.
    static double total_rate(double global_rate, const Dictionary& rates, const String& name);
    // base_time shortened by the percent; unchanged for a total of 0 or less.
    static double boosted(double base_time, double total);

    static void bind_members(ClassBinder& b);
};
