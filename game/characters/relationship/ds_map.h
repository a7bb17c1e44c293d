// The date map: the city map view with a button per date of available_ds.json, where a
// companion chosen on the relationship panel is taken on a date. Registered as MenuManager's
// ds_map; a child of the relationship panel.
#pragma once

#include "game/houses/ui_map/ui_map.h"

class DSMap : public UIMap {
    OBJ_CLASS(DSMap, UIMap)

public:
    static constexpr const char* SCENE = "scene/NPC/ui/ds_map";

    String ds_menu_json = "resource/npc_data/date_scene_data/available_ds";

    DSMap();

    // Hands the i-th date of the list to the i-th child of the button container when that child
    // is a DSChoiceButton; children beyond the list stay empty.
    void register_buttons();
    // Refreshes the buttons for the current companion.
    void _on_visibility_changed();

    void _ready() override;
    static void bind_members(ClassBinder& b);
};
