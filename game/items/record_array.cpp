/*
 * Turns a mixed list into loaded records, keeping their order; the result is shorter than the
 * input when entries are dropped.
 */
#include "game/items/record_array.h"

Array record_array(const Variant& value, const String& origin) {
    Array out;
    for (const Variant& entry : value.as_array()) {
        if (entry.as_object()) {
            out.push_back(entry);
            continue;
        }
        if (Ref<Resource> r = ResourceLoader::record_from_value(entry, origin)) out.push_back(Variant(r.ptr()));
    }
    return out;
}
