/*
 * Reads tables from CSV or JSON, names the row and column a problem belongs to, and writes records
 * and other JSON files. open_table and read_json_table fill a Table; a RowScope then marks the row
 * being worked on through a thread-local pointer, which cell_place and report_unusable_id read for
 * their messages. A cell that spells no number is logged and read as 0, while a file that cannot
 * be read or written makes the function return false or an error value. The two run_table_tool
 * functions wrap a generator as a command.
 */
#include "tools/generator_common.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>

#include "engine/core/csv.h"
#include "engine/core/file_access.h"
#include "engine/core/json.h"
#include "engine/core/print.h"
#include "engine/scene/baked_scene.h"
#include "engine/scene/resource_loader.h"
#include "engine/scene/scene_registry.h"
#include "game/simulation/services/logger.h"
#include "game/simulation/utils/file_utils.h"

namespace generator_common {

String cell(const Dictionary& row, const char* column) { return row.get(column, "").to_string(); }

namespace {

// The number the whole text spells (blanks around allowed); false, value 0, when it spells none.
bool read_real(const String& text, double& value) {
    const char* start = text.c_str();
    char* end = nullptr;
    // strtod skips leading blanks itself, and the loop skips trailing ones. It also accepts "inf"
    // and turns 1e999 into infinity, which the isfinite test rejects.
    value = std::strtod(start, &end);
    while (end && (*end == ' ' || *end == '\t')) ++end;
    if (end != start && end && *end == '\0' && std::isfinite(value)) return true;  // JSON holds no NaN or infinity
    value = 0.0;
    return false;
}

}  // namespace

// Both positions are inclusive, hence the + 1: for " ab " b is 1, the last kept position is 2, and
// the length is 2. Text of blanks alone gives "".
String trimmed(const String& text) {
    const size_t b = text.find_first_not_of(" \t\r\n");
    if (b == String::npos) return "";
    return text.substr(b, text.find_last_not_of(" \t\r\n") - b + 1);
}

// The silent counterpart of real_cell. The result of read_real can be ignored because a failure
// has already set value to 0.
double to_real(const String& text) {
    double value = 0.0;
    read_real(text, value);
    return value;
}

bool usable_id(const String& id) { return FileUtils::usable_id(id); }

namespace {

// The innermost open scope of this thread, null outside any row. It points at a living RowScope,
// so scopes must end in the reverse order of their start.
thread_local const RowScope* current_row = nullptr;

}  // namespace

bool read_table(const String& table_file, String& text) {
    String error;
    if (!FileAccess::exists(table_file)) {
        Logger::error("No CSV found: %s", table_file);
        return false;
    }
    if (!FileAccess::read_text(table_file, text, &error)) {
        Logger::error("cannot read the table %s: %s", table_file, error);
        return false;
    }
    return true;
}

namespace {

String last_segment(const String& path) {
    const size_t slash = path.find_last_of('/');
    return slash == String::npos ? path : path.substr(slash + 1);
}

bool make_out_dir(const String& out_dir, const char* tool) {
    if (FileAccess::make_dirs(out_dir)) return true;
    Logger::error("[%s] cannot create %s", tool, out_dir);
    return false;
}

}  // namespace

// The required columns are checked before the folder is created, so a table refused for its header
// leaves no new folder behind.
bool open_table(const String& table_file, const String& out_dir, const char* tool, Table& table,
                std::initializer_list<const char*> required_columns) {
    // Resets whatever the caller's table held. Its name is the bare file name, which keeps the row
    // messages short.
    table = Table{tool, last_segment(table_file), {}, {}, {}};
    String text;
    if (!read_table(table_file, text)) return false;
    const auto records = Csv::parse_rows(text);
    // An empty file yields an empty header, so it fails on the first required column.
    const std::vector<String> header = records.empty() ? std::vector<String>() : records.front();
    for (const char* column : required_columns) {
        if (std::find(header.begin(), header.end(), String(column)) != header.end()) continue;
        Logger::error("[%s] %s: the table has no \"%s\" column, nothing written", tool, table_file, column);
        return false;
    }
    if (!make_out_dir(out_dir, tool)) return false;
    // Names the first column left without a field, or the first position past the header. With 4
    // columns, a row of 2 fields reports header[2] and a row of 6 fields reports "#5".
    table.rows = FileUtils::parse_csv(text, &table.row_numbers, [&](int64_t row, size_t fields, size_t columns) {
        const String column = fields < columns ? header[fields] : "#" + std::to_string(columns + 1);
        Logger::warn("[%s] %s row %d column %s: %d fields for the %d columns of the header, row dropped", tool,
                     table.name, row, column, int64_t(fields), int64_t(columns));
    });
    // A cell that is not UTF-8 would reach the records as replacement characters: it reads as empty.
    for (size_t i = 0; i < table.rows.size(); ++i) {
        Dictionary row = table.rows[i].as_dict();  // shares the row's storage
        // Bad columns are collected first and blanked afterwards, so the row is not changed while
        // it is being iterated.
        std::vector<Variant> bad;
        for (const auto& [column, value] : row)
            if (value.is_string() && !JSON::is_valid_utf8(value.as_string())) bad.push_back(column);
        for (const Variant& column : bad) {
            Logger::warn("[%s] %s row %d column %s: the cell is not UTF-8 text, cell skipped", tool, table.name,
                         i < table.row_numbers.size() ? table.row_numbers[i] : int64_t(i) + 2, column.to_string());
            row[column] = String();
        }
    }
    return true;
}

// Without a recorded number, index 0 counts as row 2, the line under the header. JSON tables
// supply row names, others fall back to the number. The table is held by pointer and must outlive
// the scope; outer_ remembers the enclosing scope for the destructor.
RowScope::RowScope(const Table& table, size_t index)
    : table_(&table),
      row_(index < table.row_numbers.size() ? table.row_numbers[index] : int64_t(index) + 2),
      row_name_(index < table.row_names.size() ? table.row_names[index] : std::to_string(row_)),
      outer_(current_row) {
    current_row = this;
}

// UNREADABLE has already been logged by read_table, but MALFORMED is returned without a message,
// so the caller has to report it.
JsonTableRead read_json_table(const String& table_file, const char* tool, const char* list_key, Table& table) {
    table = Table{tool, last_segment(table_file), {}, {}, {}};
    String text;
    if (!read_table(table_file, text)) return JsonTableRead::UNREADABLE;
    const Variant parsed = JSON::parse(text);
    if (parsed.is_array())
        table.rows = parsed.as_array();
    else if (parsed.is_dict() && parsed.as_dict().get(list_key).is_array())
        table.rows = parsed.as_dict().get(list_key).as_array();
    else
        return JsonTableRead::MALFORMED;
    for (size_t i = 0; i < table.rows.size(); ++i) {
        const Variant id = table.rows[i].as_dict().get("id");
        // Adds one name per row, keeping row_names aligned with rows for RowScope. An id that is
        // missing, empty or not a string becomes the position counted from 1, so the first row is
        // "#1".
        table.row_names.push_back(id.is_string() && !id.as_string().empty() ? id.as_string()
                                                                           : "#" + std::to_string(i + 1));
    }
    return JsonTableRead::OK;
}

// Hands the place back to the enclosing scope, so messages after a nested row name the outer row
// again.
RowScope::~RowScope() { current_row = outer_; }

// Inside a scope this gives, for example, "[gen-travels] travels.csv row 5 column cost"; outside
// one, only "column cost".
String cell_place(const char* column) {
    if (const RowScope* at = current_row)
        return format("[%s] %s row %s column %s", at->table_->tool, at->table_->name, at->row_name_, column);
    return format("column %s", column);
}

void warn_cell(const char* column, const String& message) { Logger::warn("%s: %s", cell_place(column), message); }

void error_cell(const char* column, const String& message) { Logger::error("%s: %s", cell_place(column), message); }

double real_cell(const Dictionary& row, const char* column) {
    const String text = cell(row, column);
    double value = 0.0;
    // A blank cell counts as 0 without a warning; only text that is there but spells no finite
    // number, such as "abc", is reported.
    if (!read_real(text, value) && text.find_first_not_of(" \t") != String::npos)
        warn_cell(column, "\"" + text + "\" is not a number, read as 0");
    return value;
}

// The log lines take their name from the record's path, so set_path has to come before this call.
// error_out may be null and is written only on failure.
bool write_record(const Resource& record, const String& file, String* error_out) {
    String error;
    const String name = last_segment(record.get_path());
    const String json = JSON::stringify(ResourceLoader::record_to_dict(record), "\t") + "\n";
    if (!FileAccess::replace_atomically(file, json, &error)) {
        Logger::error("[%s] 保存失败，错误代码: %s", name, error);
        if (error_out) *error_out = error;
        return false;
    }
    Logger::info("[%s] 保存成功: %s", name, file);
    return true;
}

bool write_json(const Variant& value, const String& file) {
    String error;
    if (!FileAccess::replace_atomically(file, JSON::stringify(value, "\t") + "\n", &error)) {
        Logger::error("cannot write %s: %s", file, error);
        return false;
    }
    return true;
}

// Strips records_folder from the end of out_dir: "out/resource/travel" with "resource/travel/"
// gives "out", and equal paths give ".". The size test comes first because the unsigned
// subtractions after it would wrap. The '/' test rejects a partial folder name such as
// "myresource/travel".
String content_root(const String& out_dir, const String& records_folder) {
    String dir = out_dir, folder = records_folder;
    while (!dir.empty() && dir.back() == '/') dir.pop_back();
    while (!folder.empty() && folder.back() == '/') folder.pop_back();
    if (dir == folder) return ".";
    if (dir.size() <= folder.size() || dir.compare(dir.size() - folder.size(), folder.size(), folder) != 0 ||
        dir[dir.size() - folder.size() - 1] != '/')
        return String();
    return dir.substr(0, dir.size() - folder.size() - 1);
}

bool usable_body_cells(const Dictionary& row, const char* template_column, const char* scene_column,
                       const String& template_folder, const char* what) {
    bool ok = true;
    for (const char* column : {"id", template_column, scene_column}) {
        const String value = cell(row, column);
        // Compares pointers, not text, which works because the list holds scene_column itself.
        // Only the scene cell may be empty.
        if (column == scene_column && value.empty()) continue;
        if (usable_id(value)) continue;
        warn_cell(column, "\"" + value + "\" cannot name a file; the row is skipped");
        ok = false;
    }
    const String template_scene = template_folder + cell(row, template_column);
    // Looked up only when the cells passed, so a bad name does not bring a second warning about a
    // missing scene.
    if (ok && !SceneRegistry::exists(template_scene)) {
        warn_cell(template_column, "no " + String(what) + " " + template_scene + "; the row is skipped");
        ok = false;
    }
    return ok;
}

// scene_path is both the record's own path and the file's place under root: root "out" and path
// "scene/a" give "out/scene/a.json". The folder is made first, and if that fails no write is
// tried.
bool bake_scene(const String& scene_path, const String& template_scene, const Dictionary& properties,
                const String& root) {
    Ref<BakedScene> scene = Ref<BakedScene>::make();
    scene->set_path(scene_path);
    scene->template_scene = template_scene;
    scene->properties = properties;
    const String file = root + "/" + scene_path + ".json";
    const size_t slash = file.find_last_of('/');
    if (FileAccess::make_dirs(file.substr(0, slash)) && write_record(*scene, file)) {
        print_line("scene saved successfully");
        return true;
    }
    print_line("error saving scene: " + file);
    return false;
}

// Works with or without an open scope or a row name, adding to the message only the parts that are
// known.
void report_unusable_id(const char* tool, const String& row_name, const String& id) {
    String where = "[" + String(tool) + "]";
    if (const RowScope* at = current_row) where += " " + at->table_->name + " row " + at->row_name_;
    if (!row_name.empty()) where += " \"" + row_name + "\"";
    Logger::error("%s: unusable id \"%s\", row skipped", where, id);
}

int run_table_tool(const std::vector<String>& args, const char* tool, const char* what,
                   bool (*generate)(const String& table, const String& out_dir, int* written)) {
    if (args.size() != 2) {
        Logger::error("usage: contenttool %s TABLE OUTDIR", tool);
        return 2;
    }
    // Starts at 0 because the summary line below is printed even when generate fails.
    int written = 0;
    const bool ok = generate(args[0], args[1], &written);
    Logger::info("[%s] %d %s records written to %s", tool, written, what, args[1]);
    return ok ? 0 : 1;
}

int run_table_tool(const std::vector<String>& args, const char* tool, const char* what,
                   const std::function<bool(const String& table, const String& out_dir, bool ignore_progress,
                                            int* written)>& generate) {
    std::vector<String> paths;
    bool ignore_progress = false;
    for (const String& a : args) {
        // The flag may stand anywhere. Any other argument counts as a path, so a mistyped flag
        // beside two paths makes three and ends in the usage line.
        if (a == "--ignore-progress")
            ignore_progress = true;
        else
            paths.push_back(a);
    }
    if (paths.size() != 2) {
        Logger::error("usage: contenttool %s TABLE OUTDIR [--ignore-progress]", tool);
        return 2;
    }
    int written = 0;
    const bool ok = generate(paths[0], paths[1], ignore_progress, &written);
    Logger::info("[%s] %d %s records written to %s", tool, written, what, paths[1]);
    return ok ? 0 : 1;
}

}  // namespace generator_common
