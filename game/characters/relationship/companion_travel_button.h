// The companion button of the travel screens: while a companion is chosen it names them and a
// press sends the player travelling alone again (clears GameSystem's current_companion and has
// every registered travel menu refresh its prices); without a companion it is disabled.
//
// Travel screens place one where the player picks a destination; the relationship panel's
// travel choice uses refresh_travel_menus after choosing a companion.
#pragma once

#include "engine/ui/button.h"

class CompanionTravelButton : public Button {
    OBJ_CLASS(CompanionTravelButton, Button)

public:
    static constexpr const char* WITH_TEXT = "COMPANION_TRAVEL_WITH";   // "%s" the companion's name
    static constexpr const char* ALONE_TEXT = "COMPANION_TRAVEL_ALONE";  // no companion

    CompanionTravelButton();

    // Clears the companion and refreshes every travel menu.
    void _on_pressed();
    // Shows the current companion (or that there is none) and enables the button with one.
    void update_ui();

    // Calls update_ui on every menu of MenuManager's travel_menus that has it.
    static void refresh_travel_menus();

    void _ready() override;
    void _process(double delta) override;
    static void bind_members(ClassBinder& b);

private:
    String shown_;  // the companion last shown, so the text changes only with it
    bool shown_once_ = false;
};
