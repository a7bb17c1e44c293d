// Wall-clock and monotonic time. Tests can pin both to fixed values.
#pragma once

#include <cstdint>
#include <optional>

#include "engine/core/variant.h"

class Clock {
public:
    struct DateTime {
        int year = 1970;
        int month = 1;  // 1..12
        int day = 1;    // 1..31
        int hour = 0;
        int minute = 0;
        int second = 0;
        int weekday = 4;  // 0 = Sunday
    };

    static int64_t unix_time();
    static double unix_time_f();
    static int64_t unix_time_msec();
    static DateTime local_datetime();
    // "YYYY-MM-DDTHH:MM:SS" in local time.
    static String local_datetime_string();
    // "YYYY-MM-DD" in local time.
    static String local_date_string();
    // Milliseconds since start, monotonic.
    static uint64_t ticks_msec();
    static uint64_t ticks_usec();

    // Test hooks: fixed values until cleared with nullopt. The local date-time follows the
    // pinned unix time.
    static void set_override(std::optional<double> unix_time, std::optional<uint64_t> ticks_msec = std::nullopt);
    static void clear_override() { set_override(std::nullopt, std::nullopt); }
};
