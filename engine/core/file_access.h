// Whole-file reads and writes, folder listing and a crash-safe replace. Failures return false
// with the platform's reason in error and errno set to its code.
#pragma once

#include <vector>

#include "engine/core/variant.h"

class FileAccess {
public:
    static bool exists(const String& path);  // a regular file
    static bool dir_exists(const String& path);
    static bool read_text(const String& path, String& out, String* error = nullptr);
    static bool read_bytes(const String& path, Bytes& out, String* error = nullptr);
    static bool write_text(const String& path, const String& data, String* error = nullptr);
    static bool write_bytes(const String& path, const Bytes& data, String* error = nullptr);
    // The step at which a replace failed.
    enum ReplaceResult { REPLACED, REPLACE_OPEN_FAILED, REPLACE_WRITE_FAILED, REPLACE_RENAME_FAILED };
    // The one crash-safe replace: writes a new temporary file beside path (create_temp_beside),
    // flushes it to disk, renames it over path and syncs the folder, so path holds either the old
    // or the new content after a crash. On failure the old file stays, reason holds the
    // platform's and the temporary file is removed; tmp_used receives its name.
    // mode is the new file's permission bits (before the umask).
    static ReplaceResult replace_file(const String& path, const uint8_t* data, size_t len, String* reason = nullptr,
                                      String* tmp_used = nullptr, unsigned mode = 0644);
    static ReplaceResult replace_file(const String& path, const Bytes& data, String* reason = nullptr,
                                      String* tmp_used = nullptr, unsigned mode = 0644) {
        return replace_file(path, data.data(), data.size(), reason, tmp_used, mode);
    }
    // Creates and opens for writing a file that did not exist, "<path>.tmp." and a random
    // suffix, never through a link planted under that name. The descriptor, or -1 with errno
    // and reason set; tmp receives the name.
    static int create_temp_beside(const String& path, String& tmp, String* reason = nullptr, unsigned mode = 0644);
    // Removes the temporary files an interrupted replace of path left: regular files named as
    // create_temp_beside names them, last changed before this process started (a replace of
    // this run, or of a run still writing, is newer). Links and other names stay. The count.
    static int remove_stale_temps(const String& path);
    // replace_file with a failure text that names the step and the file.
    static bool replace_atomically(const String& path, const Bytes& data, String* error = nullptr);
    static bool replace_atomically(const String& path, const String& data, String* error = nullptr);
    // replace_atomically of a file only its owner may read or write (mode 0600), such as a key.
    static bool replace_private(const String& path, const String& data, String* error = nullptr);
    // Sorted entry names (files only unless include_dirs); empty when dir cannot be read.
    static std::vector<String> list_dir(const String& dir, bool include_dirs = false);
    static bool remove(const String& path, String* error = nullptr);
    static bool rename(const String& from, const String& to, String* error = nullptr);
    // Creates dir and its missing parents; true when it exists afterwards.
    static bool make_dirs(const String& dir);
    // Size in bytes, -1 when missing.
    static int64_t file_size(const String& path);
};
