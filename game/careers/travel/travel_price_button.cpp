/*
 * A toggle button whose face is a row with a picture and a price, both created in the constructor.
 * register_ui and update_ui reach them by the paths "Row/price_icon" and "Row/price_label", so the
 * node names and these paths must change together.
 */
#include "game/careers/travel/travel_price_button.h"

#include "engine/render/texture.h"
#include "engine/ui/box_container.h"
#include "engine/ui/label.h"
#include "engine/ui/texture_rect.h"
#include "game/interface/game_theme.h"

REGISTER_CLASS(TravelPriceButton);

TravelPriceButton::TravelPriceButton() {
    set_toggle_mode(true);
    set_custom_minimum_size({200, 60});
    auto* row = new HBoxContainer();
    row->set_name("Row");
    row->set_anchors_and_offsets_preset(PRESET_FULL_RECT);
    row->set_offset(SIDE_LEFT, 12);
    // The row covers the whole button; it and its children ignore the mouse so that clicks reach
    // the button underneath.
    row->set_mouse_filter(MOUSE_FILTER_IGNORE);
    row->add_theme_constant_override("separation", 10);
    add_child(row);
    auto* icon = new TextureRect();
    icon->set_name("price_icon");
    icon->set_custom_minimum_size({40, 40});
    // The picture's own size is ignored, so a large one is scaled into the 40 x 40 box with its
    // proportions kept instead of stretching the button.
    icon->set_expand_mode(TextureRect::EXPAND_IGNORE_SIZE);
    icon->stretch_mode = TextureRect::STRETCH_KEEP_ASPECT_CENTERED;
    icon->set_v_size_flags(SIZE_SHRINK_CENTER);
    icon->set_mouse_filter(MOUSE_FILTER_IGNORE);
    row->add_child(icon);
    auto* label = new Label();
    label->set_name("price_label");
    label->set_theme_type_variation(GameTheme::ACCENT_TEXT);
    label->set_v_size_flags(SIZE_SHRINK_CENTER);
    label->set_mouse_filter(MOUSE_FILTER_IGNORE);
    row->add_child(label);
}

void TravelPriceButton::register_ui(const String& icon_path) {
    // An empty path or a picture that does not exist clears the icon, so no earlier picture stays
    // behind.
    if (auto* icon = get_node_as<TextureRect>(NodePath("Row/price_icon")))
        icon->set_texture(!icon_path.empty() && TextureCache::exists(icon_path) ? TextureCache::load(icon_path)
                                                                               : Ref<Texture>());
}

void TravelPriceButton::update_ui(int64_t price) {
    if (auto* label = get_node_as<Label>(NodePath("Row/price_label"))) label->set_text(format("%d", price));
}

void TravelPriceButton::bind_members(ClassBinder& b) {
    b.method("register_ui", &TravelPriceButton::register_ui);
    b.method("update_ui", &TravelPriceButton::update_ui);
}
