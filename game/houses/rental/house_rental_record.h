// The save form of the rental's plain records (offers, contracts): every saved property in
// declaration order, and back, each key read with its type's default when absent.
#pragma once

#include "engine/core/object.h"

namespace house_rental_record {

// The saved properties of obj, in declaration order.
Dictionary to_dict(const Object& obj);
// Sets every saved property of obj from data: numbers convert between int and float within the
// property's range, texts stay texts, a missing key leaves the default. A value of another type
// or out of range is warned about naming the record and field; strict, the read stops there and
// gives false, otherwise the field keeps its default and the read goes on.
[[nodiscard]] bool read_into(Object& obj, const Dictionary& data, bool strict);

}  // namespace house_rental_record
