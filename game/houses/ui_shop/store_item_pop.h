// The shop's purchase pop-up: one item's picture, price with a badge against the list price,
// texts, and a buy button that sells one unit per press (today's supermarket units permitting).
// A press on its background closes it.
#pragma once

#include "game/interface/base_pop_up.h"
#include "game/items/item.h"

class BaseButton;
class ItemBadge;
class Label;
class RichTextLabel;
class TextureRect;

class StoreItemPop : public BasePopUp {
    OBJ_CLASS(StoreItemPop, BasePopUp)

public:
    static constexpr const char* SCENE = "scene/ui_shop/store_item_pop";
    static constexpr double SHOP_MARKUP = 1.2;
    static constexpr double JOB_DISCOUNT = 0.85;
    static constexpr const char* HOUSE_CATEGORY = "房型";
    static constexpr const char* HOUSE_PICTURES = "resource/house_ui/";

    // A copy of the item shown, its price raised by the shop's markup.
    Ref<Item> item;
    int64_t actual_price = 0;

    void _show(const Ref<Item>& shown, bool owned = false);
    void _on_buy_button_pressed();
    void _on_preview_button_pressed();
    void _show_preview_picture();

    BaseButton* buy_button() const;
    BaseButton* preview_button() const;
    Label* price_label() const;
    ItemBadge* price_badge() const;
    TextureRect* picture() const;

    void _ready() override;
    void _gui_input(const InputEvent& event) override;
    static void bind_members(ClassBinder& b);

    // The whole part of price x 0.85 when the player's job gives the discount on small shops.
    static int64_t job_discounted(int64_t price);
    // The item's large picture, else its icon's.
    static Ref<Texture> picture_of(const Ref<Item>& item);
    // The house's interior picture under resource/house_ui, named after its room type.
    static Ref<Texture> interior_picture_of(const Ref<Item>& house);
};
