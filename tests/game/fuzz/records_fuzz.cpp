// Content records: any JSON object applied to every record class. The stored properties it
// leaves, applied to a fresh record of the class, leave the same properties.
#include "engine/core/json.h"
#include "engine/core/object.h"
#include "engine/core/paths.h"
#include "engine/scene/resource_loader.h"

#include "fuzz_entries.h"

using fuzz::require;

namespace {

Ref<Resource> make(const String& cls) { return Ref<Resource>(dynamic_cast<Resource*>(ClassDB::instantiate(cls))); }

const std::vector<String>& record_classes() {
    static const std::vector<String> classes = [] {
        // Sub-record paths in the input reach no content.
        Paths::set_content_root("/nonexistent-lifesim-fuzz-content");
        std::vector<String> out;
        for (const String& name : ClassDB::get_class_list()) {
            if (!ClassDB::is_parent_class(name, "Resource")) continue;
            if (make(name).is_valid()) out.push_back(name);
        }
        return out;
    }();
    return classes;
}

}  // namespace

void records_fuzz_one(const uint8_t* data, size_t size) {
    const std::vector<String>& classes = record_classes();
    if (size < 1) return;
    // The first byte picks the class, the rest is the record.
    const String& cls = classes[data[0] % classes.size()];
    String error;
    const Variant parsed = JSON::parse(String(reinterpret_cast<const char*>(data) + 1, size - 1), &error);
    if (!parsed.is_dict()) return;
    Ref<Resource> first = make(cls);
    require(first.is_valid());
    ResourceLoader::apply_record(first.ptr(), parsed.as_dict(), "fuzz");
    const Dictionary once = first->settable_properties();
    Ref<Resource> second = make(cls);
    // Named under the class key, so that a property called "type" is set as well.
    Dictionary record = once.duplicate();
    record[ResourceLoader::CLASS_KEY] = cls;
    ResourceLoader::apply_record(second.ptr(), record, "fuzz");
    require(fuzz::same_value(Variant(second->settable_properties()), Variant(once)));
}
