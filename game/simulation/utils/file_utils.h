// File helpers of the game and its generators: designer tables (CSV), JSON files, record
// folders and picture folders.
#pragma once

#include <functional>
#include <vector>

#include "engine/core/variant.h"
#include "engine/scene/resource.h"

class FileUtils {
public:
    FileUtils() = delete;

    // Reads a designer table: one dictionary per record (header column -> field text), in file
    // order; records of another width than the header are dropped. A missing file gives an
    // empty list and the ERROR line "No CSV found: <path>".
    static Array read_csv(const String& path);
    // The parsed content of a JSON file, or nil when it cannot be opened or is not valid JSON.
    static Variant read_json(const String& path);
    // Writes a record to its file under the content root ("resource/x/y" -> content/resource/x/y.json)
    // with a crash-safe replace; logs "[<name>] 保存成功: <path>" or the failure. False on failure,
    // with the writer's reason in error when given.
    static bool _save_to_resource(const Ref<Resource>& data, const String& path, String* error_out = nullptr);
    // Whether an id can be a record's file name: not empty, letters, digits, '_' and '-' only.
    static bool usable_id(const String& id);
    // Paths ("<folder>/<file>") of the text-form record files directly in a folder, in listing
    // order; empty when the folder cannot be opened.
    static std::vector<String> get_tres_files_in_folder(const String& path);
    // One picture (.png, .jpg, .webp) of the folder, chosen at random, as "<folder>/<file>";
    // empty when there is none.
    static String get_random_image_from_folder(const String& path = "resource/house_ui");

    // Records of a CSV text as dictionaries header column -> field text; rows whose width differs
    // from the header's are dropped.
    static Array parse_csv(const String& text);
    // A record parse_csv drops: its table row (the header is row 1), its field count and the
    // header's. Blank lines are dropped without a call.
    using DroppedRow = std::function<void(int64_t row, size_t fields, size_t columns)>;
    // parse_csv that also gives the table row of each record kept and calls dropped (when set)
    // for each record of another width.
    static Array parse_csv(const String& text, std::vector<int64_t>* row_numbers, const DroppedRow& dropped);
};
