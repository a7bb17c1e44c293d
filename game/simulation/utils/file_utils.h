// File helpers of the game and its generators: designer tables (CSV), JSON files, record
// folders and picture folders.
#pragma once

#include <vector>

#include "engine/core/variant.h"
#include "engine/scene/resource.h"

class FileUtils {
public:
    FileUtils() = delete;

    // Rows of a CSV text: fields separated by commas; a field in double quotes may hold commas
    // and line breaks, and "" inside it stands for one quote. Blank lines give empty rows.
    static std::vector<std::vector<String>> parse_csv_rows(const String& text);
    // Reads a designer table: one dictionary per record (header column -> field text), in file
    // order; records of another width than the header are dropped. A missing file gives an
    // empty list and the ERROR line "No CSV found: <path>".
    static Array read_csv(const String& path);
    // The parsed content of a JSON file, or nil when it cannot be opened or is not valid JSON.
    static Variant read_json(const String& path);
    // Writes a record to its file under the content root ("resource/x/y" -> content/resource/x/y.json)
    // with a crash-safe replace; logs "[<name>] 保存成功: <path>" or the failure. False on failure.
    static bool _save_to_resource(const Ref<Resource>& data, const String& path);
    // Paths ("<folder>/<file>") of the text-form record files directly in a folder, in listing
    // order; empty when the folder cannot be opened.
    static std::vector<String> get_tres_files_in_folder(const String& path);
    // One picture (.png, .jpg, .webp) of the folder, chosen at random, as "<folder>/<file>";
    // empty when there is none.
    static String get_random_image_from_folder(const String& path = "resource/house_ui");

    // Where a path lies on disk: absolute paths as they are, "user://" under the per-user folder,
    // anything else ("res://" or relative) under the content root.
    static String resolve_path(const String& path);

    // Records of a CSV text as dictionaries header column -> field text; rows whose width differs
    // from the header's are dropped.
    static Array parse_csv(const String& text);
};
