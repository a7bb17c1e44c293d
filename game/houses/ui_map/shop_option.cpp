/*
 * Finds a pin's text and picture by shop type in one table and passes the type on when the pin's
 * button is pressed. The type must be set before _ready runs, which reads it once for the label
 * and the icon; the press handler reads it afresh.
 */
#include "game/houses/ui_map/shop_option.h"

#include "engine/render/texture.h"
#include "engine/scene/scene_registry.h"
#include "engine/ui/label.h"
#include "engine/ui/button.h"
#include "engine/ui/texture_rect.h"
#include "game/interface/game_theme.h"
#include "game/interface/widget_layout.h"

REGISTER_CLASS(ShopOption);

using widget_layout::part;

namespace {

struct ShopRow {
    ShopOption::ShopType type;
    const char* description;
    const char* icon;
};
const ShopRow SHOP_ROWS[] = {
    {ShopOption::CLOTH, "SHOP_TYPE_CLOTH", "cloth"},
    {ShopOption::BARBER, "SHOP_TYPE_BARBER", "barber"},
    {ShopOption::FURNITURE, "SHOP_TYPE_FURNITURE", "furniture"},
    {ShopOption::PET, "SHOP_TYPE_PET", "pet"},
    {ShopOption::SUPERMARKET, "SHOP_TYPE_SUPERMARKET", "supermarket"},
};

// A type outside the table falls to index 4, the supermarket, so that row must keep its place when
// rows are added. Type 1 gives "SHOP_TYPE_BARBER" and "scene/ui_map/shop_icon/barber"; type 9
// gives the supermarket's pair.
const ShopRow& row_of(int64_t type) {
    for (const ShopRow& r : SHOP_ROWS)
        if (r.type == type) return r;
    return SHOP_ROWS[4];
}

}  // namespace

String ShopOption::description_of(int64_t type) { return row_of(type).description; }
String ShopOption::icon_of(int64_t type) { return String(ICON_DIR) + row_of(type).icon; }

void ShopOption::_ready() {
    if (auto* description = get_node_as<Label>("Description")) description->set_text(description_of(shop_type));
    if (auto* icon = get_node_as<TextureRect>("OptionButton/OptionIcon")) {
        const String path = icon_of(shop_type);
        // Without a picture the pin keeps its label and still reacts to presses.
        icon->set_texture(TextureCache::exists(path) ? TextureCache::load(path) : Ref<Texture>());
    }
    if (auto* button = get_node_as<BaseButton>("OptionButton"))
        button->connect("pressed", Callable([this](const Array&) { emit(OPTION_SELECTED, shop_type); }, this));
}

void ShopOption::bind_members(ClassBinder& b) {
    b.property("shop_type", &ShopOption::shop_type, PROPERTY_NONE);
    b.signal(OPTION_SELECTED);
}

namespace {

Node* make_shop_option() {
    auto* pin = new ShopOption();
    pin->set_name("ShopOption");
    pin->set_size({120, 112});
    // The pin's own area, its label and its icon let the mouse through, so the round button alone
    // takes presses and the margins around it do not block the map.
    pin->set_mouse_filter(Control::MOUSE_FILTER_IGNORE);
    auto* button = part(pin, new Button(), "OptionButton", pin);
    button->set_position({24, 0});
    button->set_size({72, 72});
    button->set_theme_type_variation(GameTheme::ROUND_BUTTON);
    button->set_default_cursor_shape(CURSOR_POINTING_HAND);
    auto* icon = part(button, new TextureRect(), "OptionIcon", pin);
    icon->set_anchors_and_offsets_preset(Control::PRESET_FULL_RECT);
    icon->set_expand_mode(TextureRect::EXPAND_IGNORE_SIZE);
    icon->stretch_mode = TextureRect::STRETCH_KEEP_ASPECT_CENTERED;
    icon->set_mouse_filter(Control::MOUSE_FILTER_IGNORE);
    auto* description = part(pin, new Label(), "Description", pin);
    description->set_theme_type_variation(GameTheme::ACCENT_TEXT);
    description->set_position({0, 76});
    description->set_size({120, 32});
    description->set_horizontal_alignment(HORIZONTAL_ALIGNMENT_CENTER);
    description->set_mouse_filter(Control::MOUSE_FILTER_IGNORE);
    return pin;
}

}  // namespace

REGISTER_SCENE(ShopOption::SCENE, false, make_shop_option);
