/*
 * Builds the booth in code and ties it to the rest of the game. _ready wires the hurt box, which
 * keeps is_in_room up to date, and one frame later the button goes to MenuManager and the booth
 * starts listening to the zoom service. A change of the flag alone shows or hides nothing:
 * visibility is worked out in zoom_show, when show_room arrives. The methods find their nodes by
 * path, so the names given in build_shop have to match.
 */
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
#include "game/simulation/world/scenery.h"

REGISTER_CLASS(ScratchCardShop);

BaseButton* ScratchCardShop::shop_button() const { return get_node_as<BaseButton>(NodePath("shop_button")); }

void ScratchCardShop::_ready() {
    if (auto* box = get_node_as<HurtBox>(NodePath("HurtBox"))) {
        // These are the names bound in bind_members, not the C++ method names; both places have to
        // change together.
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
    // Other areas that touch the box leave the flag as it was.
    if (dynamic_cast<InRoomArea*>(area)) is_in_room = true;
}

void ScratchCardShop::on_hurt_exit(Object* area) {
    if (dynamic_cast<InRoomArea*>(area)) is_in_room = false;
}

// Inside a room the booth follows v: false hides it, true shows it. Outside a room it is visible
// for either value.
void ScratchCardShop::zoom_show(bool v) { set_visible(!is_in_room || v); }

void ScratchCardShop::bind_members(ClassBinder& b) {
    b.property("is_in_room", &ScratchCardShop::is_in_room, PROPERTY_NONE);
    b.method("zoom_show", &ScratchCardShop::zoom_show);
    b.method("_on_hurt", &ScratchCardShop::on_hurt);
    b.method("_on_hurt_exit", &ScratchCardShop::on_hurt_exit);
}

namespace {

// A small stall: striped awning on two posts over a counter, its foot at the origin.
void draw_stall(Scenery& s) {
    // The posts end at y -50, below the counter's upper edge at -62, so the counter overlaps their
    // feet and no gap shows.
    s.rect(Rect2(-70, -170, 8, 120), hex("#8a5a3b")).rect(Rect2(62, -170, 8, 120), hex("#8a5a3b"));
    s.framed(Rect2(-80, -62, 160, 62), hex("#fff7ea"), hex("#c9ad87"), 3);
    s.rect(Rect2(-80, -70, 160, 10), hex("#b08968"));
    for (int i = 0; i < 8; ++i)
        s.rect(Rect2(-88 + i * 22, -196, 22, 34), hex(i % 2 ? "#fff7ea" : "#e07a5f"));
    // Each scallop sits under its stripe: the first stripe runs from x -88 to -66, its middle is
    // -77, and its lower edge is -196 + 34 = -162. Using the same i % 2 keeps the colours in step.
    for (int i = 0; i < 8; ++i) s.circle({-77.0 + i * 22, -162}, 11, hex(i % 2 ? "#fff7ea" : "#e07a5f"));
}

Node* build_shop() {
    auto* shop = new ScratchCardShop();
    shop->set_name("ScratchCardShop");
    draw_stall(*shop->create_child<Scenery>("Stall"));
    // The whole stall takes the press; the ticket stands on the counter.
    auto* button = shop->create_child<TextureButton>("shop_button");
    button->set_texture_normal(TextureCache::load("resource/lucky_scratch_card/scratch_card_shop"));
    button->stretch_mode = TextureButton::STRETCH_KEEP_CENTERED;
    button->set_size({176, 200});
    // Covers x -88 to 88 and y -200 to 0, which is the awning's full width and the stall down to
    // its foot.
    button->set_position({-88, -200});
    button->set_tooltip_text("SCRATCH_CARD_SHOP_NAME");
    button->set_default_cursor_shape(CURSOR_POINTING_HAND);
    auto* sign = button->create_child<Label>("Sign");
    sign->set_text("SCRATCH_CARD_SHOP_NAME");
    sign->set_theme_type_variation(GameTheme::TITLE);
    sign->set_horizontal_alignment(HORIZONTAL_ALIGNMENT_CENTER);
    // The sign hangs above the button's own rectangle, so it must not catch the mouse there.
    sign->set_mouse_filter(Control::MOUSE_FILTER_IGNORE);
    sign->set_position({0, -44});
    sign->set_size({176, 40});
    auto* box = shop->create_child<HurtBox>("HurtBox");
    box->add_child(new CollisionShape2D(Ref<Shape2D>(new RectangleShape2D({40, 20}))));
    // The box spans y -20 to 0, so the foot of the stall decides whether it is in a room, not the
    // tall awning.
    box->set_position({0, -10});
    return shop;
}

}  // namespace

REGISTER_SCENE(ScratchCardShop::SCENE, false, [] { return build_shop(); });
