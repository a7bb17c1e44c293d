// The city map's purchase pop-up for a house: its picture (flipping to the interior preview),
// price and name, and a buy button. A bought house comes with the universal wallpaper and
// the items bundled with it, then "house_purchased" is announced. A press on its background
// closes it. StorePopHouse adds the choice of the room's own wallpapers.
#pragma once

#include "game/houses/ui_shop/store_pop_base.h"

class StorePop : public StorePopBase {
    OBJ_CLASS(StorePop, StorePopBase)

public:
    static constexpr const char* SCENE = "scene/ui_map/store_pop";
    static constexpr const char* DEFAULT_UNIVERSAL_WALLPAPER_ID = "JJ1231";
    static constexpr const char* BUNDLED_ITEMS = "bundled_items";

    // Shows the house's item record itself.
    void _show(const Ref<Item>& shown, bool owned = false) override;
    void _on_buy_button_pressed() override;

    static void bind_members(ClassBinder& b);

protected:
    // What a successful purchase hands out before the announcement; StorePopHouse writes its
    // wallpaper choice first.
    virtual void hand_out();
    // One "JJ1231" for a house of a known room type when the inventory holds none.
    void give_universal_wallpaper() const;
    // The entries of "bundled_items", then the toast when the list is not empty.
    void give_bundled_items() const;
};
