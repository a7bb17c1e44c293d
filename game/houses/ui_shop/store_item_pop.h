// The shop's purchase pop-up: one item's picture, price with a badge against the list price,
// texts, and a buy button that sells one unit per press (today's supermarket units permitting).
// A press on its background closes it.
#pragma once

#include "game/houses/ui_shop/store_pop_base.h"

class ItemBadge;
class RichTextLabel;

class StoreItemPop : public StorePopBase {
    OBJ_CLASS(StoreItemPop, StorePopBase)

public:
    static constexpr const char* SCENE = "scene/ui_shop/store_item_pop";
    static constexpr double SHOP_MARKUP = 1.2;
    static constexpr double JOB_DISCOUNT = 0.85;
    // Caption in front of the effect text.
    static constexpr const char* EFFECT_CAPTION = "STORE_ITEM_POP_EFFECT";

    // Shows a copy of the item, its price raised by the shop's markup.
    void _show(const Ref<Item>& shown, bool owned = false) override;
    void _on_buy_button_pressed() override;

    ItemBadge* price_badge() const;

    static void bind_members(ClassBinder& b);

    // The whole part of price x 0.85 when the player's job gives the discount on small shops.
    static int64_t job_discounted(int64_t price);
};
