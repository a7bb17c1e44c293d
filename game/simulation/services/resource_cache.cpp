/*
 * Loads data records on demand or ahead of time and keeps those that loaded until the content root
 * changes. A path first becomes a key in key_of, and the two shared containers are searched by
 * that key: preload_dir notes a key in _pending when the loader accepts it, and get_res moves it
 * from there into _cache. The containers have no lock, so calls must stay on one thread.
 */
#include "game/simulation/services/resource_cache.h"

#include "engine/core/file_access.h"
#include "engine/core/paths.h"
#include "engine/core/print.h"
#include "engine/scene/resource_loader.h"

namespace {
// Tests the end of the name; stem is written only on a match. For "event12.json" the 12 characters
// less 5 leave "event12". A name that is nothing but the extension is refused, as its stem would
// be empty.
bool has_preload_extension(const String& name, String& stem) {
    for (const String& ext : ResourceCache::PRELOAD_EXTENSIONS) {
        if (name.size() > ext.size() && name.compare(name.size() - ext.size(), ext.size(), ext) == 0) {
            stem = name.substr(0, name.size() - ext.size());
            return true;
        }
    }
    return false;
}

const char* const INDEX_FILES[] = {"resource/difficulty/difficulty_data",
                                   "resource/course/course_progress",
                                   "resource/course/course_question_pool",
                                   "resource/dialog_data/idle_self_talk_list",
                                   "resource/dialog_data/finance_content_list",
                                   "resource/investment/available_investment",
                                   "resource/start_company/company_data/company_pool",
                                   "resource/start_company/employee_data/employee_pool",
                                   "resource/incident/incident_pool",
                                   "resource/job/job_progress",
                                   "resource/time_event/time_event_progress",
                                   "resource/travel/travel_progress",
                                   "resource/travel/travel_menu",
                                   "resource/travel/travel_price_data",
                                   "resource/achievement/init_achievement",
                                   "resource/change_skin/skin_lib",
                                   "resource/change_skin/skin_definitions",
                                   "resource/settings/info_pages",
                                   "resource/npc_data/npc_pool",
                                   "resource/npc_data/npc_progress",
                                   "resource/npc_data/date_scene_data/available_ds"};
}  // namespace

// Compares whole normalised keys, so "resource/job/job_progress.json" matches its entry in
// INDEX_FILES, while a file of the same name in another folder does not.
bool ResourceCache::is_index_file(const String& path) {
    const String key = key_of(path);
    for (const char* f : INDEX_FILES)
        if (key == f) return true;
    return false;
}

// "res://resource/event/event12.json" and "resource/event/event12" name the same record. Records
// are kept per content root: another root (a test's own content) starts an empty cache.
String ResourceCache::key_of(const String& path) {
    // The root is compared on each call, so making a key can empty both containers. An iterator
    // into _cache or _pending must not be held across a call to this method.
    static String root = Paths::content_root();
    if (Paths::content_root() != root) {
        root = Paths::content_root();
        _cache.clear();
        _pending.clear();
    }
    return ResourceLoader::normalize_path(path);
}

bool ResourceCache::is_cached(const String& path) { return _cache.count(key_of(path)) != 0; }

bool ResourceCache::is_pending(const String& path) { return _pending.count(key_of(path)) != 0; }

void ResourceCache::preload_dir(const String& dir_path) {
    String folder = Paths::content_relative(dir_path);
    while (!folder.empty() && folder.back() == '/') folder.pop_back();
    // A made-up child name probes the folder: if it yields no key, one error is printed here and
    // the folder is not listed.
    if (key_of(folder + "/x").empty()) {
        print_error("[ResourceCache] 预载请求失败 " + dir_path + ": unusable folder path");
        return;
    }
    const String disk_dir = Paths::content_path(folder);
    for (const String& name : FileAccess::list_dir(disk_dir, true)) {
        const String rel = folder.empty() ? name : folder + "/" + name;
        if (FileAccess::dir_exists(disk_dir + "/" + name)) {
            preload_dir(rel);
            continue;
        }
        String stem;
        if (!has_preload_extension(name, stem)) continue;
        const String key = key_of(rel);
        if (key.empty() || _cache.count(key) || _pending.count(key) || is_index_file(key)) continue;
        if (!ResourceLoader::load_threaded_request(key)) {
            print_error(format("[ResourceCache] 预载请求失败 %s: %s", key, "the record loader refused the request"));
            continue;
        }
        // Noted only after the loader has accepted the request, because get_res waits on whatever
        // is listed here.
        _pending.insert(key);
    }
}

Ref<Resource> ResourceCache::get_res(const String& path) {
    const String key = key_of(path);
    if (auto it = _cache.find(key); it != _cache.end()) return it->second;

    Ref<Resource> record;
    if (!key.empty()) {
        // erase returns 1 if the key was pending, so the test also takes it off the list: a
        // background load is collected once, and after a failed one the next call tries a plain
        // load.
        if (_pending.erase(key))
            record = ResourceLoader::load_threaded_get(key);  // waits for the background load
        else
            record = ResourceLoader::load(key);
    }
    if (!record.is_valid()) {
        print_error(format("[ResourceCache] 资源加载失败: %s", path));
        return Ref<Resource>();
    }
    _cache[key] = record;
    return record;
}
