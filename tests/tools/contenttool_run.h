// Runs the built contenttool for the tools tests.
#pragma once

#include <cstdlib>

#include "engine/core/file_access.h"

// The exit status of "contenttool <args>" with its output dropped; -1 when it is not built.
inline int run_contenttool(const String& args) {
    const String tool = String(LIFESIM_BINARY_DIR) + "/contenttool";
    if (!FileAccess::exists(tool)) return -1;
    return std::system((tool + " " + args + " > /dev/null 2>&1").c_str());
}
