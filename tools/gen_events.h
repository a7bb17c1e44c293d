// The event record generator: turns the designers' event table (one event per row) into event
// records, one file per row named after its id.
#pragma once

#include "engine/core/variant.h"
#include "game/simulation/event_data.h"

class EventGenerator {
public:
    String event_data_path = "resource/event/event_data";
    String generate_resource_path = "resource/event/";
    String dialog_resource_path = "resource/dialog_data/";
    String sound_resource_path = "resource/event/sound/";

    // The record of one table row; null when its "event_name" is empty.
    Ref<EventData> build_record(const Dictionary& row) const;
    // Reads the table at table_file and writes out_dir/event<id>.json for every row with an
    // event name, replacing older files. False when the table cannot be read, has no "id" column
    // or a record cannot be written; rows with an unusable id are skipped with a log line.
    bool generate(const String& table_file, const String& out_dir, int* written = nullptr) const;
};
