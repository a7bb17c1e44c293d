// The developer's handles on a rental controller (debug builds): refresh the offers now, pass
// offer cycles, end every contract.
#pragma once

#include "game/houses/rental/house_rental_controller.h"

class HouseRentalDebugService : public RefCounted {
    OBJ_CLASS(HouseRentalDebugService, RefCounted)

public:
    HouseRentalDebugService() = default;
    explicit HouseRentalDebugService(const Ref<HouseRentalController>& controller) : controller_(controller) {}

    void force_refresh_offers();
    void advance_cycle(int64_t count = 1);
    void clear_contract();

    static void bind_members(ClassBinder& b);

private:
    Ref<HouseRentalController> controller_;
};
