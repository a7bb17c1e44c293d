// The job record generator: turns the designers' job table (one job per row) into job records,
// one file per row named after its id, and the job index "job_progress.json" that starts the
// player's job ledger.
#pragma once

#include "engine/core/variant.h"
#include "game/careers/job_data.h"

class JobGenerator {
public:
    String job_data_path = "resource/job/job_data";
    String generate_resource_path = "resource/job/";
    String course_resource_path = "resource/course/";
    String dialog_resource_path = "resource/dialog_data/";
    String event_resource_path = "resource/event/";
    String job_scene_path = "scene/job/background_scene/";
    String job_icon_path = "resource/job/job_icon/";

    // The record of one table row; null when its "name" is empty.
    Ref<JobData> build_record(const Dictionary& row) const;
    // Reads the table at table_file and writes out_dir/job<id>.json for every row with a name,
    // then out_dir/job_progress.json with every written job at 0 points. False, writing nothing,
    // when the table cannot be read or has no "id" column; false as well when a record cannot be
    // written. Rows with an unusable id are skipped with a log line.
    bool generate(const String& table_file, const String& out_dir, int* written = nullptr) const;
};
