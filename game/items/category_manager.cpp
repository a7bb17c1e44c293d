/*
 * Loads the category tree once the node is ready and passes queries on to the database it holds.
 * Loading tries the stored record first and the JSON seed second, then marks the manager loaded
 * and signals those waiting. The queries accept a missing database and return null or an empty
 * list, so they can be called before loading.
 */
#include "game/items/category_manager.h"

#include "engine/core/print.h"
#include "game/simulation/services/logger.h"
#include "game/simulation/utils/file_utils.h"

REGISTER_CLASS(CategoryManager);

namespace {

// Scripts receive a Variant array, so the typed list is repacked for the bound method.
Array to_array(const std::vector<Ref<Tab>>& tabs) {
    Array out;
    for (const Ref<Tab>& t : tabs) out.push_back(Variant(t.ptr()));
    return out;
}
}  // namespace

CategoryManager::CategoryManager() : GlobalSingleton(this) { set_name("CategoryManager"); }

void CategoryManager::_ready() { load_categories(); }

void CategoryManager::load_categories() {
    if (ResourceLoader::exists(DATABASE_PATH)) {
        category_data = ResourceLoader::load_as<CategoryDatabase>(DATABASE_PATH);
        if (category_data) Logger::info("[CategoryManager] 从本地加载分类数据库成功");
    }
    // Reached with null both when no record exists and when one exists but did not load, so the
    // seed covers both cases.
    if (!category_data) {
        Logger::info("[CategoryManager] 本地数据库不存在，从 JSON 初始化");
        category_data = Ref<CategoryDatabase>::make();
        category_data->version = "1.0";
        const Variant json = FileUtils::read_json(DEFAULT_JSON_PATH);
        if (!json.is_dict() || !json.as_dict().get("categories", Variant()).is_array()) {
            print_error(format("[CategoryManager] 无法读取默认 JSON: %s", DEFAULT_JSON_PATH));
        } else {
            // Entries that from_dict rejects come back null and are left out; the other categories
            // still load. They are appended directly, without set_categories, because they are
            // already Category records.
            for (const Variant& entry : json.as_dict().get("categories").as_array())
                if (Ref<Category> c = Category::from_dict(entry)) category_data->categories.push_back(Variant(c.ptr()));
            // Installed content is read-only at run time: the tree is rebuilt from the seed on
            // every start instead of being written back into the content folder.
            Logger::info("[CategoryManager] 已从 JSON 创建数据库");
        }
    }
    // Set before the signal, so a listener that calls ensure_loaded again returns at once instead
    // of waiting for a second emission.
    is_loaded = true;
    emit_signal("categories_loaded");
}

Task CategoryManager::ensure_loaded() {
    // The flag has to be tested first: the signal is emitted at the end of a load, and a caller
    // arriving later would wait for an emission that has already passed.
    if (is_loaded) co_return;
    co_await signal(this, "categories_loaded");
}

std::vector<Ref<Category>> CategoryManager::get_all_categories() const {
    return category_data ? category_data->get_all_categories() : std::vector<Ref<Category>>();
}

Ref<Category> CategoryManager::get_category(const String& category_id) const {
    return category_data ? category_data->get_category(category_id) : Ref<Category>();
}

std::vector<Ref<Tab>> CategoryManager::get_tabs(const String& category_id) const {
    return category_data ? category_data->get_tabs(category_id) : std::vector<Ref<Tab>>();
}

Ref<Tab> CategoryManager::get_tab(const String& category_id, const String& sub_category_id) const {
    return category_data ? category_data->get_tab(category_id, sub_category_id) : Ref<Tab>();
}

void CategoryManager::bind_members(ClassBinder& b) {
    b.signal("categories_loaded");
    b.property("is_loaded", &CategoryManager::is_loaded, PROPERTY_NONE);
    b.property("category_data", &CategoryManager::category_data, PROPERTY_NONE);
    b.method("get_category", &CategoryManager::get_category);
    b.method("get_tab", &CategoryManager::get_tab);
    b.method_v("get_tabs", [](Object* o, const Array& a) {
        return Variant(to_array(static_cast<CategoryManager*>(o)->get_tabs(a.get(0).to_string())));
    });
    b.method_v("get_all_categories", [](Object* o, const Array&) {
        Array out;
        for (const Ref<Category>& c : static_cast<CategoryManager*>(o)->get_all_categories())
            out.push_back(Variant(c.ptr()));
        return Variant(out);
    });
}
