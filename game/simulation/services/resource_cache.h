// The process-wide cache of data records: records are loaded once and shared for the whole run;
// whole folders can be preloaded in the background so later look-ups take them from memory.
// Main thread only; look-ups block only for a record whose background load has not finished.
#pragma once

#include <array>
#include <set>
#include <unordered_map>

#include "engine/scene/resource.h"

class ResourceCache {
public:
    ResourceCache() = delete;

    // File extensions of record files that preloading picks up (records are stored as JSON).
    static inline const std::array<String, 1> PRELOAD_EXTENSIONS{".json"};

    // Requests a background load of every record below the folder, sub-folders first; records
    // already cached or pending are skipped.
    static void preload_dir(const String& dir_path);
    // The record at path: from the cache, else waiting for its pending background load, else
    // loaded now. Null (with an error line, nothing cached) when no record results.
    static Ref<Resource> get_res(const String& path);

    // JSON index files beside the records ("resource/job/job_progress"), read whole by their
    // owners: they name no record class, so preloading and record listings pass them over.
    static bool is_index_file(const String& path);

    static bool is_cached(const String& path);
    static bool is_pending(const String& path);

private:
    static String key_of(const String& path);

    // Record path (normalised) -> loaded record.
    static inline std::unordered_map<String, Ref<Resource>> _cache;
    // Record paths whose background load was requested and not yet collected.
    static inline std::set<String> _pending;
};
