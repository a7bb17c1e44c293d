// Display tables of the job panels: severity labels for a job's emotion and sleep rates, and the
// level icon record of each job level.
#pragma once

#include "engine/core/variant.h"

class JobConstant {
public:
    JobConstant() = delete;

    // Severity label -> a job's emotion rate; a panel takes the first label within 0.1 of the rate.
    static inline const Dictionary emotion_effect_dict{
        {"NORMAL_TEXT", -2},     {"MILD_TEXT", -3},      {"AVERAGE_TEXT", -3.5},
        {"NOTICEABLE_TEXT", -4}, {"SERIOUS_TEXT", -4.5}, {"CRITICAL_TEXT", -5},
    };
    // Severity label -> a job's sleep rate.
    static inline const Dictionary sleep_effect_dict{
        {"NORMAL_TEXT", -3.0},     {"MILD_TEXT", -4.0},    {"AVERAGE_TEXT", -5.0},
        {"NOTICEABLE_TEXT", -6.0}, {"SERIOUS_TEXT", -7.0}, {"CRITICAL_TEXT", -8.0},
    };
    // Job level -> level icon record.
    static inline const Dictionary exp_icon_dict{
        {"level1", "resource/job/job_ui/level1_icon"},
        {"level2", "resource/job/job_ui/level2_icon"},
        {"level3", "resource/job/job_ui/level3_icon"},
    };
};
