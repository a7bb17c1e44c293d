// The dialogue record generator: turns the designers' dialogue table (one line, question or chat
// topic per row) into dialogue records and the list of lines the idle player says to itself.
#pragma once

#include <vector>

#include "engine/core/variant.h"
#include "game/characters/dialog_data.h"

class DialogGenerator {
public:
    static constexpr const char* IDLE_LIST_FILE = "idle_self_talk_list.json";
    static constexpr const char* IDLE_LIST_KEY = "idle_self_talk_list";

    String generate_resource_path = DialogData::FOLDER;
    String investment_resource_path = "resource/investment/";

    // The record of one table row; null when its "content" cell is missing or empty.
    Ref<DialogData> build_record(const Dictionary& row) const;
    // A "dialog_context" cell in key-value notation, the first investment id token of each text
    // value ("investmentid" and the record number) turned into that option's record path.
    Dictionary build_context(const String& cell) const;
    // Reads the table and writes out_dir/dialog<id>.json for every row with content, replacing
    // older files, then out_dir/idle_self_talk_list.json. A table that cannot be read writes
    // nothing and fails; rows with an id unfit for a file name are skipped with a log line and
    // make the run fail.
    bool generate(const String& table_file, const String& out_dir, int* written = nullptr) const;
};
