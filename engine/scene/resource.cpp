/*
 * Copies a record by creating an object of the same registered class and passing its properties
 * through their getters and setters.
 */
#include "engine/scene/resource.h"

namespace {

Variant copy_value(const Variant& v, bool deep) {
    if (!deep) return v;
    if (v.is_array()) return v.as_array().duplicate(true);
    if (v.is_dict()) return v.as_dict().duplicate(true);
    if (auto* r = variant_as<Resource>(v)) return Variant(r->duplicate(true).ptr());
    return v;
}

}  // namespace

Ref<Resource> Resource::duplicate(bool deep) const {
    Ref<Resource> copy(dynamic_cast<Resource*>(ClassDB::instantiate(get_class())));
    if (!copy) return Ref<Resource>();
    for (const PropertyInfo* p : get_property_list()) {
        // With its path left empty, a copy held by another record is written out in full by
        // ResourceLoader instead of as a path to the original.
        if (!p->setter || !p->getter || p->name == "resource_path") continue;
        p->setter(copy.ptr(), copy_value(p->getter(this), deep));
    }
    return copy;
}

void Resource::bind_members(ClassBinder& b) {
    b.property("resource_path", &Resource::get_path, &Resource::set_path, PROPERTY_NONE).signal("changed");
}

REGISTER_CLASS(Resource);
