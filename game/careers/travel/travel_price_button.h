// A price level's button on the travel menu: the level's picture and its price; pressing it
// shows the level's destination panel.
#pragma once

#include "engine/ui/button.h"

class TravelPriceButton : public Button {
    OBJ_CLASS(TravelPriceButton, Button)

public:
    TravelPriceButton();

    // Shows the picture at the path in price_icon.
    void register_ui(const String& icon_path);
    // Shows the price as "%d" in price_label.
    void update_ui(int64_t price);

    static void bind_members(ClassBinder& b);
};
