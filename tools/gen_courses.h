// The course record generator: turns the designers' course table (one course per row) into
// course records, the starting course ledger "course_progress.json" and the starting quiz pool
// "course_question_pool.json".
#pragma once

#include "engine/core/variant.h"
#include "game/careers/course_data.h"

class CourseGenerator {
public:
    String generate_resource_path = "resource/course/";
    String job_resource_path = "resource/job/";
    String dialog_resource_path = "resource/dialog_data/";
    String event_resource_path = "resource/event/";
    String course_icon_path = "resource/course/course_icon/";

    static constexpr const char* PROGRESS_FILE = "course_progress.json";
    static constexpr const char* QUESTION_POOL_FILE = "course_question_pool.json";

    // The record of one table row (its path set); null when its "name" is empty.
    Ref<CourseData> build_record(const Dictionary& row) const;

    struct Output {
        std::vector<Ref<CourseData>> records;  // in table order
        Dictionary progress;                   // course path -> 0
        Dictionary question_pool;              // course path -> question paths
    };
    // Every named row of the table rows (dictionaries keyed by the header).
    Output build(const Array& rows) const;

    // Reads the table and writes one record per course plus the two index files into out_dir.
    // A table that cannot be read writes nothing and fails with the path in the log; a row with
    // an unusable id is skipped and reported; false when anything was not written.
    bool generate(const String& table_file, const String& out_dir, int* written = nullptr) const;
};
