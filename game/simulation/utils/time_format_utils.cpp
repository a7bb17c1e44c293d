#include "game/simulation/utils/time_format_utils.h"

#include <cmath>

String TimeFormatUtils::convert_to_countdown(double time) {
    const int64_t hours = int64_t(std::floor(time / 3600.0));
    const int64_t minutes = int64_t(std::floor(std::fmod(time, 3600.0) / 60.0));
    const int64_t seconds = int64_t(std::floor(std::fmod(time, 60.0)));
    return format("%02d:%02d:%02d", hours, minutes, seconds);
}

int64_t TimeFormatUtils::get_days_from_sec(double sec) { return int64_t(std::ceil(sec / sec_per_day)); }

double TimeFormatUtils::get_hour_of_day(double sec) { return get_sec_of_day(sec) * 24.0 / sec_per_day; }

double TimeFormatUtils::get_sec_of_day(double sec) { return std::fmod(sec, sec_per_day); }

double TimeFormatUtils::get_sec_of_day_percent(double sec) { return get_sec_of_day(sec) / sec_per_day; }
