// The travel generator: turns the designers' travel table (one destination per row) into travel
// records "travel<id>", the travel menu file (destination panel -> destination paths, all eight
// panels), the starting travel progress (destination -> its photos and recipes), and writes each
// price level's shown price ("base", the cost of the level's last row) back into the price file.
#pragma once

#include "engine/core/variant.h"
#include "game/careers/travel_data.h"

class TravelGenerator {
public:
    String generate_resource_path = "resource/travel/";
    String dialog_resource_path = "resource/dialog_data/";
    String event_resource_path = "resource/event/";
    String photo_resource_path = "resource/travel/photo/";
    String background_resource_path = "resource/travel/background/";
    String bgm_resource_path = "resource/travel/bgm/";
    String scene_resource_path = "scene/travel/background_scene/";

    // The record of one table row; null when its "name" is empty. A cell the record cannot take
    // (a cost level that is none of the eight, a photo or recipe cell that is not plain names, a
    // path that leaves the content folder) is an error naming row and column, and *bad is set.
    Ref<TravelData> build_record(const Dictionary& row, bool* bad) const;
    // Reads the table and the price file, then writes the records and the three JSON files. False,
    // writing nothing, when either input cannot be read; false as well when a row was refused or
    // a file could not be written.
    bool generate(const String& table_file, const String& price_file, const String& out_dir,
                  int* written = nullptr) const;
};
