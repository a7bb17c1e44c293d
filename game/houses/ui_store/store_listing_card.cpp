/*
 * Shows one listed stack with its price, quantity and a badge that compares the price with the
 * item's base price. The constructor builds the named nodes, and setup and set_quantity fill them
 * by path, so names and paths have to agree. The close button does not remove the card: it emits
 * remove_requested with the card itself and leaves the removal to the listener.
 */
#include "game/houses/ui_store/store_listing_card.h"

#include "engine/ui/box_container.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "engine/ui/texture_rect.h"
#include "game/interface/game_theme.h"

REGISTER_CLASS(StoreListingCard);

StoreListingCard::StoreListingCard() {
    set_theme_type_variation(GameTheme::CARD);
    set_custom_minimum_size({130, 0});
    auto* column = new VBoxContainer();
    column->set_name("Column");
    add_child(column);
    auto* top = new HBoxContainer();
    top->set_name("Top");
    column->add_child(top);
    auto* badge = new Label();
    badge->set_name("Badge");
    badge->set_theme_type_variation(GameTheme::CAPTION);
    // Takes the free width of the top row, which keeps the close button at the right edge for any
    // badge length.
    badge->set_h_size_flags(SIZE_EXPAND_FILL);
    top->add_child(badge);
    auto* close = new Button("✕");
    close->set_name("CloseButton");
    close->set_flat(true);
    top->add_child(close);
    auto* icon = new TextureRect();
    icon->set_name("Icon");
    icon->set_custom_minimum_size({56, 56});
    // Lets the icon keep its 56 x 56 box instead of growing to the size of the texture.
    icon->set_expand_mode(TextureRect::EXPAND_IGNORE_SIZE);
    icon->stretch_mode = TextureRect::STRETCH_KEEP_ASPECT_CENTERED;
    column->add_child(icon);
    auto* price = new Label();
    price->set_name("Price");
    price->set_theme_type_variation(GameTheme::ACCENT_TEXT);
    price->set_horizontal_alignment(HORIZONTAL_ALIGNMENT_CENTER);
    column->add_child(price);
    auto* quantity = new Label();
    quantity->set_name("Quantity");
    quantity->set_horizontal_alignment(HORIZONTAL_ALIGNMENT_CENTER);
    column->add_child(quantity);
}

void StoreListingCard::_ready() {
    if (auto* close = get_node_as<Button>(NodePath("Column/Top/CloseButton")))
        close->connect("pressed", Callable(this, "_on_close_pressed"));
}

// Against a base price of 100, a price of 120 gives the expensive key, 100 the equal key and 80
// the cheap key.
const char* StoreListingCard::badge_key(int64_t price, int64_t base_price) {
    return price > base_price ? "STORE_PRICE_EXPENSIVE" : price == base_price ? "STORE_PRICE_EQUAL" : "STORE_PRICE_CHEAP";
}

void StoreListingCard::setup(const Ref<ItemSlot>& p_slot, const Ref<Item>& item, int64_t quantity, int64_t price) {
    slot = p_slot;
    price_ = price;
    // An item without properties has a base of 0, so a price above 0 gets the expensive badge and
    // a price of 0 the equal one.
    const int64_t base = item.is_valid() && item->properties.is_valid() ? item->properties->price : 0;
    if (auto* icon = get_node_as<TextureRect>(NodePath("Column/Icon")))
        icon->set_texture(item.is_valid() && item->icon.is_valid() ? item->icon->load_texture() : Ref<Texture>());
    if (auto* label = get_node_as<Label>(NodePath("Column/Price"))) label->set_text(format("%d", price));
    if (auto* badge = get_node_as<Label>(NodePath("Column/Top/Badge"))) badge->set_text(badge_key(price, base));
    set_tooltip_text(item.is_valid() ? item->display_name() : String());
    // The quantity comes from the caller and not from the slot, so a listing can show a different
    // number than the stack holds.
    set_quantity(quantity);
}

// Kept apart from setup so that the count can change without touching the picture, price or badge.
void StoreListingCard::set_quantity(int64_t quantity) {
    quantity_ = quantity;
    if (auto* label = get_node_as<Label>(NodePath("Column/Quantity"))) label->set_text(format("x%d", quantity));
}

void StoreListingCard::on_close_pressed() { emit_signal("remove_requested", Array{Variant(static_cast<Object*>(this))}); }

void StoreListingCard::bind_members(ClassBinder& b) {
    b.method("_on_close_pressed", &StoreListingCard::on_close_pressed);
    b.signal("remove_requested");
}
