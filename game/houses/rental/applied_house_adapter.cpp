/*
 * Looks the house manager up on each call instead of keeping it, so the answer follows whichever
 * manager exists then.
 */
#include "game/houses/rental/applied_house_adapter.h"

#include "game/houses/house_manager.h"

REGISTER_CLASS(AppliedHouseAdapter);

String AppliedHouseAdapter::get_current_house_id() const {
    HouseManager* houses = HouseManager::get();
    return houses ? houses->get_current_house_id() : String();
}

void AppliedHouseAdapter::bind_members(ClassBinder& b) {
    b.method("get_current_house_id", &AppliedHouseAdapter::get_current_house_id);
}
