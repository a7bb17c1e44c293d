/*
 * Turns table text, JSON files and folder listings into values and paths, and writes records back
 * as JSON. Results and log lines keep the path as the caller wrote it; it is resolved only for the
 * disk access itself. The two file readers log a failure and hand back an empty value, so a caller
 * that must tell a missing file from an empty one cannot do it by the result. Both CSV entry
 * points end in the three-argument parse_csv, which decides what counts as a record.
 */
#include "game/simulation/utils/file_utils.h"

#include <cctype>

#include "engine/core/csv.h"
#include "engine/core/file_access.h"
#include "engine/core/json.h"
#include "engine/core/paths.h"
#include "engine/core/print.h"
#include "engine/core/random.h"
#include "engine/scene/resource_loader.h"
#include "game/simulation/services/logger.h"

namespace {
bool ends_with(const String& s, const String& suffix) {
    // The length test must come first: the subtraction is unsigned and would wrap for a text
    // shorter than the suffix.
    return s.size() >= suffix.size() && s.compare(s.size() - suffix.size(), suffix.size(), suffix) == 0;
}

String join_path(const String& dir, const String& name) {
    // An empty folder adds no separator, since "/name" would point to the root instead of a
    // relative file.
    if (dir.empty()) return name;
    return dir.back() == '/' ? dir + name : dir + "/" + name;
}

String last_segment(const String& path) {
    const size_t slash = path.find_last_of('/');
    return slash == String::npos ? path : path.substr(slash + 1);
}

}  // namespace

Array FileUtils::read_csv(const String& path) {
    String text;
    if (!FileAccess::read_text(Paths::resolve(path), text)) {
        Logger::error("No CSV found: %s", path);
        return Array();
    }
    return parse_csv(text);
}

Variant FileUtils::read_json(const String& path) {
    String text;
    if (!FileAccess::read_text(Paths::resolve(path), text)) {
        print_error(format("无法打开文件: %s", path));
        return Variant();
    }
    String error;
    int line = 0;
    Variant data = JSON::parse(text, &error, &line);
    // Nil alone does not prove a failure, because a JSON null has no other value to become; the
    // message tells the two apart.
    if (data.is_nil() && !error.empty()) Logger::error("[FileUtils] %s:%d: %s", path, line, error);
    return data;
}

bool FileUtils::_save_to_resource(const Ref<Resource>& data, const String& path, String* error_out) {
    const String name = last_segment(path);
    const String file = ResourceLoader::record_file(path);
    String error;
    bool ok = false;
    // The order of the tests matters: data is dereferenced only in the last branch, after both the
    // reference and the file path have been checked.
    if (!data.is_valid())
        error = "no record";
    else if (file.empty())
        error = "unusable record path";
    else {
        const size_t slash = file.find_last_of('/');
        if (slash != String::npos) FileAccess::make_dirs(file.substr(0, slash));
        ok = FileAccess::replace_atomically(file, JSON::stringify(ResourceLoader::record_to_dict(*data), "\t") + "\n",
                                            &error);
    }
    if (ok)
        Logger::info("[%s] 保存成功: %s", name, path);
    else
        Logger::error("[%s] 保存失败，错误代码: %s", name, error);
    // On success error_out is left untouched, so a caller should test the return value and not the
    // text.
    if (!ok && error_out) *error_out = error;
    return ok;
}

bool FileUtils::usable_id(const String& id) {
    if (id.empty()) return false;
    // The cast is needed because isalnum is undefined for negative char values, which bytes of
    // non-ASCII text can be. Dots and slashes fail, so "job_1" passes while "a.b" and "a/b" do
    // not.
    for (char c : id)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-')) return false;
    return true;
}

std::vector<String> FileUtils::get_tres_files_in_folder(const String& path) {
    std::vector<String> out;
    const String dir = Paths::resolve(path);
    if (!FileAccess::dir_exists(dir)) return out;
    for (const String& name : FileAccess::list_dir(dir))
        if (ends_with(name, ".json")) out.push_back(join_path(path, name));
    return out;
}

String FileUtils::get_random_image_from_folder(const String& path) {
    std::vector<String> images;
    for (const String& name : FileAccess::list_dir(Paths::resolve(path)))
        if (ends_with(name, ".png") || ends_with(name, ".jpg") || ends_with(name, ".webp")) images.push_back(name);
    // Must precede the draw, whose upper bound would be -1 for an empty list.
    if (images.empty()) return String();
    return join_path(path, images[size_t(Random::randi_range(0, int64_t(images.size()) - 1))]);
}

Array FileUtils::parse_csv(const String& text) { return parse_csv(text, nullptr, nullptr); }

Array FileUtils::parse_csv(const String& text, std::vector<int64_t>* row_numbers, const DroppedRow& dropped) {
    Array records;
    const std::vector<std::vector<String>> rows = Csv::parse_rows(text);
    if (rows.empty()) return records;
    const std::vector<String>& header = rows.front();
    for (size_t r = 1; r < rows.size(); ++r) {
        const std::vector<String>& row = rows[r];
        if (row.size() != header.size() || header.empty()) {
            // Index r counts from 0 at the header, so r + 1 is the table row: the first record has
            // r = 1 and is row 2.
            if (dropped && !row.empty()) dropped(int64_t(r) + 1, row.size(), header.size());
            continue;
        }
        Dictionary record;
        // When two columns share a header text, the later column overwrites the earlier one.
        for (size_t c = 0; c < header.size(); ++c) record[header[c]] = row[c];
        records.push_back(record);
        // Pushed only along with a record, so both lists grow in step when row_numbers starts
        // empty.
        if (row_numbers) row_numbers->push_back(int64_t(r) + 1);
    }
    return records;
}
