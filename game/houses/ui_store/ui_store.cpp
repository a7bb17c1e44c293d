#include "game/houses/ui_store/ui_store.h"

#include "engine/scene/coroutine.h"
#include "engine/scene/scene_registry.h"
#include "engine/ui/box_container.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "game/interface/game_theme.h"
#include "game/interface/menu_manager.h"

REGISTER_CLASS(UIStore);

namespace {
// Store type -> title key; other types show no title.
String title_key(const String& store_type) {
    static const std::pair<const char*, const char*> TITLES[] = {{"furniture", "STORE_TYPE_FURNITURE_TITLE"},
                                                                 {"grocery", "STORE_TYPE_GROCERY_TITLE"},
                                                                 {"clothing", "STORE_TYPE_CLOTHING_TITLE"},
                                                                 {"food", "STORE_TYPE_FOOD_TITLE"},
                                                                 {"jewelry", "STORE_TYPE_JEWELRY_TITLE"}};
    for (const auto& [type, key] : TITLES)
        if (store_type == type) return key;
    return "";
}
}  // namespace

UIStore::UIStore() {
    set_name("UIStore");
    set_theme_type_variation(GameTheme::DIALOG);
    auto* column = new VBoxContainer();
    column->set_name("Column");
    add_child(column);
    auto* title = new Label();
    title->set_name("Title");
    title->set_theme_type_variation(GameTheme::TITLE);
    column->add_child(title);
    auto* close = new Button("STORE_CLOSE");
    close->set_name("CloseButton");
    close->connect("pressed", Callable(this, "_on_close_pressed"));
    column->add_child(close);
}

void UIStore::_ready() {
    _load_items();
    start_task(this, register_later());
}

Task UIStore::register_later() {
    co_await next_frame();
    if (!is_independent_instance)
        if (MenuManager* menus = MenuManager::get()) menus->ui_store = WeakRef<Node>(this);
}

void UIStore::_load_items() {
    if (auto* title = get_node_as<Label>("Column/Title")) title->set_text(title_key(store_type));
}

void UIStore::reclaim_shelf_items_to_inventory() { shelf_reclaimed_ = true; }

Dictionary UIStore::get_save_data() const {
    return Dictionary{{"self", is_inside_tree() ? get_path().str() : String()},
                      {"store_type", store_type},
                      {"business_status", business_status},
                      {"items_on_shelf", Array()}};
}

void UIStore::load_save_data(const Dictionary& data) {
    store_type = data.get("store_type", DEFAULT_STORE_TYPE).to_string();
    business_status = data.get("business_status", true).to_bool();
    _load_items();
}

void UIStore::_on_close_pressed() { hide(); }

void UIStore::bind_members(ClassBinder& b) {
    b.property("store_type", &UIStore::store_type);
    b.property("business_status", &UIStore::business_status);
    b.property("is_independent_instance", &UIStore::is_independent_instance, PROPERTY_NONE);
    b.method("_load_items", &UIStore::_load_items);
    b.method("reclaim_shelf_items_to_inventory", &UIStore::reclaim_shelf_items_to_inventory);
    b.method("get_save_data", &UIStore::get_save_data);
    b.method("load_save_data", &UIStore::load_save_data);
    b.method("_on_close_pressed", &UIStore::_on_close_pressed);
}

namespace {
const bool registered [[maybe_unused]] = [] {
    SceneRegistry::register_scene(UIStore::SCENE, [] { return static_cast<Node*>(new UIStore()); });
    return true;
}();
}  // namespace
