// A shop pin of the city map: which shop it opens.
#pragma once

#include "engine/ui/button.h"

class ShopOption : public Button {
    OBJ_CLASS(ShopOption, Button)

public:
    enum ShopType { CLOTH = 0, BARBER = 1, FURNITURE = 2, PET = 3, SUPERMARKET = 4 };

    int64_t shop_type = SUPERMARKET;

    static void bind_members(ClassBinder& b);
};
