// An investment option the player can back when starting a business. Its record path is the
// option's identity everywhere; at play time only its icon is shown. Records live in
// resource/investment/ as "investment" followed by the id.
#pragma once

#include "engine/scene/resource.h"

class InvestmentData : public Resource {
    OBJ_CLASS(InvestmentData, Resource)

public:
    static constexpr const char* FOLDER = "resource/investment/";
    static constexpr const char* FILE_PREFIX = "investment";
    static constexpr const char* ICON_FOLDER = "resource/investment/icon/";
    // The option list file and its key: record paths in table order.
    static constexpr const char* LIST_FILE = "resource/investment/available_investment.json";
    static constexpr const char* LIST_KEY = "available_investment";

    String iid;
    String type;
    String investment_name;
    String icon;  // picture path
    String description;

    static void bind_members(ClassBinder& b);
};
