// What the record generators share: reading table cells and writing one record file.
#pragma once

#include "engine/scene/resource.h"

namespace gen_records {

// The cell of a column, "" when the row has none.
String cell(const Dictionary& row, const char* column);
// A number cell as a real; an empty or non-numeric text gives 0.
double to_real(const String& text);
// An id becomes part of a file name: letters, digits, '_' and '-' only.
bool usable_id(const String& id);
// Writes the record as its file holds it (tab-indented JSON), replacing an older file; false
// with an error line when it cannot.
bool write_record(const Resource& record, const String& file);

}  // namespace gen_records
