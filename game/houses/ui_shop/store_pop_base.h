// What the purchase pop-ups share: the item shown and the price to pay for it, its picture
// (flipping to the interior preview for a house), its name, the price and buy button, and
// closing on a press on the background. Each pop-up shows its own item and sells it its way.
#pragma once

#include "game/interface/base_pop_up.h"
#include "game/items/item.h"

class BaseButton;
class Label;
class TextureRect;

class StorePopBase : public BasePopUp {
    OBJ_CLASS(StorePopBase, BasePopUp)

public:
    static constexpr const char* HOUSE_CATEGORY = "房型";
    static constexpr const char* HOUSE_PICTURES = "resource/house_ui/";

    // The item shown (a copy where the pop-up changes its price).
    Ref<Item> item;
    int64_t actual_price = 0;

    virtual void _show(const Ref<Item>& shown, bool owned = false) = 0;
    virtual void _on_buy_button_pressed() = 0;
    void _on_preview_button_pressed();
    void _show_preview_picture();

    BaseButton* buy_button() const;
    BaseButton* preview_button() const;
    Label* price_label() const;
    TextureRect* picture() const;

    void _ready() override;
    void _gui_input(const InputEvent& event) override;
    static void bind_members(ClassBinder& b);

    // The item's large picture, else its icon's.
    static Ref<Texture> picture_of(const Ref<Item>& item);
    // The house's interior picture under resource/house_ui, named after its room type.
    static Ref<Texture> interior_picture_of(const Ref<Item>& house);

protected:
    // The parts every pop-up shows of item once actual_price is known: the preview button for a
    // house, the picture, the name, the price (or "owned") and whether the buy button takes presses.
    void show_item_parts(bool owned);
};
