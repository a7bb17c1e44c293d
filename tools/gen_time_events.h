// The timed-event generator: turns the designers' timed-event table into one timed-event record
// per named row and the index file that lists them in firing order.
#pragma once

#include "game/simulation/services/time_event_data.h"

class TimeEventGenerator {
public:
    String generate_resource_path = "resource/time_event/";
    String file_prefix = "time_event";
    static constexpr const char* INDEX_FILE = "time_event_progress.json";
    // Leaves the index file as it is.
    bool ignore_progress = false;

    // The record of one row; null when its "event_name" is empty.
    Ref<TimeEventData> build_record(const Dictionary& row) const;
    // Reads the table and writes out_dir/time_event<id>.json per named row and the index. False,
    // with nothing written, when the table cannot be read; false when a row's id is unusable
    // (that row is skipped) or a file cannot be written.
    bool generate(const String& table_file, const String& out_dir) const;
};
