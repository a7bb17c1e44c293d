/*
 * Finds the course record behind a resource path, turns its name into the text the rules are
 * written in, sums the matching percents in total_rate and applies them to the event time in
 * boosted. Both helpers are static and keep no state. WorkSpeedBoostModule calls them for jobs, so
 * a change to either one changes work times too.
 */
#include "game/items/buff_modules/study_boost_module.h"

#include "engine/core/translation.h"
#include "game/careers/course_data.h"
#include "game/items/buff_info.h"
#include "game/items/buff_modules/module_records.h"
#include "game/simulation/services/logger.h"

double StudyBoostModule::total_rate(double global_rate, const Dictionary& rates, const String& name) {
    double total = global_rate;
    // The exact key wins over keys merely contained in the name, and just one keyed rate is added:
    // a global 10 and a match of 20 give 30.
    if (rates.has(name)) return total + rates.get(name).to_float();
    for (const auto& [key, rate] : rates) {
        const String k = key.to_string();
        // An empty key would be found in every name, so it is passed over.
        if (!k.empty() && name.find(k) != String::npos) return total + rate.to_float();
    }
    return total;
}

double StudyBoostModule::boosted(double base_time, double total) {
    return total <= 0.0 ? base_time : base_time * (1.0 - total / 100.0);
}

double StudyBoostModule::apply_time_modifier(BuffInfo*, const String&, const String& res_path, double base_time) {
    Ref<CourseData> course = module_record<CourseData>(res_path);
    if (course.is_null()) return base_time;
    // Course names are translation keys; the rules match the name as authored (the "zh" text).
    TranslationServer* ts = TranslationServer::get();
    const String name = ts ? ts->translate_in(course->course_name, "zh") : course->course_name;
    // rfind from position 0 can match only at the very start, so a name with the word further in
    // is left alone.
    if (university_courses_only && name.rfind("大学", 0) != 0) return base_time;
    const double h = boosted(base_time, total_rate(global_boost_rate, subject_boost_rates, name));
    if (h != base_time) Logger::debug("StudyBoostModule: %s 学习时长 %s -> %s", course->course_name, base_time, h);
    return h;
}

void StudyBoostModule::bind_members(ClassBinder& b) {
    b.property("subject_boost_rates", &StudyBoostModule::subject_boost_rates);
    b.property("global_boost_rate", &StudyBoostModule::global_boost_rate);
    b.property("university_courses_only", &StudyBoostModule::university_courses_only);
    b.method("apply_time_modifier", &StudyBoostModule::apply_time_modifier);
}

REGISTER_CLASS(StudyBoostModule);
