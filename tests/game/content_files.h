// Files the tests write under the content root in use (Paths::content_root()).
#pragma once

#include <gtest/gtest.h>

#include "engine/core/file_access.h"
#include "engine/core/json.h"
#include "engine/core/paths.h"

// Writes text as <content root>/<rel>, making its folders; false when it cannot.
inline bool write_content_file(const String& rel, const String& text) {
    const String file = Paths::content_path(rel);
    FileAccess::make_dirs(file.substr(0, file.find_last_of('/')));
    return FileAccess::write_text(file, text);
}

// The record <path>.json: fields with the class named under "record_type". Returns path.
inline String write_content_record(const String& path, const String& cls, Dictionary fields) {
    fields["record_type"] = cls;
    EXPECT_TRUE(write_content_file(path + ".json", JSON::stringify(fields))) << path;
    return path;
}
