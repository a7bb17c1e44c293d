// What the table generators share: reading a designer table so that a missing or unreadable one,
// or one without the columns the generator needs, fails before anything is written; cells by
// column; ids fit for file names; record and index files written whole, one record per row; and
// one reporting path for the cells a generator cannot take as written.
//
// Reporting: every line about a cell reads
//   [TOOL] TABLE row R column C: MESSAGE
// (TABLE the table's file name, R the row as a spreadsheet numbers it, the header being row 1).
// write_records and for_each_row build each row inside a RowScope, so warn_cell and read_cell
// name the table and the row themselves; a generator only names the column:
//   job->reward = read_cell(row, "reward", ExpressionUtils::convert_s_to_dict, 1, 1);
//   if (bad) warn_cell("icon", "unknown picture \"" + name + "\", row skipped");
// Records the CSV reader drops for their width are warned by open_table. Warnings never change
// what a cell reads as: the notation's own value rule stands.
#pragma once

#include <functional>
#include <initializer_list>
#include <utility>
#include <vector>

#include "engine/core/variant.h"
#include "engine/scene/resource.h"
#include "game/simulation/utils/expression_utils.h"

namespace generator_common {

// A designer table as open_table reads it.
struct Table {
    String tool;                       // the generator, first in every line: "gen-npcs"
    String name;                       // the table's file name: "npc_table.csv"
    Array rows;                        // one Dictionary per record kept, keyed by the header
    std::vector<int64_t> row_numbers;  // the table row of each record of rows
    std::vector<String> row_names;     // JSON tables: each row's name in lines, in place of its number
};

// The start of a run: reads the table and makes the output folder. False, with a log line and
// nothing written, when the table cannot be read, its header lacks one of required_columns (the
// line names the table and the first column missing) or the folder cannot be made. Each record
// of another width than the header is dropped with a warning naming its row and the first
// column it lacks (or the first field past the header).
bool open_table(const String& table_file, const String& out_dir, const char* tool, Table& table,
                std::initializer_list<const char*> required_columns);

// The whole text of a generator's input file; false, logging "No CSV found: <file>" when it is
// missing or the reason when it cannot be read.
bool read_table(const String& file, String& text);

// A designer table in JSON: an array of rows, or an object whose member list_key holds that
// array (its other members are ignored). The rows stand as they are in table.rows (not all need
// be objects) and are named in lines by their text "id", else by "#" and their position from 1.
enum class JsonTableRead {
    OK,
    UNREADABLE,  // missing ("No CSV found: <file>") or unreadable (the reason), logged by read_table
    MALFORMED,   // not JSON, or neither form: nothing logged, the generator says it in its words
};
JsonTableRead read_json_table(const String& table_file, const char* tool, const char* list_key, Table& table);

// While it lives, warn_cell and read_cell on this thread name this row of the table.
class RowScope {
public:
    RowScope(const Table& table, size_t index);
    ~RowScope();
    RowScope(const RowScope&) = delete;
    RowScope& operator=(const RowScope&) = delete;

private:
    const Table* table_;
    int64_t row_;
    String row_name_;
    const RowScope* outer_;
    friend String cell_place(const char* column);
    friend void report_unusable_id(const char* tool, const String& row_name, const String& id);
};

// Calls fn(row) for each record of the table inside its RowScope.
template <typename Fn>
void for_each_row(const Table& table, Fn fn) {
    for (size_t i = 0; i < table.rows.size(); ++i) {
        RowScope scope(table, i);
        fn(table.rows[i].as_dict());
    }
}

// The warning line about a cell of the current row (outside a RowScope only the column is named).
void warn_cell(const char* column, const String& message);
// The same line as an error, for a cell that makes the row unusable.
void error_cell(const char* column, const String& message);

// The cell of a row, "" when the column is missing.
String cell(const Dictionary& row, const char* column);
// read(cell, args...) with a warning for each note the notation readers give while reading it.
template <typename Read, typename... Args>
auto read_cell(const Dictionary& row, const char* column, Read read, Args&&... args) {
    ExpressionUtils::NotationNotes notes([column](const String& note) { warn_cell(column, note); });
    return read(cell(row, column), std::forward<Args>(args)...);
}
// The text without blanks (spaces, tabs, line ends) at either end.
String trimmed(const String& text);
// A number cell as a real; an empty text or one that is not a number gives 0.
double to_real(const String& text);
// to_real of the cell, with a warning when the cell holds something that is not a number.
double real_cell(const Dictionary& row, const char* column);
// An id becomes part of a file name: letters, digits, '_' and '-' only.
bool usable_id(const String& id);
// The record as JSON at file, replacing an older one; logs the outcome under the last segment of
// the record's path.
// error gets the writer's reason on a failure.
bool write_record(const Resource& record, const String& file, String* error = nullptr);
bool write_json(const Variant& value, const String& file);
// The error line of a row whose id cannot name a file (naming the current row); row_name may be
// empty.
void report_unusable_id(const char* tool, const String& row_name, const String& id);

// The content root that out_dir lies in when out_dir ends in records_folder ("." when it is that
// folder itself), else "".
String content_root(const String& out_dir, const String& records_folder);
// Whether a row that bakes a body from a template can: its "id", template and scene cells can
// name files (an empty scene cell bakes nothing and passes) and template_folder + the template
// cell is a registered scene (`what` names it in the warning). Each cell that fails is warned.
bool usable_body_cells(const Dictionary& row, const char* template_column, const char* scene_column,
                       const String& template_folder, const char* what);
// Writes a baked scene (a registered template with settable root properties filled in) as the
// scene record scene_path under root, printing "scene saved successfully" or "error saving scene: "
// with the file. False when it could not be written.
bool bake_scene(const String& scene_path, const String& template_scene, const Dictionary& properties,
                const String& root);

// How a generator's records are named: the tool in log lines, the file name before the id, and
// the record's id and (optional) row-name fields.
template <typename T>
struct RecordFiles {
    const char* tool;
    String prefix;
    String T::*id;
    String T::*name = nullptr;
};

// Makes a record of each row with build (a row that makes none is passed over) and writes it as
// out_dir/<prefix><id>.json, then hands it to on_written. A record whose id cannot name a file is
// reported and skipped. False when any record was skipped or not written.
template <typename T, typename Build, typename OnWritten>
bool write_records(const Table& table, const String& out_dir, const RecordFiles<T>& files, Build build,
                   OnWritten on_written) {
    bool ok = true;
    for_each_row(table, [&](const Dictionary& row) {
        Ref<T> record = build(row);
        if (record.is_null()) return;
        const String& id = (*record).*files.id;
        if (!usable_id(id)) {
            report_unusable_id(files.tool, files.name ? (*record).*files.name : String(), id);
            ok = false;
            return;
        }
        if (!write_record(*record, out_dir + "/" + files.prefix + id + ".json")) {
            ok = false;
            return;
        }
        on_written(record);
    });
    return ok;
}

// write_records whose records' paths are listed, in table order, as {list_key: paths} in
// out_dir/list_file (unless ignore_list); written counts the records written.
template <typename T, typename Build>
bool write_records_with_list(const Table& table, const String& out_dir, const RecordFiles<T>& files, Build build,
                             const char* list_key, const String& list_file, bool ignore_list, int* written) {
    Array list;
    const bool ok = write_records<T>(table, out_dir, files, build, [&](const Ref<T>& record) {
        list.push_back(record->get_path());
        if (written) ++*written;
    });
    if (!ignore_list && !write_json(Dictionary{{list_key, list}}, out_dir + "/" + list_file)) return false;
    return ok;
}

// The subcommand body of a generator run as "TOOL TABLE OUTDIR": checks the two arguments, runs
// generate(table, out_dir, &written) and logs how many `what` records it wrote.
int run_table_tool(const std::vector<String>& args, const char* tool, const char* what,
                   bool (*generate)(const String& table, const String& out_dir, int* written));
// The same for "TOOL TABLE OUTDIR [--ignore-progress]": generate is told whether the flag was given.
int run_table_tool(const std::vector<String>& args, const char* tool, const char* what,
                   const std::function<bool(const String& table, const String& out_dir, bool ignore_progress,
                                            int* written)>& generate);

}  // namespace generator_common
