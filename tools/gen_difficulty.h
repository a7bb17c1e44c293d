// The difficulty table generator: turns the designers' difficulty table (one row per difficulty
// and variable) into difficulty_data.json, which the world's difficulty system applies.
#pragma once

#include "engine/core/variant.h"
#include "tools/generator_common.h"

class DifficultyGenerator {
public:
    static constexpr const char* OUTPUT_FILE = "difficulty_data.json";

    // The table object: difficulty -> variable name -> {"v_type", "value", "possible_path",
    // "property"}, each key only where its cell is not empty. Rows without a difficulty or a
    // variable name are skipped; a later row replaces an earlier one with the same pair.
    static Dictionary build(const generator_common::Table& rows);
    // Reads the CSV table and writes out_dir/difficulty_data.json as compact JSON with sorted
    // keys. False when the table cannot be read or the file cannot be written.
    static bool generate(const String& table_file, const String& out_dir);
};
