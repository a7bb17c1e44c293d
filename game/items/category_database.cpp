/*
 * Holds the category list and answers look-ups by category id through a map built on first use.
 * Tab look-ups go through get_category first, then let the category search its own tabs. The list
 * has to be filled before the first successful build, because the map is not rebuilt after that.
 */
#include "game/items/category_database.h"

#include "game/items/record_array.h"
#include "game/simulation/services/logger.h"

REGISTER_CLASS(CategoryDatabase);

std::vector<Ref<Category>> CategoryDatabase::get_all_categories() const {
    std::vector<Ref<Category>> out;
    for (const Variant& v : categories)
        if (Ref<Category> c = Ref<Category>(v)) out.push_back(c);
    return out;
}

void CategoryDatabase::build_index() {
    index_.clear();
    // A later category with the same id replaces the earlier one in the map.
    for (const Ref<Category>& c : get_all_categories()) index_[c->id] = c;
    // An empty map does not count as built, so a look-up made before the categories arrive does
    // not block a later build.
    if (!index_.empty()) {
        index_built_ = true;
        Logger::info("构造缓存成功");
    }
}

Ref<Category> CategoryDatabase::get_category(const String& category_id) {
    if (!index_built_) build_index();
    auto it = index_.find(category_id);
    return it == index_.end() ? Ref<Category>() : it->second;
}

std::vector<Ref<Tab>> CategoryDatabase::get_tabs(const String& category_id) {
    Ref<Category> c = get_category(category_id);
    return c ? c->get_tabs() : std::vector<Ref<Tab>>();
}

Ref<Tab> CategoryDatabase::get_tab(const String& category_id, const String& sub_category_id) {
    Ref<Category> c = get_category(category_id);
    return c ? c->get_tab(sub_category_id) : Ref<Tab>();
}

void CategoryDatabase::set_categories(const Array& list) { categories = record_array(list, get_path()); }

void CategoryDatabase::bind_members(ClassBinder& b) {
    b.property("version", &CategoryDatabase::version);
    b.property("categories", &CategoryDatabase::get_categories, &CategoryDatabase::set_categories);
}
