// The item categories and tabs of the inventory, shop and placement screens, read once at
// start-up from the category record or, without one, from its JSON seed. A global singleton.
#pragma once

#include "engine/core/global_singleton.h"
#include "engine/scene/coroutine.h"
#include "engine/scene/node.h"
#include "game/items/category_database.h"

class CategoryManager : public GlobalSingleton<CategoryManager, Node> {
    OBJ_CLASS(CategoryManager, Node)

public:
    static constexpr const char* DATABASE_PATH = "resource/data/inventory_categories";
    static constexpr const char* DEFAULT_JSON_PATH = "resource/data/default_json/inventory_categories.json";

    CategoryManager();

    bool is_loaded = false;
    Ref<CategoryDatabase> category_data;

    // Reads the record, else the JSON seed; then marks loaded and emits categories_loaded (also
    // when the seed failed, leaving an empty tree). The content folder is never written.
    void load_categories();
    // Returns when the categories are loaded, waiting for categories_loaded when they are not.
    Task ensure_loaded();

    std::vector<Ref<Category>> get_all_categories() const;
    Ref<Category> get_category(const String& category_id) const;
    std::vector<Ref<Tab>> get_tabs(const String& category_id) const;
    Ref<Tab> get_tab(const String& category_id, const String& sub_category_id) const;

    void _ready() override;
    static void bind_members(ClassBinder& b);
};
