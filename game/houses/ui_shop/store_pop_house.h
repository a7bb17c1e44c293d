// The purchase pop-up of a house whose room has wallpapers of its own: besides the house it
// offers the room's first three wallpapers on the choose buttons "0", "1" and "2", previews
// the chosen one and, after the purchase, hangs it in the bought house's slot ("wallpaper_id")
// and hands out one of it.
#pragma once

#include "game/houses/ui_shop/store_pop.h"

class StorePopHouse : public StorePop {
    OBJ_CLASS(StorePopHouse, StorePop)

public:
    static constexpr const char* SCENE = "scene/ui_map/store_pop_house";
    static constexpr const char* WALLPAPER_ROW = "Box/Row/Info/WallpaperRow";
    static constexpr const char* CHOOSE_BUTTONS = "Box/Row/Info/WallpaperRow/Choose";
    static constexpr int CHOICE_COUNT = 3;

    // The wallpaper item ids offered for the house shown.
    Array current_house_wallpaper_ids;
    int64_t selected_wallpaper_index = 0;

    void _show(const Ref<Item>& shown, bool owned = false) override;
    // Selects and previews a wallpaper; an id without a record shows no picture.
    void _change_preview_image(int64_t index);
    // The wallpaper ids of a house's room, in the room's background order.
    static Array wallpapers_of(const String& house_id);

    TextureRect* preview_picture() const;

    void _ready() override;
    static void bind_members(ClassBinder& b);

protected:
    void hand_out() override;

private:
    void prepare_wallpaper_choice();
    void write_wallpaper_choice() const;

    bool choices_connected_ = false;
};
