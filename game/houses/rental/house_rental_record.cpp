/*
 * Turns an object's saved properties into a dictionary and back by walking the object's own
 * property list, so the property declarations alone decide the keys, types and ranges. Values go
 * in through each property's setter one at a time, so a strict read that stops early leaves the
 * fields before the bad one already changed.
 */
#include "game/houses/rental/house_rental_record.h"

#include <algorithm>

#include "game/simulation/saving/saved_number.h"
#include "game/simulation/services/logger.h"

namespace house_rental_record {

Dictionary to_dict(const Object& obj) { return obj.saved_properties(); }

bool read_into(Object& obj, const Dictionary& data, bool strict) {
    const String where = String(obj.get_class()) + " " + data.get("offer_id", "").to_string();
    for (const PropertyInfo* p : obj.get_property_list()) {
        // Driven by the object, not the data: keys in the record that match no saved property are
        // never looked at.
        if (!p->saved() || !p->setter || !data.has(p->name)) continue;
        const Variant v = data.get(p->name);
        if (p->type == Variant::STRING) {
            if (!v.is_string()) {
                Logger::warn("[SavingManager] 存档记录 %s 的 %s 应为 String，存档中为 %s (%s)", where, p->name,
                             Variant::type_name(v.get_type()), v.stringify());
                if (strict) return false;
                continue;
            }
            p->setter(&obj, v);
        } else if (p->type == Variant::INT) {
            int64_t whole = 0;
            // The declared range is narrowed to MAX_AMOUNT on both sides before the cast, because
            // converting a double outside the int64_t range is undefined behaviour.
            const int64_t lo = p->min_value <= -SavedNumber::MAX_AMOUNT ? -int64_t(SavedNumber::MAX_AMOUNT)
                                                                         : int64_t(p->min_value);
            const int64_t hi = p->max_value >= SavedNumber::MAX_AMOUNT ? int64_t(SavedNumber::MAX_AMOUNT)
                                                                        : int64_t(p->max_value);
            if (!SavedNumber::read_whole(v, lo, hi, whole, where, p->name)) {
                if (strict) return false;
                continue;
            }
            p->setter(&obj, whole);
        } else if (p->type == Variant::FLOAT) {
            double real = 0.0;
            const double lo = std::max(p->min_value, -SavedNumber::MAX_AMOUNT);
            const double hi = std::min(p->max_value, SavedNumber::MAX_AMOUNT);
            if (!SavedNumber::read(v, lo, hi, real, where, p->name)) {
                if (strict) return false;
                continue;
            }
            p->setter(&obj, real);
        }
    }
    return true;
}

}  // namespace house_rental_record
