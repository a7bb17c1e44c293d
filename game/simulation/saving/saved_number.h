// Numbers read back from a save record or the settings file: finite and inside their field's
// range, or refused with a warning that names the record and the field, the field keeping its
// current value. Also the checked casts and sums that whole amounts take on their way to the
// screen, so a value no read bounded still shows as a number in range.
#pragma once

#include <cstdint>

#include "engine/core/variant.h"

namespace SavedNumber {

// The largest amount of gold, price, salary, quantity or power a record may hold: whole
// numbers stay exact as reals up to here.
constexpr double MAX_AMOUNT = 1e15;
// The farthest a saved position may lie from the world's origin, in pixels.
constexpr double MAX_POSITION = 1e6;
// The largest clock (time units) or duration a record may hold: about a million game years.
constexpr double MAX_TIME = 1.3e11;

// Sets out to v when v is a number (whole or real) in [lo, hi]; otherwise warns, naming where and
// key, and leaves out as it is.
bool read(const Variant& v, double lo, double hi, double& out, const String& where, const String& key);
// The same for a whole-number field; a real must be whole.
bool read_whole(const Variant& v, int64_t lo, int64_t hi, int64_t& out, const String& where, const String& key);
// The warning text for a value refused by either read (also used by the reflected loaders).
String refusal(const Variant& v, double lo, double hi, const String& where, const String& key);

// d as a whole number held to [lo, hi] (rounded toward zero); NaN gives 0 held to the range.
int64_t to_whole(double d, int64_t lo = -int64_t(MAX_AMOUNT), int64_t hi = int64_t(MAX_AMOUNT));
// a + b, saturating at the int64 limits instead of overflowing.
int64_t saturating_add(int64_t a, int64_t b);
// Reads "pos_x" and "pos_y" of a record into at when both are numbers within MAX_POSITION;
// otherwise warns and leaves at as it is. False when the record holds neither.
bool read_position(const Dictionary& record, double& x, double& y, const String& where);

}  // namespace SavedNumber
