// Reads a ledger's starting index, a JSON object shipped under the content root.
#pragma once

#include "engine/core/variant.h"

// The object in content/<path>.json, or an empty dictionary (with a log line) when the file is
// missing or not an object.
Dictionary read_ledger_index(const String& path);
