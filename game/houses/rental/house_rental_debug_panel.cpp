/*
 * Builds a row of three buttons and passes each press to the debug service handed in through
 * set_debug_service. Until a service is set, the buttons are there but a press does nothing.
 */
#include "game/houses/rental/house_rental_debug_panel.h"

#include "engine/ui/box_container.h"
#include "engine/ui/button.h"
#include "game/interface/widget_layout.h"

REGISTER_CLASS(HouseRentalDebugPanel);

using widget_layout::add;

HouseRentalDebugPanel::HouseRentalDebugPanel() {
    set_name("DebugPanel");
    auto* row = add(this, new HBoxContainer(), "Row");
    row->add_theme_constant_override("separation", 8);
    const std::pair<const char*, const char*> buttons[] = {
        {"ForceRefreshButton", "HOUSE_RENTAL_DEBUG_REFRESH"},
        {"AdvanceCycleButton", "HOUSE_RENTAL_DEBUG_ADVANCE_CYCLE"},
        {"ClearContractButton", "HOUSE_RENTAL_DEBUG_CLEAR_CONTRACT"},
    };
    // Paired with buttons by index, so both arrays need the same order: index 1 ties
    // AdvanceCycleButton to _on_advance_cycle_pressed. The loop counts by buttons, so a fourth
    // button without a fourth handler would read past the end of this array. Each name must also
    // match one registered in bind_members.
    const char* handlers[] = {"_on_force_refresh_pressed", "_on_advance_cycle_pressed", "_on_clear_contract_pressed"};
    for (size_t i = 0; i < std::size(buttons); ++i)
        add(row, new Button(buttons[i].second), buttons[i].first)->connect("pressed", Callable(this, handlers[i]));
}

void HouseRentalDebugPanel::_on_force_refresh_pressed() {
    if (service_.is_valid()) service_->force_refresh_offers();
}

void HouseRentalDebugPanel::_on_advance_cycle_pressed() {
    if (service_.is_valid()) service_->advance_cycle(1);
}

void HouseRentalDebugPanel::_on_clear_contract_pressed() {
    if (service_.is_valid()) service_->clear_contract();
}

void HouseRentalDebugPanel::bind_members(ClassBinder& b) {
    b.method("_on_force_refresh_pressed", &HouseRentalDebugPanel::_on_force_refresh_pressed);
    b.method("_on_advance_cycle_pressed", &HouseRentalDebugPanel::_on_advance_cycle_pressed);
    b.method("_on_clear_contract_pressed", &HouseRentalDebugPanel::_on_clear_contract_pressed);
}
