/*
 * Registers the investment record class and binds its five text fields under the same names as the
 * members.
 */
#include "game/careers/investment_data.h"

void InvestmentData::bind_members(ClassBinder& b) {
    b.property("iid", &InvestmentData::iid);
    b.property("type", &InvestmentData::type);
    b.property("investment_name", &InvestmentData::investment_name);
    b.property("icon", &InvestmentData::icon);
    b.property("description", &InvestmentData::description);
}

REGISTER_CLASS(InvestmentData);
