// The employee generator: turns the designers' employee table (one template per row: NPC-based
// with an npc_id, random with a name pool and skin-part pools) into employee templates and the
// weighted pool index "employee_pool.json" with "npc_pool" and "random_pool".
#pragma once

#include "engine/core/variant.h"
#include "game/careers/employee_data.h"

class EmployeeGenerator {
public:
    static constexpr const char* POOL_FILE = "employee_pool.json";

    String generate_resource_path = EmployeeData::FOLDER;
    String npc_resource_path = "resource/npc_data/";
    String npc_data_prefix = "npcd";
    String employee_data_prefix = EmployeeData::FILE_PREFIX;

    // A range cell as a value range: a number gives {"fixed"}; else the first "min:max" or
    // "min:max@step" in it (a warning when the cell holds more than that); an empty cell gives
    // {}. False, with an error naming the row and column, for a cell that is neither.
    static bool read_range(const Dictionary& row, const char* column, Dictionary& out);

    // The template of one table row; null when both npc_id and name_pool are empty or a range
    // cell cannot be read (reported, and *failed set).
    Ref<EmployeeData> build_record(const Dictionary& row, bool* failed = nullptr) const;
    // Reads the table, writes out_dir/employee<id>.json per row with an npc_id or a name pool,
    // then out_dir/employee_pool.json. A table that cannot be read writes nothing and fails.
    bool generate(const String& table_file, const String& out_dir, int* written = nullptr) const;
};
