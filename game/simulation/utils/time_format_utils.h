// Formatting of game-clock values (time units; 15 make a game hour, 360 a game day).
#pragma once

#include <cstdint>

#include "engine/core/variant.h"

class TimeFormatUtils {
public:
    TimeFormatUtils() = delete;

    // Time units of one game day.
    static constexpr double sec_per_day = 360.0;

    // "HH:MM:SS", each time unit shown as one second.
    static String convert_to_countdown(double time);
    // The game day number: ceiling of t / 360 (0 is day 0, (0, 360] is day 1).
    static int64_t get_days_from_sec(double sec);
    // Hour of the day in [0, 24).
    static double get_hour_of_day(double sec);
    // Time units since the start of the day.
    static double get_sec_of_day(double sec);
    // Fraction of the day passed, in [0, 1).
    static double get_sec_of_day_percent(double sec);
};
