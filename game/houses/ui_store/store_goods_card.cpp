/*
 * Shows one stack of goods as a button and reports a press by sending itself in item_pressed; the
 * card does not select itself, so the listener calls set_selected.
 */
#include "game/houses/ui_store/store_goods_card.h"

#include "engine/ui/label.h"
#include "game/interface/game_theme.h"

REGISTER_CLASS(StoreGoodsCard);

StoreGoodsCard::StoreGoodsCard() {
    set_theme_type_variation(GameTheme::ITEM_TILE);
    set_custom_minimum_size({130, 80});
    auto* mark = new Label();
    mark->set_name("SelectMark");
    mark->set_text("✔");
    mark->set_theme_type_variation(GameTheme::ACCENT_TEXT);
    mark->set_position({108, 2});
    // The mark lies on top of the button, so it lets the mouse through and a press on it still
    // reaches the card.
    mark->set_mouse_filter(MOUSE_FILTER_IGNORE);
    mark->hide();
    add_child(mark);
}

void StoreGoodsCard::_ready() { connect("pressed", Callable(this, "_on_pressed")); }

void StoreGoodsCard::set_goods(const Ref<Item>& p_item, const Ref<ItemSlot>& p_slot) {
    item = p_item;
    slot = p_slot;
    if (item.is_valid() && item->icon.is_valid()) set_icon(item->icon->load_texture());
    // Without a slot there is no stack to count, so the text is empty; a stack of 5 reads "x5".
    set_text(slot.is_valid() ? format("x%d", slot->quantity) : String());
    set_tooltip_text(item.is_valid() ? item->display_name() : String());
}

void StoreGoodsCard::set_selected(bool selected) {
    if (auto* mark = get_node_as<Label>(NodePath("SelectMark"))) mark->set_visible(selected);
}

// The mark's visibility is itself the selection state, so there is no separate flag to keep in
// step.
bool StoreGoodsCard::is_selected() const {
    auto* mark = get_node_as<Label>(NodePath("SelectMark"));
    return mark && mark->is_visible();
}

void StoreGoodsCard::on_pressed() { emit_signal("item_pressed", Array{Variant(static_cast<Object*>(this))}); }

void StoreGoodsCard::bind_members(ClassBinder& b) {
    b.method("_on_pressed", &StoreGoodsCard::on_pressed);
    b.signal("item_pressed");
}
