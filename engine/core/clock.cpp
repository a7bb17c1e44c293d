/*
 * Reads the system clock for calendar time and the steady clock for elapsed time, unless a pinned
 * value stands in. The other readers derive from unix_time_f() and ticks_usec(), so a pin set
 * through set_override() reaches them all. One mutex guards both pins, and a reader holds it just
 * long enough to check its pin.
 */
#include "engine/core/clock.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <mutex>

namespace {

std::mutex g_mutex;
std::optional<double> g_unix_override;
std::optional<uint64_t> g_ticks_override;
const auto g_start = std::chrono::steady_clock::now();

}  // namespace

double Clock::unix_time_f() {
    {
        std::lock_guard lock(g_mutex);
        if (g_unix_override) return *g_unix_override;
    }
    using namespace std::chrono;
    return duration<double>(system_clock::now().time_since_epoch()).count();
}

int64_t Clock::unix_time() {
    double t = unix_time_f();
    // For -0.5 the cast truncates toward zero to 0, which is above t, so the result is -1.
    int64_t s = int64_t(t);
    return (double(s) > t) ? s - 1 : s;  // floor for times before 1970
}

int64_t Clock::unix_time_msec() { return int64_t(std::floor(unix_time_f() * 1000.0)); }

Clock::DateTime Clock::local_datetime() {
    std::time_t t = std::time_t(unix_time());
    std::tm tm{};
    localtime_r(&t, &tm);
    DateTime d;
    d.year = tm.tm_year + 1900;
    d.month = tm.tm_mon + 1;
    d.day = tm.tm_mday;
    d.hour = tm.tm_hour;
    d.minute = tm.tm_min;
    d.second = tm.tm_sec;
    d.weekday = tm.tm_wday;
    return d;
}

String Clock::local_datetime_string() {
    DateTime d = local_datetime();
    char buf[64];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02d", d.year, d.month, d.day, d.hour, d.minute, d.second);
    return buf;
}

String Clock::local_date_string() {
    DateTime d = local_datetime();
    char buf[32];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d", d.year, d.month, d.day);
    return buf;
}

uint64_t Clock::ticks_usec() {
    {
        std::lock_guard lock(g_mutex);
        // The pin is in milliseconds: 5 gives 5000 here, and ticks_msec() divides it back to 5.
        if (g_ticks_override) return *g_ticks_override * 1000;
    }
    using namespace std::chrono;
    return uint64_t(duration_cast<microseconds>(steady_clock::now() - g_start).count());
}

uint64_t Clock::ticks_msec() { return ticks_usec() / 1000; }

void Clock::set_override(std::optional<double> unix_time, std::optional<uint64_t> ticks_msec) {
    std::lock_guard lock(g_mutex);
    // Both pins are replaced on each call, so leaving out the ticks argument also clears an
    // earlier ticks pin.
    g_unix_override = unix_time;
    g_ticks_override = ticks_msec;
}
