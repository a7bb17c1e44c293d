// One house the player may let, shown as a key in the rental panel's list: its picture and
// name. Dragging it carries the house id to an offer card.
#pragma once

#include "engine/ui/panel_container.h"

class HouseRentalKeyButton : public PanelContainer {
    OBJ_CLASS(HouseRentalKeyButton, PanelContainer)

public:
    static constexpr const char* SCENE = "scene/house_rental/house_rental_key_button";
    // The "origin" of the drag data a card takes.
    static constexpr const char* DRAG_ORIGIN = "house_rental_key_button";
    // The drag preview's box.
    static constexpr double PREVIEW_SIZE = 64.0;

    // Shows a house info ("house_id", "display_name", "icon_path").
    void apply_house_info(const Dictionary& house_info);
    const String& get_house_id() const { return _house_id; }

    // {"house_id", "origin"}, with the house's picture under the pointer.
    Variant _get_drag_data(Vector2 at_position) override;

    static void bind_members(ClassBinder& b);

private:
    String _house_id;
    String icon_path_;
};
