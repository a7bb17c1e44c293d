/*
 * Loads a JSON document for the skeleton tools and gives them one shared form of warning. read()
 * reports its own failures, so a caller needs no message of its own.
 */
#include "tools/skel_json.h"

#include "engine/core/file_access.h"
#include "engine/core/json.h"
#include "engine/core/print.h"

namespace skel_json {

namespace {

// The text through the end of the given 1-based line.
String text_through_line(const String& text, int line) {
    size_t end = 0;
    for (int n = 0; n < line && end != String::npos; ++n) {
        end = text.find('\n', n == 0 ? 0 : end + 1);
    }
    return end == String::npos ? text : text.substr(0, end);
}

}  // namespace

bool read(const String& file, const String& missing_line, Variant& doc) {
    String text;
    if (!FileAccess::exists(file)) {
        print_line(missing_line);
    } else if (String reason; !FileAccess::read_text(file, text, &reason)) {
        print_error(file + ": cannot be read: " + reason);
        return false;
    }
    String error;
    int line = 0;
    doc = JSON::parse(text, &error, &line);
    if (!error.empty()) {
        print_line("JSON Parse Error: " + error + " in " + text_through_line(text, line) + " at line " +
                   std::to_string(line));
        return false;
    }
    return true;
}

void warn(const char* tool, const String& file, const String& entry, const String& what) {
    print_warning("[" + String(tool) + "] " + file + ": " + entry + ": " + what);
}

}  // namespace skel_json
