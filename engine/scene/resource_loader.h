// Loads data records by path. "resource/event/event12" (also "res://resource/event/event12.tres"
// or ".json") names content/resource/event/event12.json under the content root; the file holds
// "type" (a registered Resource class) and the record's stored properties. Loads are checked
// against an expected class, cached by path, and can run in the background with progress.
#pragma once

#include <functional>
#include <vector>

#include "engine/scene/resource.h"

class Node;

class ResourceLoader {
public:
    // The key of a record file that names its class. Older files name it under "type"; records
    // may then not have a property of that name.
    static constexpr const char* CLASS_KEY = "record_type";
    // The class a record file names, or "" when it names none.
    static String record_class(const Dictionary& data);

    enum ThreadLoadStatus {
        THREAD_LOAD_INVALID_RESOURCE,  // never requested (or already taken)
        THREAD_LOAD_IN_PROGRESS,
        THREAD_LOAD_FAILED,
        THREAD_LOAD_LOADED,
    };

    // The record, or null with an error line (missing file, broken JSON, unknown or non-record
    // type, or a type that is not type_hint or derived from it). Cached records are shared.
    static Ref<Resource> load(const String& path, const String& type_hint = "", bool use_cache = true);
    // load with the class of T as the type hint.
    template <typename T>
    static Ref<T> load_as(const String& path) {
        return load(path, T::class_info_static().name).template cast<T>();
    }
    static bool exists(const String& path);
    // The record path a path names: "res://" and the extension stripped; "" when the path is
    // unusable (absolute, or stepping out of the content root with "..").
    static String normalize_path(const String& path);
    // The file that holds the record.
    static String record_file(const String& path);
    // Record paths of the records directly in the folder (every depth when recursive), sorted.
    static std::vector<String> list_dir(const String& folder, bool recursive = false);

    // Background loading on the worker pool. request answers false (with an error line) for an
    // unusable path; a second request of a path already requested shares the first.
    static bool load_threaded_request(const String& path, const String& type_hint = "");
    static ThreadLoadStatus load_threaded_get_status(const String& path, float* progress = nullptr);
    // The result (waiting for the load when it still runs); the request is then forgotten.
    static Ref<Resource> load_threaded_get(const String& path);

    // Another file format by extension (for example pictures); its loader gets the content file.
    using FormatLoader = std::function<Ref<Resource>(const String& file_path)>;
    static void add_format_loader(const String& extension, FormatLoader loader);

    // Applies a record dictionary to an object through reflection: only stored properties are set
    // ("type" is skipped); others are skipped with a warning naming origin.
    static void apply_record(Object* obj, const Dictionary& data, const String& origin);
    // A record as its file holds it: the class under CLASS_KEY and every settable property, in the
    // forms apply_record reads back; sub-records with a path by path, others inline.
    static Dictionary record_to_dict(const Resource& data);
    // A node and the descendants it owns as a tree of records: {"class", "name", "properties"
    // (its settable properties in record form), "children"}. Children owned by another node
    // (the insides of a scene instanced under it, nodes added at run time) are left out.
    static Dictionary node_tree_to_dict(const Node& root);

    // A record given inside another record: its path, or an inline dictionary with its own
    // "type". Null (with an error line) when it is neither.
    static Ref<Resource> record_from_value(const Variant& value, const String& origin);

    static bool has_cached(const String& path);
    static void clear_cache();
};
