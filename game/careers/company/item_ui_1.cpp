/*
 * Turns an inventory slot into a small draggable tile. register_ui stores the slot and fills the
 * icon, the name and, on request, the state label. The text from house_state serves twice: as that
 * label, and in _get_drag_data as a lock, since a state text stops the drag. The scene builder at
 * the end gives the child widgets the names that register_ui looks up.
 */
#include "game/careers/company/item_ui_1.h"

#include "engine/scene/scene_registry.h"
#include "engine/ui/box_container.h"
#include "engine/ui/label.h"
#include "engine/ui/texture_rect.h"
#include "game/careers/company_data.h"
#include "game/houses/house_manager.h"
#include "game/houses/rental/house_rental_controller.h"
#include "game/interface/game_theme.h"
#include "game/interface/widget_layout.h"
#include "game/items/item_manager.h"

REGISTER_CLASS(ItemUI1);

using widget_layout::part;
using widget_layout::unique;

String ItemUI1::house_state(const Ref<ItemSlot>& slot) {
    if (slot.is_null()) return "";
    // The order decides which text wins: company use hides a rental, and a rental hides the
    // current house.
    if (slot->custom_properties.get(CompanyData::IS_UFRC, false).to_bool()) return "COMPANY_USE_MESSAGE";
    if (slot->custom_properties.get(HouseRentalController::IS_RENTAL, false).to_bool()) return "RENTED_MESSAGE";
    HouseManager* houses = HouseManager::get();
    // The check for an empty item_id keeps such a slot from matching an empty current house id.
    if (houses && !slot->item_id.empty() && houses->get_current_house_id() == slot->item_id) return "ITEM_POP_APPLIED";
    return "";
}

void ItemUI1::register_ui(const Ref<ItemSlot>& slot, bool show_state) {
    cache_item_data = slot;
    ItemManager* items = ItemManager::get();
    // A null slot or a missing manager leaves the item null; icon and name are then cleared, not
    // kept from the last slot.
    Ref<Item> item = items && slot.is_valid() ? items->get_item_ref(slot->item_id) : Ref<Item>();
    if (auto* icon = unique<TextureRect>(this, "item_icon"))
        icon->set_texture(item.is_valid() && item->icon.is_valid() ? item->icon->load_texture() : Ref<Texture>());
    if (auto* name = unique<Label>(this, "item_label")) name->set_text(item.is_valid() ? item->display_name_key() : "");
    if (auto* state = unique<Label>(this, "item_state_label")) {
        state->set_visible(show_state);
        state->set_text(show_state ? house_state(slot) : String());
    }
}

Variant ItemUI1::_get_drag_data(Vector2) {
    // The state is worked out afresh, so the lock also holds for a tile registered without
    // show_state.
    if (cache_item_data.is_null() || !house_state(cache_item_data).empty()) return Variant();
    Node* copy = SceneRegistry::instantiate(SCENE);
    if (auto* preview = object_cast<ItemUI1>(copy)) {
        // The preview is a second tile filled from the same slot; it ignores the mouse so that it
        // does not cover the drop target under the pointer.
        preview->register_ui(cache_item_data);
        preview->set_modulate(Color(1, 1, 1, 0.5));
        preview->set_mouse_filter(MOUSE_FILTER_IGNORE);
        set_drag_preview(preview);
    }
    return Variant(static_cast<Object*>(cache_item_data.ptr()));
}

void ItemUI1::bind_members(ClassBinder& b) {
    b.method_v("register_ui", [](Object* o, const Array& a) {
        static_cast<ItemUI1*>(o)->register_ui(Ref<ItemSlot>(variant_as<ItemSlot>(a.get(0))),
                                              a.size() > 1 && a.get(1).to_bool());
        return Variant();
    });
}

REGISTER_SCENE(ItemUI1::SCENE, false, [] {
    auto* tile = new ItemUI1();
    tile->set_name("item_ui_1");
    tile->set_theme_type_variation(GameTheme::CARD);
    tile->set_default_cursor_shape(CURSOR_DRAG);
    auto* row = part(tile, new HBoxContainer(), "Row", tile);
    // The children ignore the mouse so that a press reaches the tile, which answers the drag.
    row->set_mouse_filter(Control::MOUSE_FILTER_IGNORE);
    row->add_theme_constant_override("separation", 8);
    auto* icon = part(row, new TextureRect(), "item_icon", tile, true);
    icon->set_expand_mode(TextureRect::EXPAND_IGNORE_SIZE);
    icon->stretch_mode = TextureRect::STRETCH_KEEP_ASPECT_CENTERED;
    icon->set_custom_minimum_size({48, 48});
    icon->set_mouse_filter(Control::MOUSE_FILTER_IGNORE);
    auto* column = part(row, new VBoxContainer(), "Column", tile);
    column->set_mouse_filter(Control::MOUSE_FILTER_IGNORE);
    part(column, new Label(), "item_label", tile, true)->set_mouse_filter(Control::MOUSE_FILTER_IGNORE);
    auto* state = part(column, new Label(), "item_state_label", tile, true);
    state->set_theme_type_variation(GameTheme::CAPTION);
    state->set_mouse_filter(Control::MOUSE_FILTER_IGNORE);
    state->hide();
    return static_cast<Node*>(tile);
});
