// An item category with its ordered tabs: the items whose category_id equals its id.
#pragma once

#include <vector>

#include "game/items/tab.h"

class Category : public Resource {
    OBJ_CLASS(Category, Resource)

public:
    String id;
    String display_name;
    String description;
    // Tab records, in display order.
    Array tabs;
    const Array& get_tabs_list() const { return tabs; }
    // Entries become Tab records (paths or inline records).
    void set_tabs(const Array& list);

    std::vector<Ref<Tab>> get_tabs() const;
    // The tab of that id, or null.
    Ref<Tab> get_tab(const String& tab_id) const;
    // A category from {"id", "display_name", "tabs": [{"id", "display_name"}, ...]}; null with
    // the error line "Invalid dictionary provided to from_dict" for anything else.
    static Ref<Category> from_dict(const Variant& data);
    // "Category[id: name] with N tab".
    String to_string() const;

    static void bind_members(ClassBinder& b);
};
