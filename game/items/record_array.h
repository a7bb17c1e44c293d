// Lists of sub-records in record files: each entry a record path or an inline record.
#pragma once

#include "engine/scene/resource.h"

// The records of a list value: objects are kept, paths and inline records are loaded; entries
// that are neither are dropped with an error line naming origin.
Array record_array(const Variant& value, const String& origin);
