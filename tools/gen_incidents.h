// The incident generator: turns the designers' incident table (one incident per row) into incident
// records and "incident_pool.json", the root incidents the incident system picks from (every
// incident some row names as a child is left out of it).
#pragma once

#include "engine/core/variant.h"
#include "game/careers/incident_data.h"

class IncidentGenerator {
public:
    static constexpr const char* POOL_FILE = "incident_pool.json";
    static constexpr const char* FILE_PREFIX = "incident";

    String generate_resource_path = "resource/incident/";
    String display_pic_path = "resource/incident/display_pic/";
    String icon_path = "resource/incident/icon/";
    String course_resource_path = "resource/course/";
    // The folder of course records that courseid tokens are checked against ("": not checked).
    String course_dir;

    // The record of one table row (its path set); null when its "name" is empty. Cells that a
    // notation drops or reads otherwise, unknown courses and bad numbers are warned about.
    Ref<IncidentData> build_record(const Dictionary& row) const;
    // Reads the table and writes out_dir/incident<id>.json per named row, then the pool. A table
    // that cannot be read writes nothing and fails; courses are looked up beside out_dir.
    bool generate(const String& table_file, const String& out_dir, int* written = nullptr);
};
