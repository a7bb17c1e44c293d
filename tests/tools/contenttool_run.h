// Runs the built contenttool for the tools tests.
#pragma once

#include <cstdlib>

#include "engine/core/file_access.h"
#include "engine/core/json.h"

// The exit status of "contenttool <args>"; its output (both streams) goes to *output when given,
// else it is dropped. -1 when the tool is not built.
inline int run_contenttool(const String& args, String* output = nullptr) {
    const String tool = String(LIFESIM_BINARY_DIR) + "/contenttool";
    if (!FileAccess::exists(tool)) return -1;
    const String log = String(LIFESIM_BINARY_DIR) + "/contenttool_run.log";
    const int status = std::system((tool + " " + args + " > " + (output ? log : "/dev/null") + " 2>&1").c_str());
    if (output) {
        output->clear();
        FileAccess::read_text(log, *output);
    }
    return status;
}

// A JSON file's value; nil when it cannot be read or parsed.
inline Variant read_json_file(const String& file) {
    String text, error;
    if (!FileAccess::read_text(file, text, &error)) return Variant();
    return JSON::parse(text, &error);
}
