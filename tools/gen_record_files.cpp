/*
 * Reads table cells as text or numbers, checks ids, and saves a record as JSON closed by a
 * newline.
 */
#include "tools/gen_record_files.h"

#include <cctype>
#include <cstdlib>

#include "engine/core/file_access.h"
#include "engine/core/json.h"
#include "engine/scene/resource_loader.h"
#include "game/simulation/services/logger.h"

namespace gen_records {

String cell(const Dictionary& row, const char* column) { return row.get(column, "").to_string(); }

double to_real(const String& text) {
    const char* start = text.c_str();
    char* end = nullptr;
    // strtod leaves end at start when it converts nothing. "12 " stops at the blank, which the
    // loop skips, giving 12; "12x" stops at 'x' and gives 0.
    const double v = std::strtod(start, &end);
    while (end && (*end == ' ' || *end == '\t')) ++end;
    return end == start || (end && *end != '\0') ? 0.0 : v;
}

bool usable_id(const String& id) {
    if (id.empty()) return false;
    // The cast matters: isalnum is undefined for negative char values.
    for (char c : id)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-')) return false;
    return true;
}

bool write_record(const Resource& record, const String& file) {
    String error;
    const String json = JSON::stringify(ResourceLoader::record_to_dict(record), "\t") + "\n";
    if (!FileAccess::replace_atomically(file, json, &error)) {
        Logger::error("cannot write %s: %s", file, error);
        return false;
    }
    return true;
}

}  // namespace gen_records
