/*
 * Holds the display and wiring that the purchase pop-ups have in common. _ready connects the
 * buttons, a subclass's _show sets item and actual_price, and show_item_parts then writes both
 * into the nodes. Those nodes are found by path, so the names used by the layout builders have to
 * match the paths here, and a missing node is skipped.
 */
#include "game/houses/ui_shop/store_pop_base.h"

#include "engine/core/translation.h"
#include "engine/render/texture.h"
#include "engine/ui/base_button.h"
#include "engine/ui/label.h"
#include "engine/ui/texture_rect.h"
#include "game/houses/room_background_map.h"
#include "game/interface/item_pop_layout.h"

namespace {
constexpr const char* INFO = "Box/Row/Info";
}

BaseButton* StorePopBase::buy_button() const { return get_node_as<BaseButton>(String(INFO) + "/Buttons/BuyButton"); }
BaseButton* StorePopBase::preview_button() const { return get_node_as<BaseButton>("Box/Row/Left/PreviewButton"); }
Label* StorePopBase::price_label() const { return get_node_as<Label>(String(INFO) + "/PriceRow/PriceLabel"); }
TextureRect* StorePopBase::picture() const { return get_node_as<TextureRect>("Box/Row/Left/Picture"); }

void StorePopBase::_ready() {
    BasePopUp::_ready();
    if (BaseButton* buy = buy_button()) buy->connect("pressed", Callable(this, "_on_buy_button_pressed"));
    if (BaseButton* preview = preview_button()) {
        preview->connect("pressed", Callable(this, "_on_preview_button_pressed"));
        // Hidden until show_item_parts knows the category of the item.
        preview->hide();
    }
}

void StorePopBase::_gui_input(const InputEvent& event) { close_on_left_press(event); }

// The large picture needs both a path and an existing resource; if either is missing the icon is
// used, and without an icon the result is a null texture.
Ref<Texture> StorePopBase::picture_of(const Ref<Item>& shown) {
    if (shown.is_null()) return Ref<Texture>();
    if (!shown->image.empty() && TextureCache::exists(shown->image)) return TextureCache::load(shown->image);
    return shown->icon.is_valid() ? shown->icon->load_texture() : Ref<Texture>();
}

Ref<Texture> StorePopBase::interior_picture_of(const Ref<Item>& house) {
    Ref<RoomBackgroundMap> map = RoomBackgroundMap::load();
    const String room = map.is_valid() && house.is_valid() ? map->get_room_name_by_id(house->id) : "";
    return TextureCache::load(String(HOUSE_PICTURES) + room + ".png");
}

// Reads item without a null check, so callers test it first, as StorePop::_show does.
void StorePopBase::show_item_parts(bool owned) {
    if (BaseButton* preview = preview_button()) preview->set_visible(item->category_id == HOUSE_CATEGORY);
    if (TextureRect* pic = picture()) {
        pic->set_texture(picture_of(item));
        // Back to full size, so a scale left from an earlier picture does not carry over to this
        // one.
        pic->set_scale({1, 1});
    }
    if (Label* p = price_label()) p->set_text(owned ? tr("ITEM_STORE_POP_OWNED") : format("%d", actual_price));
    if (BaseButton* buy = buy_button()) buy->set_disabled(owned);
    if (auto* name = get_node_as<Label>(String(INFO) + "/NameLabel")) {
        name->set_text(item->display_name());
        name->set_tooltip_text(item->display_name());
    }
}

void StorePopBase::_on_preview_button_pressed() { item_pop_layout::flip_away(this, preview_button()); }

// Reads item when it runs, so the interior belongs to the house shown at that moment.
void StorePopBase::_show_preview_picture() {
    item_pop_layout::flip_back(this, picture(), interior_picture_of(item));
}

REGISTER_CLASS(StorePopBase);

void StorePopBase::bind_members(ClassBinder& b) {
    b.property("actual_price", &StorePopBase::actual_price, PROPERTY_NONE);
    // Bound through the base class's virtual method, so a press reaches the subclass's override
    // and subclasses need not bind it again.
    b.method("_on_buy_button_pressed", &StorePopBase::_on_buy_button_pressed);
    b.method("_on_preview_button_pressed", &StorePopBase::_on_preview_button_pressed);
    b.method("_show_preview_picture", &StorePopBase::_show_preview_picture);
    b.method("_show", &StorePopBase::_show);
}
