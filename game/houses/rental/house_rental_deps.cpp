/*
 * Checks that the ports are filled in: missing tests them one by one, and is_valid is just an
 * empty result from it. A new port therefore needs its own line in missing before setup will
 * insist on it.
 */
#include "game/houses/rental/house_rental_deps.h"

REGISTER_CLASS(HouseRentalDeps);

Array HouseRentalDeps::missing() const {
    Array names;
    if (inventory_reader.is_null()) names.push_back("inventory_reader");
    if (applied_house_reader.is_null()) names.push_back("applied_house_reader");
    if (reward_sink.is_null()) names.push_back("reward_sink");
    if (feedback_sink.is_null()) names.push_back("feedback_sink");
    if (save_adapter.is_null()) names.push_back("save_adapter");
    // Held weakly, so a timer that was set but has since been freed is reported too, and a valid
    // set can become invalid later.
    if (!time_driver.get()) names.push_back("time_driver");
    return names;
}

bool HouseRentalDeps::is_valid() const { return missing().empty(); }

void HouseRentalDeps::bind_members(ClassBinder& b) {
    b.property("inventory_reader", &HouseRentalDeps::inventory_reader);
    b.property("applied_house_reader", &HouseRentalDeps::applied_house_reader);
    b.property("reward_sink", &HouseRentalDeps::reward_sink);
    b.property("feedback_sink", &HouseRentalDeps::feedback_sink);
    b.property("save_adapter", &HouseRentalDeps::save_adapter);
    b.property("time_driver", &HouseRentalDeps::time_driver, PROPERTY_NONE);
    b.method("is_valid", &HouseRentalDeps::is_valid);
}
