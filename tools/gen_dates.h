// The date generator: turns the designers' date table (one date scene per row) into date records
// "ds_data<id>" and the date map's list "available_ds.json".
#pragma once

#include "engine/core/variant.h"
#include "game/characters/date_scene_data.h"

class DateGenerator {
public:
    static constexpr const char* TOOL = "gen-dates";
    static constexpr const char* LIST_FILE = "available_ds.json";

    String generate_resource_path = DateSceneData::FOLDER;
    String icon_path = DateSceneData::ICON_FOLDER;
    String date_scene_path = DateSceneData::SCENE_FOLDER;
    // Leaves the list as it is.
    bool ignore_progress = false;

    // The record of one table row; null when its "name" cell is empty. A "reward" the notation
    // reads otherwise than written and a "cost" that is not a whole number are warned.
    Ref<DateSceneData> build_record(const Dictionary& row) const;
    // Reads the table and writes out_dir/ds_data<id>.json per named row, then (unless
    // ignore_progress) out_dir/available_ds.json. A table that cannot be read writes nothing and
    // fails.
    bool generate(const String& table_file, const String& out_dir, int* written = nullptr) const;
};
