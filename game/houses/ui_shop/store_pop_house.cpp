/*
 * Adds a wallpaper choice to the house purchase. _show collects the wallpapers of the house's
 * room, the choose buttons move selected_wallpaper_index, and hand_out writes the selected one
 * into the bought house's slot. The id list and the index are the shared state: a list shorter
 * than CHOICE_COUNT means that no choice is offered and nothing is written. The pop-up can be
 * shown again for another house, so the list is rebuilt each time while the buttons are connected
 * once.
 */
#include "game/houses/ui_shop/store_pop_house.h"

#include "engine/render/texture.h"
#include "engine/scene/scene_registry.h"
#include "engine/ui/box_container.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "engine/ui/rich_text_label.h"
#include "engine/ui/texture_rect.h"
#include "game/houses/room_background_map.h"
#include "game/houses/ui_shop/store_item_pop.h"
#include "game/houses/ui_shop/store_pop_layout.h"
#include "game/interface/game_theme.h"
#include "game/interface/item_pop_layout.h"
#include "game/interface/widget_layout.h"
#include "game/items/item_manager.h"
#include "game/simulation/services/logger.h"

REGISTER_CLASS(StorePopHouse);

using widget_layout::part;

TextureRect* StorePopHouse::preview_picture() const {
    return get_node_as<TextureRect>(String(WALLPAPER_ROW) + "/WallpaperPreview");
}

void StorePopHouse::_ready() {
    StorePop::_ready();
    // The base _ready has just hidden this button, so it is shown again afterwards.
    if (BaseButton* preview = preview_button()) preview->show();
}

// Gives an empty list when the map cannot be loaded or the house has no room. Backgrounds without
// a wallpaper id are dropped, so an index counts wallpapers and not backgrounds: three backgrounds
// with one dropped leave two ids, too few for a choice.
Array StorePopHouse::wallpapers_of(const String& house_id) {
    Array ids;
    Ref<RoomBackgroundMap> map = RoomBackgroundMap::load();
    if (map.is_null()) return ids;
    const String room = RoomBackgroundMap::EXCLUSIVE_ROOM_MAP.get(house_id, String()).to_string();
    if (room.empty()) return ids;
    for (const Variant& path : map->get_available_backgrounds(room)) {
        const String id = RoomBackgroundMap::wallpaper_for_background(path.to_string());
        if (!id.empty()) ids.push_back(id);
    }
    return ids;
}

void StorePopHouse::_show(const Ref<Item>& shown, bool owned) {
    // Cleared before anything else, so a null item or one of another category cannot leave the
    // previous house's wallpapers for write_wallpaper_choice.
    current_house_wallpaper_ids = Array();
    StorePop::_show(shown, owned);
    // The base sets the button's visibility by category; this comes after it and shows the button
    // in any case.
    if (BaseButton* preview = preview_button()) preview->show();
    if (item.is_valid() && item->category_id == StoreItemPop::HOUSE_CATEGORY) prepare_wallpaper_choice();
}

void StorePopHouse::prepare_wallpaper_choice() {
    Node* choose = get_node_or_null(CHOOSE_BUTTONS);
    if (!choose) return;
    // Pressed without a signal because the ids still belong to no house here; the call with index
    // 0 further down does the selecting once they are loaded.
    if (auto* first = choose->get_node_as<BaseButton>("0")) first->set_pressed_no_signal(true);
    current_house_wallpaper_ids = wallpapers_of(item->id);
    // Without a choice the row is not offered: its buttons would do nothing.
    const bool choice = current_house_wallpaper_ids.size() >= CHOICE_COUNT;
    if (auto* row = get_node_as<Control>(WALLPAPER_ROW)) row->set_visible(choice);
    if (auto* caption = get_node_as<Control>("Box/Row/Info/WallpaperCaption")) caption->set_visible(choice);
    if (!choice) return;
    // Brings the index back to 0 to agree with the pressed button "0", whatever was chosen for the
    // house before.
    _change_preview_image(0);
    // This method runs for each house shown, and connecting again would make one press run the
    // handler several times.
    if (choices_connected_) return;
    choices_connected_ = true;
    for (Node* child : choose->get_children())
        if (auto* button = dynamic_cast<BaseButton*>(child)) {
            // The button's node name is its index, so the children of the choose box need numeric
            // names; std::stoll throws on a name that does not start with a number.
            const int64_t index = std::stoll(std::string(button->get_name().c_str()));
            button->connect("pressed", Callable([this, index](const Array&) {
                                // The list is read at press time, so the one connection serves
                                // whichever house is shown and ignores presses while there is no
                                // choice.
                                if (current_house_wallpaper_ids.size() >= CHOICE_COUNT) _change_preview_image(index);
                            }, this));
        }
}

// The index is stored before its range is checked. One outside the list clears the picture here
// and is turned down again by write_wallpaper_choice.
void StorePopHouse::_change_preview_image(int64_t index) {
    selected_wallpaper_index = index;
    TextureRect* preview = preview_picture();
    if (!preview) return;
    ItemManager* items = ItemManager::get();
    const String id = index >= 0 && index < current_house_wallpaper_ids.size()
                          ? current_house_wallpaper_ids[index].to_string()
                          : String();
    Ref<Item> wallpaper = items && !id.empty() ? items->get_item_ref(id) : Ref<Item>();
    preview->set_texture(wallpaper.is_valid() && !wallpaper->image.empty() ? TextureCache::load(wallpaper->image)
                                                                           : Ref<Texture>());
}

// Called after the purchase went through, so the bought house's slot can be looked up. The choice
// is written before the general gifts.
void StorePopHouse::hand_out() {
    write_wallpaper_choice();
    StorePop::hand_out();
}

// Finds the house's slot, puts the chosen id in it and gives one unit of that wallpaper. If a
// special house's slot already held "A", choosing "A" adds nothing, while choosing "B" overwrites
// the slot and adds one B. For a slot found by the first lookup given_already stays empty, so the
// chosen wallpaper is added.
void StorePopHouse::write_wallpaper_choice() const {
    ItemManager* items = ItemManager::get();
    if (!items || current_house_wallpaper_ids.size() < CHOICE_COUNT) return;
    if (selected_wallpaper_index < 0 || selected_wallpaper_index >= current_house_wallpaper_ids.size()) return;
    const String chosen = current_house_wallpaper_ids[selected_wallpaper_index].to_string();
    Ref<ItemSlot> slot = items->get_item_slot(item->id);
    String given_already;
    if (slot.is_null() && ItemManager::special_items().has(item->sub_category_id)) {
        // The inventory hung the room's first wallpaper in the one slot of a special house and
        // handed one out; the player's choice takes its place.
        slot = items->get_item_slot_without_properties(item->id);
        if (slot.is_valid()) given_already = slot->custom_properties.get("wallpaper_id", String()).to_string();
    }
    if (slot.is_null()) return;
    slot->custom_properties["wallpaper_id"] = chosen;
    if (chosen != given_already) items->add_item(chosen, 1);
    Logger::info("[StorePopHouse] 保存墙纸选择: index=%d", selected_wallpaper_index);
}

void StorePopHouse::bind_members(ClassBinder& b) {
    b.property("selected_wallpaper_index", &StorePopHouse::selected_wallpaper_index, PROPERTY_NONE);
    b.method("_change_preview_image", &StorePopHouse::_change_preview_image);
}

namespace {

Node* make_store_pop_house() {
    auto* pop = new StorePopHouse();
    item_pop_layout::Parts parts = item_pop_layout::build(pop);
    parts.effect->hide();
    auto* caption = part(parts.info, new Label("STORE_POP_HOUSE_WALLPAPER"), "WallpaperCaption", pop);
    caption->set_theme_type_variation(GameTheme::CAPTION);
    auto* wall_row = part(parts.info, new HBoxContainer(), "WallpaperRow", pop);
    wall_row->add_theme_constant_override("separation", 12);
    wall_row->set_mouse_filter(Control::MOUSE_FILTER_PASS);
    auto* choose = part(wall_row, new VBoxContainer(), "Choose", pop);
    choose->set_mouse_filter(Control::MOUSE_FILTER_PASS);
    // One group for the three toggle buttons, so pressing one releases the others.
    Ref<ButtonGroup> group = Ref<ButtonGroup>::make();
    for (int i = 0; i < StorePopHouse::CHOICE_COUNT; ++i) {
        // Captions count from 1 and node names from 0: the first button has the key
        // STORE_POP_HOUSE_WALLPAPER_1 and the name "0", which prepare_wallpaper_choice turns back
        // into the index.
        auto* button = part(choose, new Button(format("STORE_POP_HOUSE_WALLPAPER_%d", int64_t(i + 1))),
                            String(std::to_string(i)), pop);
        button->set_toggle_mode(true);
        button->set_button_group(group);
        button->set_theme_type_variation(GameTheme::TAB_BUTTON);
        button->set_custom_minimum_size({120, 34});
    }
    auto* preview = part(wall_row, new TextureRect(), "WallpaperPreview", pop);
    preview->set_custom_minimum_size({180, 110});
    preview->set_expand_mode(TextureRect::EXPAND_IGNORE_SIZE);
    preview->stretch_mode = TextureRect::STRETCH_KEEP_ASPECT_CENTERED;
    // Added after the wallpaper row, so price and buy button come below the choice in the info
    // column.
    store_pop_layout::add_price_and_buy(pop, parts.info, false);
    pop->hide();
    return pop;
}

}  // namespace

REGISTER_SCENE(StorePopHouse::SCENE, false, make_store_pop_house);
