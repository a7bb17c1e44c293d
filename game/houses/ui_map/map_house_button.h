// One building of the city map: a toggle picture button standing on its region of the map's
// atlas, with the house items it offers. One building of a map is chosen at a time; the chosen
// one shows its "Chosen" highlight and announces "house_selected".
#pragma once

#include "engine/ui/texture_button.h"

class MapHouseButton : public TextureButton {
    OBJ_CLASS(MapHouseButton, TextureButton)

public:
    static constexpr double SCALE = 1.333;
    static constexpr const char* GROUP_PATH = "scene/ui_map/house_button_group";
    static constexpr const char* HOUSE_SELECTED = "house_selected";

    // The house item ids offered, in button order.
    Array building_type_ids;
    String house_id;
    // When set the scene's own size and position stand; else they come from atlas_region.
    bool use_scene_layout = false;
    // The building's region of the map atlas, in atlas pixels.
    Rect2 atlas_region;

    MapHouseButton();

    // house_id, or the node's name when it is empty.
    String get_house_id() const;
    int64_t get_house_type_count() const { return building_type_ids.size(); }
    // The group every building joins.
    static const Ref<ButtonGroup>& shared_group();

    void _ready() override;
    void _toggled(bool pressed) override;
    static void bind_members(ClassBinder& b);
};
