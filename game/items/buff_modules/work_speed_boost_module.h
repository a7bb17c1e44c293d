// A buff effect that shortens job events by a percent for every job, per job name and for
// chosen job kinds only.
#pragma once

#include "game/items/base_buff_module.h"

class WorkSpeedBoostModule : public BaseBuffModule {
    OBJ_CLASS(WorkSpeedBoostModule, BaseBuffModule)

public:
    // Job name (as stored in the record) -> percent.
    Dictionary job_boost_rates;
    double global_boost_rate = 0.0;
    // Job kinds it acts on ("普通工作", "专业工作", "特殊工作"); empty acts on all.
    Array job_type_filter;

    bool offers_time_modifier() const override { return true; }
    double apply_time_modifier(BuffInfo* buff_info, const String& event_type, const String& res_path,
                               double base_time) override;

    static void bind_members(ClassBinder& b);
};
