/*
 * Splits clock values into days, hours and display fields. The hour and the day fraction both
 * derive from get_sec_of_day, so they share its wrap at sec_per_day.
 */
#include "game/simulation/utils/time_format_utils.h"

#include "game/simulation/saving/saved_number.h"

#include <cmath>

// Whole numbers of clock values that a damaged record may have put out of any range.
namespace {
int64_t whole(double d) { return SavedNumber::to_whole(d, -int64_t(SavedNumber::MAX_AMOUNT), int64_t(SavedNumber::MAX_AMOUNT)); }
}  // namespace

String TimeFormatUtils::convert_to_countdown(double time) {
    const int64_t hours = whole(std::floor(time / 3600.0));
    // A time of 3725 leaves 125 after whole hours, giving 2 minutes, and shows as 01:02:05.
    const int64_t minutes = whole(std::floor(std::fmod(time, 3600.0) / 60.0));
    const int64_t seconds = whole(std::floor(std::fmod(time, 60.0)));
    return format("%02d:%02d:%02d", hours, minutes, seconds);
}

int64_t TimeFormatUtils::get_days_from_sec(double sec) { return whole(std::ceil(sec / sec_per_day)); }

double TimeFormatUtils::get_hour_of_day(double sec) { return get_sec_of_day(sec) * 24.0 / sec_per_day; }

// fmod keeps the sign of sec, so the result lies in [0, 360) only for values that are not
// negative.
double TimeFormatUtils::get_sec_of_day(double sec) { return std::fmod(sec, sec_per_day); }

double TimeFormatUtils::get_sec_of_day_percent(double sec) { return get_sec_of_day(sec) / sec_per_day; }
