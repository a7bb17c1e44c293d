#include "game/houses/ui_map/shop_option.h"

void ShopOption::bind_members(ClassBinder& b) { b.property("shop_type", &ShopOption::shop_type, PROPERTY_NONE); }

REGISTER_CLASS(ShopOption);
