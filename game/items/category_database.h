// The category tree of the inventory, shop and placement screens: categories in display order,
// each with its tabs, indexed by id on first look-up.
#pragma once

#include <unordered_map>
#include <vector>

#include "game/items/category.h"

class CategoryDatabase : public Resource {
    OBJ_CLASS(CategoryDatabase, Resource)

public:
    String version = "1.0";
    // Category records, in display order.
    Array categories;
    const Array& get_categories() const { return categories; }
    // Entries become Category records (paths or inline records).
    void set_categories(const Array& list);

    std::vector<Ref<Category>> get_all_categories() const;
    // Builds the index first when it is not built; null for an unknown id.
    Ref<Category> get_category(const String& category_id);
    // The category's tabs in stored order; empty for an unknown category.
    std::vector<Ref<Tab>> get_tabs(const String& category_id);
    Ref<Tab> get_tab(const String& category_id, const String& sub_category_id);

    static void bind_members(ClassBinder& b);

private:
    void build_index();

    std::unordered_map<String, Ref<Category>> index_;
    bool index_built_ = false;
};
