#include "game/interface/menu_manager.h"

#include "engine/scene/scene_registry.h"
#include "game/interface/onetime_confirm_panel.h"
#include "game/simulation/services/logger.h"

namespace {
MenuManager* g_menu = nullptr;
}

MenuManager::MenuManager() {
    set_name("MenuManager");
    if (!g_menu) g_menu = this;
}

MenuManager::~MenuManager() {
    if (g_menu == this) g_menu = nullptr;
}

MenuManager* MenuManager::get() { return g_menu; }

void MenuManager::open_box(const char* scene, bool reward, const String& text, Object* target,
                           const String& confirm, const String& deny, const Dictionary& data) {
    Node* parent = onetime_confirm_panel_parent.get();
    if (!parent) {
        Logger::warn(format("[MenuManager] no parent for message boxes; dropped: %s", text));
        return;
    }
    Node* box = SceneRegistry::exists(scene) ? SceneRegistry::instantiate(scene) : nullptr;
    if (!box) {
        auto* panel = new OnetimeConfirmPanel();
        panel->is_reward_panel = reward;
        box = panel;
    }
    parent->add_child(box);
    box->call("show_confirm", Array{text, Variant(target), confirm, deny, data});
}

void MenuManager::show_onetime_confirm_panel(const String& confirm_text, Object* target_object,
                                             const String& confirm_action, const String& deny_action,
                                             const Dictionary& custom_data) {
    open_box(CONFIRM_PANEL_SCENE, false, confirm_text, target_object, confirm_action, deny_action,
             custom_data);
}

void MenuManager::show_onetime_reward_confirm_panel(const String& confirm_text, Object* target_object,
                                                    const String& confirm_action,
                                                    const String& deny_action,
                                                    const Dictionary& custom_data) {
    open_box(REWARD_PANEL_SCENE, true, confirm_text, target_object, confirm_action, deny_action,
             custom_data);
}

void MenuManager::update_job_ui() {
    Node* panel = job_choice_panel.get();
    if (panel && panel->has_method("update_job_ui")) panel->call("update_job_ui");
}

void MenuManager::bind_members(ClassBinder& b) {
    auto weak = [&b](const char* name, WeakRef<Node> MenuManager::*field) {
        b.property_fn(
            name, Variant::OBJECT,
            [field](const Object* o) { return Variant(static_cast<const Object*>((static_cast<const MenuManager*>(o)->*field).get())); },
            [field](Object* o, const Variant& v) { static_cast<MenuManager*>(o)->*field = WeakRef<Node>(variant_as<Node>(v)); });
    };
    weak("onetime_confirm_panel_parent", &MenuManager::onetime_confirm_panel_parent);
    weak("change_skin_panel", &MenuManager::change_skin_panel);
    weak("make_new_friends_panel", &MenuManager::make_new_friends_panel);
    weak("job_choice_panel", &MenuManager::job_choice_panel);
    b.method("show_onetime_confirm_panel", &MenuManager::show_onetime_confirm_panel);
    b.method("show_onetime_reward_confirm_panel", &MenuManager::show_onetime_reward_confirm_panel);
    b.method("update_job_ui", &MenuManager::update_job_ui);
}

REGISTER_CLASS(MenuManager);
