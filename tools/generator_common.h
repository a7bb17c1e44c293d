// What the table generators share: reading a designer table so that a missing or unreadable one
// fails before anything is written, cells by column, ids fit for file names, and record and
// index files written whole.
#pragma once

#include "engine/core/variant.h"

class Resource;

namespace generator_common {

// The cell of a row, "" when the column is missing.
String cell(const Dictionary& row, const char* column);
String lower(const String& s);
// An id becomes part of a file name: letters, digits, '_' and '-' only.
bool usable_id(const String& id);
// The rows of the CSV table keyed by its header; false, with the path in a log line, when the
// file is missing or cannot be read.
bool read_table(const String& table_file, Array& rows);
bool make_out_dir(const String& out_dir, const char* tool);
// The record as JSON at file, replacing an older one; logs the outcome.
bool write_record(const Resource& record, const String& file);
bool write_json(const Variant& value, const String& file);

}  // namespace generator_common
