// The save form of the rental's plain records (offers, contracts): every saved property in
// declaration order, and back, each key read with its type's default when absent.
#pragma once

#include "engine/core/object.h"

namespace house_rental_record {

// The saved properties of obj, in declaration order.
Dictionary to_dict(const Object& obj);
// Sets every saved property of obj from data: numbers convert between int and float within the
// property's range, texts stay texts, a missing key leaves the default. False, with a warning
// naming the record and field, at the first value of another type or out of range.
[[nodiscard]] bool read_into(Object& obj, const Dictionary& data);

}  // namespace house_rental_record
