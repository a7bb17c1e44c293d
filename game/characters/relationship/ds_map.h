// The date map: the city map's island with a button per date of available_ds.json, where a
// companion chosen on the relationship panel is taken on a date. Registered as MenuManager's
// ds_map; a child of the relationship panel.
#pragma once

#include "game/houses/ui_map/ui_map.h"

class DSMap : public UIMap {
    OBJ_CLASS(DSMap, UIMap)

public:
    static constexpr const char* SCENE = "scene/NPC/ui/ds_map";
    // The container of the date buttons, on the map so they pan and zoom with it.
    static constexpr const char* BUTTONS = "MapController/MapContent/ButtonContainer";

    String ds_menu_json = "resource/npc_data/date_scene_data/available_ds";

    DSMap();

    // Hands the i-th date of the list to the i-th child of the button container when that child
    // is a DSChoiceButton; children beyond the list stay empty.
    void register_buttons();
    // Shown, it refreshes the buttons for the current companion (in place of the city map's
    // rental choice).
    void _visibility_changed() override;

    // Follows the map's moves with the clouds, plays the waves, registers itself and fills the
    // buttons.
    void _ready() override;
    static void bind_members(ClassBinder& b);
};
