// Runs the built contenttool for the tools tests.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>

#include "engine/core/file_access.h"
#include "engine/core/json.h"
#include "game/simulation/utils/file_utils.h"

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
inline Variant read_json_file(const String& file) { return FileUtils::read_json(file); }

// Expects out to hold "<name>.json" equal to each entry of the fixture's expected file (an object
// of file name to record); returns the expected object.
inline Dictionary expect_expected_output(const String& expected_file, const String& out) {
    const Dictionary expected = read_json_file(expected_file).as_dict();
    EXPECT_FALSE(expected.empty()) << expected_file;
    for (const auto& [name, value] : expected) {
        SCOPED_TRACE(name.to_string());
        EXPECT_EQ(read_json_file(out + "/" + name.to_string() + ".json"), value);
    }
    return expected;
}

// Runs "contenttool TOOL TABLE OUT" on a shipped table (content-relative) and expects it to write
// exactly the shipped files of folder (content-relative); the failure says how to regenerate.
inline void expect_shipped_output(const String& tool, const String& table, const String& folder, const String& out) {
    const String content = String(LIFESIM_SOURCE_DIR) + "/content";
    std::filesystem::remove_all(out.c_str());
    String log;
    ASSERT_EQ(run_contenttool(tool + " " + content + "/" + table + " " + out, &log), 0) << log;
    const std::vector<String> written = FileAccess::list_dir(out);
    ASSERT_FALSE(written.empty());
    EXPECT_EQ(written.size(), FileAccess::list_dir(content + "/" + folder).size());
    for (const String& name : written) {
        SCOPED_TRACE(name);
        EXPECT_EQ(read_json_file(out + "/" + name), read_json_file(content + "/" + folder + "/" + name))
            << "regenerate with contenttool " << tool << " content/" << table << " content/" << folder;
    }
}
