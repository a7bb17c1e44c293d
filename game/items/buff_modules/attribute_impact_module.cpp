/*
 * Sets need-change rates for an end state according to the kind of course or job in the event
 * context, using a configured list of adjustments.
 */
#include "game/items/buff_modules/attribute_impact_module.h"

#include "game/careers/course_data.h"
#include "game/careers/job_data.h"
#include "game/items/buff_modules/module_records.h"

// A "course" key decides alone: "job" is not looked at even if the course is unknown. -1 means no
// match.
int AttributeImpactModule::activity_of(const Dictionary& ctx) {
    if (ctx.has("course")) {
        Ref<CourseData> course = module_record<CourseData>(ctx.get("course").to_string());
        if (course.is_null()) return -1;
        if (course->type == "基础课程") return BasicCourses;
        if (course->type == "专业课程") return ProfessionalCourses;
        if (course->type == "特殊课程") return SpecialCourses;
        return -1;
    }
    if (ctx.has("job")) {
        Ref<JobData> job = module_record<JobData>(ctx.get("job").to_string());
        if (job.is_null()) return -1;
        if (job->type == "普通工作") return CommonWork;
        if (job->type == "专业工作") return ProfessionalWork;
        if (job->type == "特殊工作") return SpecialWork;
    }
    return -1;
}

void AttributeImpactModule::apply_event(BuffInfo*, Dictionary ctx) {
    if (!ctx.has("context")) return;
    const int activity = activity_of(ctx.get("context").as_dict());
    if (activity < 0) return;
    // Indexed by the attribute number, so the order must match the enum from EMOTION to HUNGER;
    // attribute 2 picks "sleep_increase_rate".
    static const char* const KEYS[] = {"emotion_increase_rate", "health_increase_rate", "sleep_increase_rate",
                                       "hunger_increase_rate"};
    for (const Variant& entry : adjustments) {
        if (!entry.is_dict()) continue;
        const Dictionary adj = entry.as_dict();
        // A missing activity reads as -1 and never matches, since activity is at least 0 here.
        if (adj.get("activity", -1).to_int() != activity) continue;
        const int64_t attribute = adj.get("attribute", -1).to_int();
        if (attribute < EMOTION || attribute > HUNGER || !ctx.has("modified_status_rate")) continue;
        Dictionary rates = ctx.get("modified_status_rate").as_dict();
        // Assigns rather than adds: of two entries for the same attribute, the later one stands.
        rates[KEYS[attribute]] = adj.get("modifier", 0.0).to_float();
    }
}

void AttributeImpactModule::bind_members(ClassBinder& b) {
    b.property("adjustments", &AttributeImpactModule::adjustments);
}

REGISTER_CLASS(AttributeImpactModule);
