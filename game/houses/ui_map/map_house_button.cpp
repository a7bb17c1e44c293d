/*
 * Lets one building be chosen at a time: the instances join one static button group, so pressing a
 * building releases the previous one. _toggled switches the highlight both ways but announces only
 * the press.
 */
#include "game/houses/ui_map/map_house_button.h"

REGISTER_CLASS(MapHouseButton);

MapHouseButton::MapHouseButton() { set_toggle_mode(true); }

String MapHouseButton::get_house_id() const { return house_id.empty() ? get_name() : house_id; }

const Ref<ButtonGroup>& MapHouseButton::shared_group() {
    static const Ref<ButtonGroup> group = Ref<ButtonGroup>::make();
    return group;
}

void MapHouseButton::_ready() {
    set_button_group(shared_group());
    if (!use_scene_layout) {
        // The size stays in atlas pixels because set_scale enlarges it; the position has to be
        // multiplied by hand. A region at (300, 150) lands at (399.9, 199.95).
        set_custom_minimum_size(atlas_region.size);
        set_size(atlas_region.size);
        set_position(atlas_region.position * SCALE);
        set_scale({SCALE, SCALE});
    }
    if (Control* chosen = get_node_as<Control>("Chosen")) chosen->set_visible(is_pressed());
}

void MapHouseButton::_toggled(bool pressed) {
    if (Control* chosen = get_node_as<Control>("Chosen")) chosen->set_visible(pressed);
    if (pressed) emit(HOUSE_SELECTED, Variant(static_cast<Object*>(this)));
}

void MapHouseButton::bind_members(ClassBinder& b) {
    b.property("building_type_ids", &MapHouseButton::building_type_ids);
    b.property("house_id", &MapHouseButton::house_id);
    b.property("use_scene_layout", &MapHouseButton::use_scene_layout);
    b.method("get_house_id", &MapHouseButton::get_house_id);
    b.method("get_house_type_count", &MapHouseButton::get_house_type_count);
    b.signal(HOUSE_SELECTED);
}
