// The developer strip over the main interface, made only with the developer tools on: the rental
// panel button and the company launchers test_materials and test_settlement.
#pragma once

#include "engine/ui/box_container.h"
#include "engine/ui/button.h"

// Opens the house-rental panel through MenuManager (nothing until the rental feature has
// registered itself and been set up).
class HouseRentalPanelButton : public Button {
    OBJ_CLASS(HouseRentalPanelButton, Button)

public:
    HouseRentalPanelButton();
    static void bind_members(ClassBinder&) {}

protected:
    void _pressed() override;
};

class DeveloperStrip : public HBoxContainer {
    OBJ_CLASS(DeveloperStrip, HBoxContainer)

public:
    static constexpr const char* SCENE = "res://diagnostics/developer_strip";

    DeveloperStrip();
    static void bind_members(ClassBinder&) {}
};
