// The developer's row under the rental panel (debug builds only): refresh the offers now, pass
// one offer cycle, end every contract.
#pragma once

#include "engine/ui/panel_container.h"
#include "game/houses/rental/house_rental_debug_service.h"

class HouseRentalDebugPanel : public PanelContainer {
    OBJ_CLASS(HouseRentalDebugPanel, PanelContainer)

public:
    HouseRentalDebugPanel();

    void set_debug_service(const Ref<HouseRentalDebugService>& service) { service_ = service; }

    static void bind_members(ClassBinder& b);

private:
    void _on_force_refresh_pressed();
    void _on_advance_cycle_pressed();
    void _on_clear_contract_pressed();

    Ref<HouseRentalDebugService> service_;
};
