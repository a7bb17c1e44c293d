// A travel menu: one button per price level with its picture and shown price (doubled with a
// companion), and beside them the destination panel of the pressed level. It registers itself
// in MenuManager's travel_menus a frame after it starts and binds each destination panel to its
// list of the travel menu file. Two menus: the near trips (price1 .. price4) and the far ones
// (price5 .. price8).
#pragma once

#include "engine/scene/coroutine.h"
#include "engine/ui/control.h"

class TravelChoicePanel : public Control {
    OBJ_CLASS(TravelChoicePanel, Control)

public:
    static constexpr const char* SCENE = "scene/travel/ui/travel_choice_panel";
    static constexpr const char* SCENE_FAR = "scene/travel/ui/travel_choice_panel2";

    String title = "TRAVEL_MENU_NEAR";
    String tmenu_json = "resource/travel/travel_menu.json";
    String price_data = "resource/travel/travel_price_data.json";

    // Price level -> its price button; destination panel name -> the panel.
    Dictionary price_buttons;
    Dictionary travel_address_choice_panels;

    // Every price button shows its level's "base", doubled while a companion is chosen.
    void update_ui();
    // Shows the destination panel of the price level and hides the others.
    void show_level(const String& level);

    void _ready() override;
    static void bind_members(ClassBinder& b);

private:
    Task register_later();
    Dictionary levels_;  // the price level file
};
