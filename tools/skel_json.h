// Reading the skeleton texts the art converters and listers take: the file's whole text parsed
// as JSON, with the two failure lines a developer reads on the console.
#pragma once

#include "engine/core/variant.h"

namespace skel_json {

// The parsed document of file. A missing file prints missing_line (which may name the path) and
// is then parsed as the empty text, so it fails too; a parse error prints
//   JSON Parse Error: <message> in <the text up to the failing line> at line <n>
// False on either, nothing else printed.
[[nodiscard]] bool read(const String& file, const String& missing_line, Variant& doc);

// The console line for a dropped or changed input value: "[tool] file: entry: what".
void warn(const char* tool, const String& file, const String& entry, const String& what);

}  // namespace skel_json
