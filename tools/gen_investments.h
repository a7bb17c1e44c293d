// The investment option generator: turns the designers' investment table (one option per row)
// into option records and the option list "available_investment.json" that the option panel
// reads.
#pragma once

#include "engine/core/variant.h"
#include "game/careers/investment_data.h"

class InvestmentGenerator {
public:
    static constexpr const char* LIST_FILE = "available_investment.json";

    String generate_resource_path = InvestmentData::FOLDER;
    String icon_path = InvestmentData::ICON_FOLDER;
    // Leaves the option list as it is.
    bool ignore_progress = false;

    // The record of one table row; null when its "name" cell is empty.
    Ref<InvestmentData> build_record(const Dictionary& row) const;
    // Reads the table and writes out_dir/investment<id>.json per named row, then (unless
    // ignore_progress) out_dir/available_investment.json. A table that cannot be read writes
    // nothing and fails.
    bool generate(const String& table_file, const String& out_dir, int* written = nullptr) const;
};
