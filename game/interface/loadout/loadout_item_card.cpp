/*
 * Shows one inventory slot as an icon with a quantity and hands that slot on when the card is
 * pressed or dragged. set_item_slot writes the quantity right away and starts load_icon, which
 * waits a frame and passes its texture to apply_icon. They share icon_stamp_, so a late result for
 * an older slot is dropped. A flat child button takes the input and forwards drags to the card.
 */
#include "game/interface/loadout/loadout_item_card.h"

#include "engine/core/clock.h"
#include "engine/render/texture.h"
#include "engine/scene/scene_registry.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "engine/ui/texture_rect.h"
#include "game/interface/game_theme.h"
#include "game/interface/widget_layout.h"
#include "game/items/item_manager.h"

REGISTER_CLASS(LoadoutItemCard);

LoadoutItemCard::LoadoutItemCard() {
    set_name("LoadoutItemCard");
    set_theme_type_variation(GameTheme::CARD);
    set_custom_minimum_size({92, 92});
    widget_layout::item_icon(this);
    auto* quantity = new Label();
    quantity->set_name("Quantity");
    quantity->set_theme_type_variation(GameTheme::CAPTION);
    quantity->set_horizontal_alignment(HORIZONTAL_ALIGNMENT_RIGHT);
    quantity->set_vertical_alignment(VERTICAL_ALIGNMENT_BOTTOM);
    quantity->set_mouse_filter(MOUSE_FILTER_IGNORE);
    add_child(quantity);
    auto* button = new Button();
    button->set_name("Button");
    button->set_flat(true);
    button->set_default_cursor_shape(CURSOR_POINTING_HAND);
    button->connect("pressed", Callable(this, "_on_button_pressed"));
    // Only the first callable is filled: the button starts drags for the card, but the card takes
    // no drops.
    button->set_drag_forwarding(Callable(this, "_get_card_drag_data"), Callable(), Callable());
    add_child(button);
}

void LoadoutItemCard::set_item_slot(const Ref<ItemSlot>& slot) {
    // A quantity of 3 reads "x3"; a quantity of 1 or a null slot leaves the label empty.
    item_slot_ = slot;
    if (auto* quantity = get_node_as<Label>("Quantity"))
        quantity->set_text(slot.is_valid() && slot->quantity > 1 ? format("x%d", slot->quantity) : String());
    // Strictly rising, so two requests in one millisecond stay ordered.
    icon_stamp_ = std::max<uint64_t>(Clock::ticks_msec(), icon_stamp_ + 1);
    start_task(this, load_icon(icon_stamp_, slot));
}

// The slot is taken by value because the coroutine goes on after its caller has returned. A null
// slot, an unknown item, a missing icon and a failed load all end at DEFAULT_PICTURE.
Task LoadoutItemCard::load_icon(uint64_t stamp, Ref<ItemSlot> slot) {
    co_await next_frame();
    ItemManager* items = ItemManager::get();
    Ref<Item> item = slot.is_valid() && items ? items->get_item_ref(slot->item_id) : Ref<Item>();
    Ref<Texture> texture = item.is_valid() && item->icon.is_valid() ? item->icon->load_texture() : Ref<Texture>();
    if (texture.is_null()) texture = TextureCache::load(DEFAULT_PICTURE);
    apply_icon(stamp, texture);
}

void LoadoutItemCard::apply_icon(uint64_t stamp, const Ref<Texture>& texture) {
    // If requests 5000 and 5001 are both under way, icon_stamp_ is 5001 and the result of 5000 is
    // ignored, whichever finishes last.
    if (stamp != icon_stamp_) return;
    if (auto* icon = get_node_as<TextureRect>("Icon")) icon->set_texture(texture);
}

Ref<Texture> LoadoutItemCard::current_picture() const {
    auto* icon = get_node_as<TextureRect>("Icon");
    return icon ? icon->get_texture() : Ref<Texture>();
}

Dictionary LoadoutItemCard::make_drag_data() const {
    if (item_slot_.is_null()) return Dictionary();
    Dictionary data;
    data["item_slot"] = Variant(item_slot_);
    data["origin"] = "warehouse";
    data["target"] = "crafting";
    return data;
}

Variant LoadoutItemCard::_get_card_drag_data(Vector2) {
    // An empty payload becomes nil, so a card without a slot offers nothing to drag.
    Dictionary data = make_drag_data();
    if (data.empty()) return Variant();
    auto* preview = new TextureRect();
    preview->set_texture(current_picture());
    preview->set_expand_mode(TextureRect::EXPAND_IGNORE_SIZE);
    preview->stretch_mode = TextureRect::STRETCH_KEEP_ASPECT_CENTERED;
    preview->set_custom_minimum_size({PREVIEW_SIZE, PREVIEW_SIZE});
    preview->set_size({PREVIEW_SIZE, PREVIEW_SIZE});
    set_drag_preview(preview);
    return data;
}

void LoadoutItemCard::_on_button_pressed() { emit("card_chosen", Variant(item_slot_)); }

void LoadoutItemCard::bind_members(ClassBinder& b) {
    b.method("set_item_slot", &LoadoutItemCard::set_item_slot);
    b.method("_get_card_drag_data", &LoadoutItemCard::_get_card_drag_data);
    b.method("_on_button_pressed", &LoadoutItemCard::_on_button_pressed);
    b.signal("card_chosen");
}

namespace {
// Runs during static initialisation, so that refresh_offer can create cards by scene name.
const bool registered [[maybe_unused]] = [] {
    SceneRegistry::register_scene(LoadoutItemCard::SCENE, [] { return static_cast<Node*>(new LoadoutItemCard()); });
    return true;
}();
}  // namespace
