// What the table generators share: reading a designer table so that a missing or unreadable one
// (or one without the column the generator needs) fails before anything is written, cells by
// column, ids fit for file names, and record and index files written whole, one record per row.
#pragma once

#include "engine/core/variant.h"
#include "engine/scene/resource.h"

namespace generator_common {

// The cell of a row, "" when the column is missing.
String cell(const Dictionary& row, const char* column);
// A number cell as a real; an empty text or one that is not a number gives 0.
double to_real(const String& text);
// An id becomes part of a file name: letters, digits, '_' and '-' only.
bool usable_id(const String& id);
// The rows of the CSV table keyed by its header; false, with the path in a log line, when the
// file is missing or cannot be read.
bool read_table(const String& table_file, Array& rows);
bool make_out_dir(const String& out_dir, const char* tool);
// The start of a run: reads the table and makes the output folder. False, with a log line and
// nothing written, when the table cannot be read, its header lacks required_column (when one is
// named) or the folder cannot be made.
bool open_table(const String& table_file, const String& out_dir, const char* tool, Array& rows,
                const char* required_column = nullptr);
// The record as JSON at file, replacing an older one; logs the outcome under the last segment of
// the record's path.
bool write_record(const Resource& record, const String& file);
bool write_json(const Variant& value, const String& file);
// The error line of a row whose id cannot name a file; row_name may be empty.
void report_unusable_id(const char* tool, const String& row_name, const String& id);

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
bool write_records(const Array& rows, const String& out_dir, const RecordFiles<T>& files, Build build,
                   OnWritten on_written) {
    bool ok = true;
    for (const Variant& r : rows) {
        Ref<T> record = build(r.as_dict());
        if (record.is_null()) continue;
        const String& id = (*record).*files.id;
        if (!usable_id(id)) {
            report_unusable_id(files.tool, files.name ? (*record).*files.name : String(), id);
            ok = false;
            continue;
        }
        if (!write_record(*record, out_dir + "/" + files.prefix + id + ".json")) {
            ok = false;
            continue;
        }
        on_written(record);
    }
    return ok;
}

// The subcommand body of a generator run as "TOOL TABLE OUTDIR": checks the two arguments, runs
// generate(table, out_dir, &written) and logs how many `what` records it wrote.
int run_table_tool(const std::vector<String>& args, const char* tool, const char* what,
                   bool (*generate)(const String& table, const String& out_dir, int* written));

}  // namespace generator_common
