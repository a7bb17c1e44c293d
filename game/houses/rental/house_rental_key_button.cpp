/*
 * Fills a key from a house info and turns a drag of it into data that an offer card accepts.
 * apply_house_info stores the house id and _get_drag_data later passes that same id on, so the
 * info has to be applied before a drag can name a house. make_key_button builds the widgets that
 * apply_house_info finds by their "%" names, and the registration at the end ties that builder to
 * the SCENE path.
 */
#include "game/houses/rental/house_rental_key_button.h"

#include "engine/scene/scene_registry.h"
#include "engine/ui/box_container.h"
#include "engine/ui/label.h"
#include "engine/ui/texture_rect.h"
#include "game/interface/game_theme.h"
#include "game/interface/widget_layout.h"
#include "game/items/item_manager.h"

REGISTER_CLASS(HouseRentalKeyButton);

using widget_layout::part;

void HouseRentalKeyButton::apply_house_info(const Dictionary& house_info) {
    _house_id = house_info.get("house_id", "").to_string();
    icon_path_ = house_info.get("icon_path", "").to_string();
    if (auto* name = get_node_as<Label>("%NameLabel")) name->set_text(house_info.get("display_name", "").to_string());
    // An info without a picture sets an empty texture, so a key that is filled again does not keep
    // its former picture.
    if (auto* icon = get_node_as<TextureRect>("%IconRect"))
        icon->set_texture(icon_path_.empty() ? Ref<Texture>() : TextureCache::load(icon_path_));
}

Variant HouseRentalKeyButton::_get_drag_data(Vector2) {
    auto* preview = new Control();
    preview->set_mouse_filter(MOUSE_FILTER_IGNORE);
    auto* picture = new TextureRect();
    picture->set_expand_mode(TextureRect::EXPAND_IGNORE_SIZE);
    picture->stretch_mode = TextureRect::STRETCH_KEEP_ASPECT_CENTERED;
    ItemManager* items = ItemManager::get();
    // The preview takes its picture from the item database, not from icon_path_. Without a
    // manager, a known item or an image the preview stays blank, but the drag still carries the
    // house id.
    Ref<Item> item = items ? items->get_item_ref(_house_id) : Ref<Item>();
    if (item.is_valid() && !item->image.empty()) picture->set_texture(TextureCache::load(item->image));
    // Half the size to the left and up, here -32 for a box of 64, puts the picture's centre on the
    // preview's origin instead of its corner.
    picture->set_position({-PREVIEW_SIZE / 2, -PREVIEW_SIZE / 2});
    picture->set_size({PREVIEW_SIZE, PREVIEW_SIZE});
    picture->set_mouse_filter(MOUSE_FILTER_IGNORE);
    preview->add_child(picture);
    set_drag_preview(preview);
    return Dictionary{{"house_id", _house_id}, {"origin", DRAG_ORIGIN}};
}

void HouseRentalKeyButton::bind_members(ClassBinder& b) {
    b.method("apply_house_info", &HouseRentalKeyButton::apply_house_info);
}

namespace {

Node* make_key_button() {
    auto* key = new HouseRentalKeyButton();
    key->set_name("HouseRentalKeyButton");
    key->set_theme_type_variation(GameTheme::CARD);
    key->set_default_cursor_shape(CURSOR_DRAG);
    auto* row = part(key, new HBoxContainer(), "Row", key);
    // The row and both its parts ignore the mouse, so a press on the picture or the name starts
    // the drag on the key itself.
    row->set_mouse_filter(Control::MOUSE_FILTER_IGNORE);
    row->add_theme_constant_override("separation", 8);
    auto* icon = part(row, new TextureRect(), "IconRect", key, true);
    icon->set_expand_mode(TextureRect::EXPAND_IGNORE_SIZE);
    icon->stretch_mode = TextureRect::STRETCH_KEEP_ASPECT_CENTERED;
    icon->set_custom_minimum_size({48, 48});
    icon->set_mouse_filter(Control::MOUSE_FILTER_IGNORE);
    auto* name = part(row, new Label(), "NameLabel", key, true);
    name->set_auto_translate(false);
    name->set_vertical_alignment(VERTICAL_ALIGNMENT_CENTER);
    name->set_h_size_flags(Control::SIZE_EXPAND_FILL);
    name->set_mouse_filter(Control::MOUSE_FILTER_IGNORE);
    return key;
}

}  // namespace

REGISTER_SCENE(HouseRentalKeyButton::SCENE, false, make_key_button);
