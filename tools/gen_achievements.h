// The achievement generator: turns the designers' achievement table into one achievement
// record per named row and the starting progress "init_achievement.json".
#pragma once

#include "game/simulation/services/achievement_data.h"

class AchievementGenerator {
public:
    String generate_resource_path = "resource/achievement/";
    String icon_resource_path = "resource/achievement/icon/";
    static constexpr const char* INDEX_FILE = "init_achievement.json";

    // The record of one row; null when its "name" is empty.
    Ref<AchievementData> build_record(const Dictionary& row) const;
    // Reads the table and writes out_dir/achievement<id>.json per named row and the index
    // (api_name -> {"achieve_time": -1, "res"}; a repeated api_name keeps the later row). False,
    // with nothing written, when the table cannot be read or has no "api_name" column.
    bool generate(const String& table_file, const String& out_dir) const;
};
