#include "game/activities/scratch_card/scratch_card_shop.h"

#include "engine/render/texture.h"
#include "engine/scene/collision_shape_2d.h"
#include "engine/scene/scene_registry.h"
#include "engine/ui/label.h"
#include "engine/ui/texture_button.h"
#include "game/characters/hurt_box.h"
#include "game/interface/game_theme.h"
#include "game/interface/menu_manager.h"
#include "game/simulation/services/zoom_manager.h"
#include "game/simulation/world/in_room_area.h"

REGISTER_CLASS(ScratchCardShop);

BaseButton* ScratchCardShop::shop_button() const { return get_node_as<BaseButton>(NodePath("shop_button")); }

void ScratchCardShop::_ready() {
    if (auto* box = get_node_as<HurtBox>(NodePath("HurtBox"))) {
        box->connect("hurt", Callable(this, "_on_hurt"));
        box->connect("hurt_exit", Callable(this, "_on_hurt_exit"));
    }
    start_task(this, register_later());
}

// The panel and the zoom service are ready by the next frame.
Task ScratchCardShop::register_later() {
    co_await next_frame();
    if (MenuManager* menus = MenuManager::get()) menus->register_lucky_scratch_card_button(shop_button());
    if (ZoomManager* zoom = ZoomManager::get()) zoom->connect("show_room", Callable(this, "zoom_show"));
}

void ScratchCardShop::on_hurt(Object* area) {
    if (dynamic_cast<InRoomArea*>(area)) is_in_room = true;
}

void ScratchCardShop::on_hurt_exit(Object* area) {
    if (dynamic_cast<InRoomArea*>(area)) is_in_room = false;
}

void ScratchCardShop::zoom_show(bool v) { set_visible(!is_in_room || v); }

void ScratchCardShop::bind_members(ClassBinder& b) {
    b.property("is_in_room", &ScratchCardShop::is_in_room, PROPERTY_NONE);
    b.method("zoom_show", &ScratchCardShop::zoom_show);
    b.method("_on_hurt", &ScratchCardShop::on_hurt);
    b.method("_on_hurt_exit", &ScratchCardShop::on_hurt_exit);
}

namespace {

Node* build_shop() {
    auto* shop = new ScratchCardShop();
    shop->set_name("ScratchCardShop");
    // The booth stands on the marker: its foot at the marker's point.
    auto* button = shop->create_child<TextureButton>("shop_button");
    button->set_texture_normal(TextureCache::load("resource/lucky_scratch_card/scratch_card_shop"));
    button->ignore_texture_size = true;
    button->stretch_mode = TextureButton::STRETCH_KEEP_ASPECT_CENTERED;
    button->set_size({112, 112});
    button->set_position({-56, -112});
    button->set_tooltip_text("SCRATCH_CARD_SHOP_NAME");
    button->set_default_cursor_shape(CURSOR_POINTING_HAND);
    auto* sign = button->create_child<Label>("Sign");
    sign->set_text("SCRATCH_CARD_SHOP_NAME");
    sign->set_theme_type_variation(GameTheme::ACCENT_TEXT);
    sign->set_horizontal_alignment(HORIZONTAL_ALIGNMENT_CENTER);
    sign->set_mouse_filter(Control::MOUSE_FILTER_IGNORE);
    sign->set_position({-24, -30});
    sign->set_size({160, 28});
    auto* box = shop->create_child<HurtBox>("HurtBox");
    box->add_child(new CollisionShape2D(Ref<Shape2D>(new RectangleShape2D({40, 20}))));
    box->set_position({0, -10});
    return shop;
}

}  // namespace

REGISTER_SCENE(ScratchCardShop::SCENE, false, [] { return build_shop(); });
