#include "game/houses/rental/house_rental_config.h"

REGISTER_CLASS(HouseRentalConfig);

void HouseRentalConfig::bind_members(ClassBinder& b) {
    b.property("max_offers", &HouseRentalConfig::max_offers);
    b.property("contract_days", &HouseRentalConfig::contract_days);
    b.property("daily_rent_ratio", &HouseRentalConfig::daily_rent_ratio);
    b.property("npc_icon_list", &HouseRentalConfig::npc_icon_list);
}
