/*
 * Checks numbers from saved data before fields take them, and holds computed ones to a range. The
 * reads set their output only after the checks pass and otherwise log the text refusal builds;
 * read_position accepts two coordinates together or not at all. The cast and the sum refuse
 * nothing and return the nearest limit instead.
 */
#include "game/simulation/saving/saved_number.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "game/simulation/services/logger.h"

namespace SavedNumber {

namespace {

// Whole values print in full: 1000000 stays "1000000", where %g would give "1e+06".
String bound_text(double d) {
    if (std::fabs(d) < 1e15 && d == std::floor(d)) return format("%d", int64_t(d));
    return format("%g", d);
}

}  // namespace

String refusal(const Variant& v, double lo, double hi, const String& where, const String& key) {
    if (!v.is_num())
        return format("[SavingManager] 存档记录 %s 的 %s 应为数，存档中为 %s (%s)，保留当前值", where, key,
                      Variant::type_name(v.get_type()), v.stringify());
    if (v.get_type() == Variant::FLOAT && !std::isfinite(v.to_float()))
        return format("[SavingManager] 存档记录 %s 的 %s 不是有限的数 (%s)，保留当前值", where, key, v.stringify());
    return format("[SavingManager] 存档记录 %s 的 %s 超出范围 %s..%s (%s)，保留当前值", where, key, bound_text(lo),
                  bound_text(hi), v.stringify());
}

bool read(const Variant& v, double lo, double hi, double& out, const String& where, const String& key) {
    // A value that is no number becomes NaN, so the finite test below refuses it too.
    const double d = v.is_num() ? v.to_float() : std::nan("");
    if (!std::isfinite(d) || d < lo || d > hi) {
        Logger::warn(refusal(v, lo, hi, where, key));
        return false;
    }
    out = d;
    return true;
}

bool read_whole(const Variant& v, int64_t lo, int64_t hi, int64_t& out, const String& where, const String& key) {
    if (v.get_type() == Variant::INT) {
        if (v.to_int() >= lo && v.to_int() <= hi) {
            out = v.to_int();
            return true;
        }
    } else if (v.get_type() == Variant::FLOAT) {
        const double d = v.to_float();
        // double(hi) can round up to 2^63, which would overflow the cast; the last test keeps such
        // values out.
        if (std::isfinite(d) && d == std::floor(d) && d >= double(lo) && d <= double(hi) && std::fabs(d) < 9.0e18) {
            out = int64_t(d);
            return true;
        }
        // In 0..10, 2.5 gets this message, while 12.5 falls through to the range text.
        if (std::isfinite(d) && d != std::floor(d) && d >= double(lo) && d <= double(hi)) {
            Logger::warn(format("[SavingManager] 存档记录 %s 的 %s 应为整数 (%s)，保留当前值", where, key, v.stringify()));
            return false;
        }
    }
    Logger::warn(refusal(v, double(lo), double(hi), where, key));
    return false;
}

int64_t to_whole(double d, int64_t lo, int64_t hi) {
    // NaN fails both comparisons below and would reach the cast.
    if (std::isnan(d)) return std::clamp<int64_t>(0, lo, hi);
    if (d <= double(lo)) return lo;
    if (d >= double(hi)) return hi;
    return int64_t(d);
}

int64_t saturating_add(int64_t a, int64_t b) {
    int64_t sum = 0;
    if (!__builtin_add_overflow(a, b, &sum)) return sum;
    // A sum overflows only when both signs agree, so b alone tells the direction.
    return b > 0 ? std::numeric_limits<int64_t>::max() : std::numeric_limits<int64_t>::min();
}

bool read_position(const Dictionary& record, double& x, double& y, const String& where) {
    if (!record.has("pos_x") && !record.has("pos_y")) return false;
    // Working copies keep x unchanged when only y is refused.
    double nx = x, ny = y;
    if (!read(record.get("pos_x"), -MAX_POSITION, MAX_POSITION, nx, where, "pos_x") ||
        !read(record.get("pos_y"), -MAX_POSITION, MAX_POSITION, ny, where, "pos_y"))
        return false;
    x = nx;
    y = ny;
    return true;
}

}  // namespace SavedNumber
