/*
 * Turns stored entries into typed category records and finds their tabs by id. The raw list is
 * filled either through the property setter, which converts the entries, or by from_dict, which
 * parses each tab itself. Look-ups filter that list anew on each call, so no index has to be kept
 * in step with it.
 */
#include "game/items/category.h"

#include "game/items/record_array.h"
#include "game/simulation/services/logger.h"

REGISTER_CLASS(Category);

std::vector<Ref<Tab>> Category::get_tabs() const {
    std::vector<Ref<Tab>> out;
    for (const Variant& v : tabs)
        if (Ref<Tab> t = Ref<Tab>(v)) out.push_back(t);
    return out;
}

Ref<Tab> Category::get_tab(const String& tab_id) const {
    // With two tabs of one id the first in display order wins.
    for (const Ref<Tab>& t : get_tabs())
        if (t->id == tab_id) return t;
    return Ref<Tab>();
}

Ref<Category> Category::from_dict(const Variant& data) {
    if (!data.is_dict()) {
        Logger::error("Invalid dictionary provided to from_dict");
        return Ref<Category>();
    }
    const Dictionary d = data.as_dict();
    Ref<Category> c = Ref<Category>::make();
    c->id = d.get("id", String()).to_string();
    c->display_name = d.get("display_name", String()).to_string();
    const Array tabs = d.get("tabs", Array()).as_array();
    for (const Variant& t : tabs) {
        if (!t.is_dict()) {
            Logger::error("Invalid dictionary provided to from_dict");
            // Only the broken entry is dropped: of three tabs with a string in the middle, the
            // first and third remain.
            continue;
        }
        c->tabs.push_back(Variant(Tab::from_dict(t.as_dict()).ptr()));
    }
    return c;
}

String Category::to_string() const {
    return format("Category[%s: %s] with %d tab", id, display_name, int64_t(tabs.size()));
}

void Category::set_tabs(const Array& list) { tabs = record_array(list, get_path()); }

void Category::bind_members(ClassBinder& b) {
    b.property("id", &Category::id);
    b.property("display_name", &Category::display_name);
    b.property("description", &Category::description);
    b.property("tabs", &Category::get_tabs_list, &Category::set_tabs);
    b.method("to_string", &Category::to_string);
}
