#include "game/houses/rental/house_rental_record.h"

namespace house_rental_record {

Dictionary to_dict(const Object& obj) { return obj.saved_properties(); }

void read_into(Object& obj, const Dictionary& data) {
    for (const PropertyInfo* p : obj.get_property_list()) {
        if (!p->saved() || !p->setter || !data.has(p->name)) continue;
        const Variant v = data.get(p->name);
        if (p->type == Variant::STRING && v.is_string())
            p->setter(&obj, v);
        else if ((p->type == Variant::INT || p->type == Variant::FLOAT) && v.is_num())
            p->setter(&obj, p->type == Variant::INT ? Variant(v.to_int()) : Variant(v.to_float()));
    }
}

}  // namespace house_rental_record
