#include "game/houses/radial_menu_button.h"

#include "engine/scene/scene_registry.h"
#include "game/simulation/game_system.h"
#include "game/simulation/services/logger.h"

REGISTER_CLASS(RadialMenuButton);

RadialMenuButton::RadialMenuButton() {
    set_name("RadialMenuButton");
    set_flat(true);
    set_mouse_filter(MOUSE_FILTER_PASS);
}

void RadialMenuButton::_ready() { connect("pressed", Callable(this, "_on_pressed")); }

void RadialMenuButton::show_for_entity(Node* entity) {
    cur_entity_ = WeakRef<Node>(entity);
    num = 0;
}

void RadialMenuButton::_on_pressed() {
    GameSystem* gs = GameSystem::get();
    Node* decor = gs ? gs->decorate_manager.get() : nullptr;
    if (decor && decor->get("is_decor_mode").to_bool()) {
        Logger::info("处于装饰模式，无法使用家具菜单");
        return;
    }
    if (active) hide_menu();
    else show_menu();
}

void RadialMenuButton::show_menu() {
    if (num == 0) return;
    active = true;
    emit("menu_toggled", true);
}

void RadialMenuButton::hide_menu() {
    if (!active) return;
    active = false;
    emit("menu_toggled", false);
}

void RadialMenuButton::bind_members(ClassBinder& b) {
    b.property("radius", &RadialMenuButton::radius);
    b.property("speed", &RadialMenuButton::speed);
    b.property("active", &RadialMenuButton::active, PROPERTY_NONE);
    b.property("num", &RadialMenuButton::num, PROPERTY_NONE);
    b.method("show_for_entity", &RadialMenuButton::show_for_entity);
    b.method("show_menu", &RadialMenuButton::show_menu);
    b.method("hide_menu", &RadialMenuButton::hide_menu);
    b.method("_on_pressed", &RadialMenuButton::_on_pressed);
    b.signal("menu_toggled");
}

namespace {
const bool registered [[maybe_unused]] = [] {
    SceneRegistry::register_scene(RadialMenuButton::SCENE, [] { return static_cast<Node*>(new RadialMenuButton()); });
    return true;
}();
}  // namespace
