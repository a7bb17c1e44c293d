#include "game/houses/ui_map/ui_map.h"

#include "engine/scene/scene_registry.h"
#include "engine/ui/box_container.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "engine/ui/panel.h"
#include "game/houses/ui_map/shop_option.h"
#include "game/houses/ui_shop/ui_shop.h"
#include "game/interface/game_theme.h"
#include "game/interface/widget_layout.h"

REGISTER_CLASS(UIMap);

using widget_layout::part;

UIMap::UIMap() { set_name("ui_map"); }

void UIMap::_ready() {
    add_to_group(GROUP);
    if (Node* pins = get_node_or_null("Pins"))
        for (Node* child : pins->get_children())
            if (auto* pin = dynamic_cast<ShopOption*>(child)) {
                const int64_t type = pin->shop_type;
                pin->connect("pressed", Callable([this, type](const Array&) { _on_shop_option_pressed(type); }, this));
            }
    if (auto* close = get_node_as<BaseButton>("CloseButton")) close->connect("pressed", Callable(this, "_on_close_pressed"));
}

UIShop* UIMap::open_shop(int64_t shop_type) {
    auto* shop = dynamic_cast<UIShop*>(SceneRegistry::instantiate(UIShop::SCENE));
    if (!shop) return nullptr;
    add_child(shop);
    shop->init(shop_type);
    return shop;
}

void UIMap::_on_shop_option_pressed(int64_t shop_type) { open_shop(shop_type); }

void UIMap::_on_close_pressed() { hide(); }

void UIMap::bind_members(ClassBinder& b) {
    b.method("open_shop", &UIMap::open_shop);
    b.method("_on_shop_option_pressed", &UIMap::_on_shop_option_pressed);
    b.method("_on_close_pressed", &UIMap::_on_close_pressed);
}

namespace {

Node* make_ui_map() {
    auto* map = new UIMap();
    map->set_anchors_and_offsets_preset(Control::PRESET_FULL_RECT);
    map->set_mouse_filter(Control::MOUSE_FILTER_STOP);
    auto* ground = part(map, new Panel(), "Ground", map);
    ground->set_theme_type_variation(GameTheme::DIALOG);
    ground->set_anchors_and_offsets_preset(Control::PRESET_FULL_RECT);
    auto* title = part(map, new Label("MAP_TITLE"), "Title", map);
    title->set_theme_type_variation(GameTheme::TITLE);
    title->set_position({40, 24});
    auto* close = part(map, new Button("INVENTORY_CLOSE"), "CloseButton", map);
    close->set_position({1140, 20});
    auto* pins = part(map, new Control(), "Pins", map);
    pins->set_anchors_and_offsets_preset(Control::PRESET_FULL_RECT);
    pins->set_mouse_filter(Control::MOUSE_FILTER_IGNORE);
    const struct {
        const char* name;
        const char* text;
        ShopOption::ShopType type;
        Vector2 at;
    } rows[] = {
        {"Supermarket", "MAP_SHOP_SUPERMARKET", ShopOption::SUPERMARKET, {520, 300}},
        {"ClothShop", "MAP_SHOP_CLOTH", ShopOption::CLOTH, {220, 200}},
        {"Barber", "MAP_SHOP_BARBER", ShopOption::BARBER, {860, 180}},
        {"FurnitureShop", "MAP_SHOP_FURNITURE", ShopOption::FURNITURE, {260, 480}},
        {"PetShop", "MAP_SHOP_PET", ShopOption::PET, {880, 470}},
    };
    for (const auto& r : rows) {
        auto* pin = part(pins, new ShopOption(), r.name, map);
        pin->set_text(r.text);
        pin->shop_type = r.type;
        pin->set_position(r.at);
        pin->set_custom_minimum_size({170, 56});
    }
    map->hide();  // opened from the outdoor menu
    return map;
}

}  // namespace

REGISTER_SCENE(UIMap::SCENE, false, make_ui_map);
