/*
 * Shows one house type as a tile and reports presses on it. make_house_type_button builds the node
 * tree whose child names setup and refresh_ownership look up, and each of those lookups tolerates
 * a missing child. Once setup has stored the item id, ownership is read from the inventory and
 * cached in is_own, which picks the icon or the lock and travels with the press signal. A purchase
 * announced on the signal bus makes the matching tile read the inventory again.
 */
#include "game/houses/ui_map/house_type_button.h"

#include "engine/core/print.h"
#include "engine/render/texture.h"
#include "engine/scene/scene_registry.h"
#include "engine/ui/label.h"
#include "engine/ui/panel.h"
#include "engine/ui/texture_rect.h"
#include "game/interface/game_theme.h"
#include "game/interface/widget_layout.h"
#include "game/items/item_manager.h"
#include "game/items/ui_icon.h"
#include "game/simulation/services/signal_manager.h"

REGISTER_CLASS(HouseTypeButton);

using widget_layout::part;

void HouseTypeButton::_ready() {
    if (SignalManager* bus = SignalManager::get())
        bus->connect(SignalManager::HOUSE_PURCHASED, Callable(this, "_on_house_purchased"));
}

// The ids must be stored before refresh_ownership runs, since it looks up house_item_id. What
// arrives as p_texture_id is an item id and serves inventory, icon and name alike; when it is
// empty or no such item is found, the tile shows the raw id as its name.
void HouseTypeButton::setup(int64_t p_house_type_index, const String& p_house_id, const String& p_texture_id,
                            bool is_force_mode) {
    house_type_index = p_house_type_index;
    house_id = p_house_id;
    house_item_id = p_texture_id;
    refresh_ownership();
    if (auto* hint = get_node_as<Control>("ClickTooltip")) hint->set_visible(is_force_mode);
    ItemManager* items = ItemManager::get();
    Ref<Item> item = items && !house_item_id.empty() ? items->get_item_ref(house_item_id) : Ref<Item>();
    if (auto* name = get_node_as<Label>("Name")) name->set_text(item.is_valid() ? item->display_name() : house_item_id);
}

void HouseTypeButton::refresh_ownership() {
    ItemManager* items = ItemManager::get();
    // Settled before the icon lookup, so a tile without a "HouseIcon" child still reports its
    // ownership. An empty id or an absent ItemManager counts as not owned.
    is_own = !house_item_id.empty() && items && items->get_item_slot_without_properties(house_item_id).is_valid();
    auto* icon = get_node_as<TextureRect>("HouseIcon");
    if (!icon) return;
    Ref<Item> item = items && is_own ? items->get_item_ref(house_item_id) : Ref<Item>();
    // An owned house that has no icon shows the lock picture too; if that picture is missing as
    // well, the texture is cleared.
    if (item.is_valid() && item->icon.is_valid())
        icon->set_texture(item->icon->load_texture());
    else
        icon->set_texture(TextureCache::exists(LOCK_PICTURE) ? TextureCache::load(LOCK_PICTURE) : Ref<Texture>());
}

// The signal alone does not make the house owned: the inventory must already hold it when the
// signal arrives, or the lock stays.
void HouseTypeButton::_on_house_purchased(const String& item_id) {
    if (item_id == house_item_id) refresh_ownership();
}

void HouseTypeButton::_pressed() {
    print_fmt(is_own ? "已拥有该房型: 房屋=%s, 房型索引=%d, 物品ID=%s" : "尝试解锁房型: 房屋=%s, 房型索引=%d, 物品ID=%s",
              house_id, house_type_index, house_item_id);
    // Nothing is bought here. The listener gets is_own as of the last refresh and decides what to
    // open.
    emit(HOUSE_TYPE_SELECTED, house_item_id, is_own);
}

void HouseTypeButton::bind_members(ClassBinder& b) {
    b.property("house_type_index", &HouseTypeButton::house_type_index, PROPERTY_NONE);
    b.property("house_item_id", &HouseTypeButton::house_item_id, PROPERTY_NONE);
    b.method("setup", &HouseTypeButton::setup);
    b.method("refresh_ownership", &HouseTypeButton::refresh_ownership);
    b.method("_on_house_purchased", &HouseTypeButton::_on_house_purchased);
    b.signal(HOUSE_TYPE_SELECTED);
}

namespace {

Node* make_house_type_button() {
    auto* button = new HouseTypeButton();
    button->set_name("HouseTypeButton");
    button->set_toggle_mode(true);
    button->ignore_texture_size = true;
    button->set_custom_minimum_size({112, 150});
    button->set_default_cursor_shape(CURSOR_POINTING_HAND);
    auto* card = part(button, new Panel(), "Card", button);
    card->set_theme_type_variation(GameTheme::CARD);
    card->set_anchors_and_offsets_preset(Control::PRESET_FULL_RECT);
    // The panels, icon and labels ignore the mouse so that presses reach the button they cover.
    card->set_mouse_filter(Control::MOUSE_FILTER_IGNORE);
    auto* chosen = part(button, new Panel(), "Chosen", button);
    chosen->set_theme_type_variation(GameTheme::PICK_TILE);
    chosen->set_anchors_and_offsets_preset(Control::PRESET_FULL_RECT);
    chosen->set_mouse_filter(Control::MOUSE_FILTER_IGNORE);
    chosen->hide();
    // The callback holds the panel weakly, so a toggle after the panel is gone does nothing. a[0]
    // is the new pressed state.
    button->connect("toggled", Callable([chosen_ref = WeakRef<Control>(chosen)](const Array& a) {
                        if (Control* c = chosen_ref.get()) c->set_visible(a[0].to_bool());
                    }, button));
    auto* icon = part(button, new TextureRect(), "HouseIcon", button);
    icon->set_position({24, 14});
    icon->set_size({64, 64});
    icon->set_expand_mode(TextureRect::EXPAND_IGNORE_SIZE);
    icon->stretch_mode = TextureRect::STRETCH_KEEP_ASPECT_CENTERED;
    icon->set_mouse_filter(Control::MOUSE_FILTER_IGNORE);
    auto* name = part(button, new Label(), "Name", button);
    // Two short lines for the longer languages' names, inside the card.
    name->set_theme_type_variation(GameTheme::CAPTION);
    name->set_position({4, 78});
    name->set_size({104, 36});
    name->set_horizontal_alignment(HORIZONTAL_ALIGNMENT_CENTER);
    name->set_vertical_alignment(VERTICAL_ALIGNMENT_CENTER);
    name->set_autowrap_mode(Label::AUTOWRAP_WORD);
    // setup puts finished text here, not a translation key, unlike the hint below.
    name->set_auto_translate(false);
    name->set_mouse_filter(Control::MOUSE_FILTER_IGNORE);
    auto* hint = part(button, new Label("HOUSE_TYPE_CLICK_HINT"), "ClickTooltip", button);
    hint->set_theme_type_variation(GameTheme::ACCENT_TEXT);
    // Starts where the name ends (78 + 36 = 114) and ends at 142 of the tile's 150, so a taller
    // name would run into it.
    hint->set_position({6, 114});
    hint->set_size({100, 28});
    hint->set_horizontal_alignment(HORIZONTAL_ALIGNMENT_CENTER);
    hint->set_mouse_filter(Control::MOUSE_FILTER_IGNORE);
    hint->hide();
    return button;
}

}  // namespace

REGISTER_SCENE(HouseTypeButton::SCENE, false, make_house_type_button);
