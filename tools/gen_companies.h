// The company generator: turns the designers' company table (one company per row) into company
// records and the index "company_pool.json" that the company entrance reads.
#pragma once

#include "engine/core/variant.h"
#include "game/careers/company_data.h"

class CompanyGenerator {
public:
    String generate_resource_path = CompanyData::FOLDER;
    String company_scene_path = CompanyData::SCENE_FOLDER;
    String emp_scene_path = CompanyData::SCENE_FOLDER;
    String data_prefix = CompanyData::FILE_PREFIX;

    // The record of one table row; null when its "name" cell is empty or a scene cell is not a
    // relative path inside the scene folder (reported).
    Ref<CompanyData> build_record(const Dictionary& row) const;
    // Reads the table, writes out_dir/company<id>.json per named row and then
    // out_dir/company_pool.json with "total", "by_type" and "by_key". A table that cannot be read
    // writes nothing and fails.
    bool generate(const String& table_file, const String& out_dir, int* written = nullptr) const;
};
