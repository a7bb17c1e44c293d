// A shop pin of the city map: its shop's picture and name over a button; pressing it
// announces "option_selected" with the shop type.
#pragma once

#include "engine/ui/control.h"

class ShopOption : public Control {
    OBJ_CLASS(ShopOption, Control)

public:
    enum ShopType { CLOTH = 0, BARBER = 1, FURNITURE = 2, PET = 3, SUPERMARKET = 4 };
    static constexpr const char* SCENE = "scene/ui_map/shop_option";
    static constexpr const char* OPTION_SELECTED = "option_selected";
    static constexpr const char* ICON_DIR = "scene/ui_map/shop_icon/";

    int64_t shop_type = SUPERMARKET;

    // The pin's name key ("SHOP_TYPE_SUPERMARKET" for a type not in the table) and picture.
    static String description_of(int64_t shop_type);
    static String icon_of(int64_t shop_type);

    void _ready() override;
    static void bind_members(ClassBinder& b);
};
