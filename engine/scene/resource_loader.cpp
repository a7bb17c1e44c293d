/*
 * Turns JSON files under the content root into Resource objects, and records and node trees back
 * into dictionaries. A load reduces the path to a key, looks in the cache, and otherwise parses
 * the file, creates the class it names and fills in the properties, which may load further records
 * on the same thread. One mutex guards the cache, the request table and the format table; it is
 * free while a record is built, so nested loads can take it. Background requests run the same load
 * on a worker and are collected by key.
 */
#include "engine/scene/resource_loader.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <map>
#include <memory>
#include <mutex>
#include <span>
#include <string_view>
#include <unordered_map>

#include "engine/core/file_access.h"
#include "engine/core/json.h"
#include "engine/core/paths.h"
#include "engine/core/print.h"
#include "engine/core/worker_pool.h"
#include "engine/scene/node.h"

namespace {

// Shared by the request table and the worker's task; the last holder frees it. The atomics may be
// polled at any time, but result is plain and is read only after waiting for the task.
struct ThreadedRequest {
    String type_hint;
    int64_t task = 0;
    std::atomic<int> status{ResourceLoader::THREAD_LOAD_IN_PROGRESS};
    std::atomic<float> progress{0.0f};
    Ref<Resource> result;  // written by the worker before status turns LOADED
};

struct LoaderState {
    std::mutex mutex;  // guards every member below
    std::unordered_map<String, Ref<Resource>> cache;
    // Keyed by normalized path. An entry stays, even after its load has finished or failed, until
    // load_threaded_get takes it out.
    std::map<String, std::shared_ptr<ThreadedRequest>> requests;
    std::map<String, ResourceLoader::FormatLoader> formats;
};

// Created on the first call, so a format loader registered during static initialization finds it
// ready. The language runs that creation once even when threads race for it.
LoaderState& state() {
    static auto* s = new LoaderState();  // records stay valid through static teardown
    return *s;
}

const char* TAG = "[ResourceLoader] ";

// The extension of the last path segment, without the dot ("" when none).
String extension_of(const String& path) {
    size_t slash = path.rfind('/');
    size_t dot = path.rfind('.');
    // A dot in a folder name does not count: "a.b/c" gives "", as does the trailing dot of "c.",
    // while "a/c.json" gives "json".
    if (dot == String::npos || (slash != String::npos && dot < slash) || dot + 1 == path.size()) return "";
    if (dot == 0 || (slash != String::npos && dot == slash + 1)) return "";  // hidden file
    return path.substr(dot + 1);
}

bool path_is_safe(const String& rel) { return Paths::stays_in_content(rel); }

// Numbers and booleans convert into one another. Strings do not, so "5" is refused for an INT
// property.
bool number_to(const Variant& v, Variant::Type t, Variant& out) {
    if (!v.is_num() && v.get_type() != Variant::BOOL) return false;
    if (t == Variant::INT)
        out = v.to_int();
    else if (t == Variant::FLOAT)
        out = v.to_float();
    else
        out = v.to_bool();
    return true;
}

// Converts a JSON value to the property's type; false when it cannot stand for that type.
bool convert_value(const Variant& v, Variant::Type t, Variant& out, const String& origin) {
    // NIL as the wanted type accepts anything. A value of the right type passes unchanged, so
    // record paths inside a list stay strings and are not loaded here.
    if (t == Variant::NIL || v.get_type() == t) {
        out = v;
        return true;
    }
    switch (t) {
        case Variant::BOOL:
        case Variant::INT:
        case Variant::FLOAT:
            return number_to(v, t, out);
        case Variant::STRING:
            // Reached only by values that are not strings; a number is not turned into text.
            return false;
        case Variant::NODE_PATH:
            if (!v.is_string()) return false;
            out = NodePath(v.as_string());
            return true;
        case Variant::VECTOR2:
        case Variant::VECTOR2I: {
            double x = 0, y = 0;
            // Takes [3, 4] or an object with both "x" and "y". A list of another length, or with
            // an entry that is not a number, is refused.
            if (v.is_array() && v.as_array().size() == 2 && v.as_array()[0].is_num() && v.as_array()[1].is_num()) {
                x = v.as_array()[0].to_float();
                y = v.as_array()[1].to_float();
            } else if (v.is_dict() && v.as_dict().has("x") && v.as_dict().has("y")) {
                x = v.as_dict().get("x").to_float();
                y = v.as_dict().get("y").to_float();
            } else {
                return false;
            }
            if (t == Variant::VECTOR2) {
                out = Vector2(x, y);
                return true;
            }
            // A whole-number vector takes only values a whole number can hold.
            constexpr double LIMIT = 9.2e18;
            // Written as a negated comparison so that NaN is refused too, as every comparison with
            // it is false. Casting a double beyond the int64_t range is undefined, and LIMIT lies
            // just under 2^63. The cast then drops the fraction: 2.7 becomes 2 and -2.7 becomes
            // -2.
            if (!(std::fabs(x) < LIMIT) || !(std::fabs(y) < LIMIT)) return false;
            out = Vector2i(int64_t(x), int64_t(y));
            return true;
        }
        case Variant::RECT2: {
            Array a = v.as_array();
            if (!v.is_array() || a.size() != 4) return false;
            out = Rect2(a[0].to_float(), a[1].to_float(), a[2].to_float(), a[3].to_float());
            return true;
        }
        case Variant::COLOR: {
            if (v.is_string()) {
                out = Color::from_html(v.as_string().c_str());
                return true;
            }
            Array a = v.as_array();
            // Three numbers leave alpha at 1, so [1, 0.5, 0] is opaque.
            if (!v.is_array() || (a.size() != 3 && a.size() != 4)) return false;
            out = Color(a[0].to_float(), a[1].to_float(), a[2].to_float(), a.size() == 4 ? a[3].to_float() : 1.0);
            return true;
        }
        case Variant::OBJECT: {
            // A sub-record: its path, or an inline record with its own "type".
            if (v.is_nil()) {
                out = Variant();
                return true;
            }
            // This can lead back into load on the same thread, so the loader mutex must not be
            // held here: it is not recursive.
            Ref<Resource> sub = ResourceLoader::record_from_value(v, origin);
            if (!sub) return false;
            out = Variant(sub.ptr());
            return true;
        }
        default:
            return false;
    }
}

// The records this thread is building, outermost first; a sub-record path that leads back to
// one of them is a cycle, and every record on it fails instead of recursing without end.
struct LoadingRecords {
    std::vector<String> stack;
    // Keys found on a cycle whose own load_record has not yet failed. starts_cycle adds them and
    // take_cycle_mark removes them.
    std::vector<String> in_cycle;
};
// One per thread, because two threads building the same record at once is no cycle.
thread_local LoadingRecords t_loading;

// Popping in the destructor keeps the stack right on each early return of load_record. Copying is
// disabled because a copy would pop a second time.
class LoadingGuard {
public:
    explicit LoadingGuard(const String& key) { t_loading.stack.push_back(key); }
    ~LoadingGuard() { t_loading.stack.pop_back(); }
    LoadingGuard(const LoadingGuard&) = delete;
    LoadingGuard& operator=(const LoadingGuard&) = delete;
};

// True (with an error line naming the path) when key is already being built on this thread.
bool starts_cycle(const String& key) {
    auto& stack = t_loading.stack;
    auto it = std::find(stack.begin(), stack.end(), key);
    if (it == stack.end()) return false;
    String chain;
    // All entries from the first match to the top lie on the cycle. With the stack x, a, b and key
    // a, this marks a and b but not x.
    for (auto at = it; at != stack.end(); ++at) {
        chain += *at + " -> ";
        t_loading.in_cycle.push_back(*at);
    }
    print_error(TAG + String("record cycle: ") + chain + key);
    return true;
}

// Whether key lies on a cycle found while it was being built (the mark is taken).
bool take_cycle_mark(const String& key) {
    auto& marks = t_loading.in_cycle;
    auto it = std::find(marks.begin(), marks.end(), key);
    if (it == marks.end()) return false;
    // Erases every entry for key, since a record with two ways back to itself is marked twice.
    marks.erase(std::remove(marks.begin(), marks.end(), key), marks.end());
    return true;
}

// Reads and builds a record; null with an error line on failure. progress goes 0..1.
Ref<Resource> load_record(const String& key, const String& type_hint, std::atomic<float>* progress) {
    // Must run before the guard pushes key, or each record would find itself on the stack.
    if (starts_cycle(key)) return Ref<Resource>();
    LoadingGuard guard(key);
    auto set_progress = [&](float p) {
        if (progress) progress->store(p);
    };
    String file = ResourceLoader::record_file(key);
    String text, err;
    if (!FileAccess::read_text(file, text, &err)) {
        print_error(TAG + String("cannot open record '") + key + "' (" + file + "): " + err);
        return Ref<Resource>();
    }
    set_progress(0.3f);
    String perr;
    int line = 0;
    Variant parsed = JSON::parse(text, &perr, &line);
    if (!parsed.is_dict()) {
        if (parsed.is_nil())
            print_error(TAG + String("broken JSON in record '") + key + "' at line " + std::to_string(line) + ": " +
                        perr);
        else
            print_error(TAG + String("record '") + key + "' is not a JSON object");
        return Ref<Resource>();
    }
    set_progress(0.6f);
    Dictionary data = parsed.as_dict();
    String cls = ResourceLoader::record_class(data);
    if (cls.empty()) {
        print_error(TAG + String("record '") + key + "' has no \"" + ResourceLoader::CLASS_KEY + "\"");
        return Ref<Resource>();
    }
    // Checked before anything is created, so a file can only name record classes and not, say, a
    // node class.
    if (!ClassDB::is_parent_class(cls, "Resource")) {
        print_error(TAG + String("record '") + key + "' has type '" + cls +
                    "', which is not a registered record class");
        return Ref<Resource>();
    }
    // Tested before the object is built, so a mismatch loads no sub-records.
    if (!type_hint.empty() && !ClassDB::is_parent_class(cls, type_hint)) {
        print_error(TAG + String("record '") + key + "' is of type '" + cls + "', expected '" + type_hint + "'");
        return Ref<Resource>();
    }
    Ref<Resource> res(dynamic_cast<Resource*>(ClassDB::instantiate(cls)));
    if (!res) {
        print_error(TAG + String("cannot create a '") + cls + "' for record '" + key + "'");
        return Ref<Resource>();
    }
    // Properties that do not fit are skipped with a warning, so the record still loads without
    // them.
    ResourceLoader::apply_record(res.ptr(), data, key);
    // Has to follow apply_record, as the marks are set while sub-records load. When x refers to a,
    // a to b and b back to a, first b and then a come back null, and x loads without that
    // property.
    if (take_cycle_mark(key)) {
        print_error(TAG + String("record '") + key + "' refers back to itself and is not loaded");
        return Ref<Resource>();
    }
    // Set after the properties, so the path is the key whatever the data held.
    res->set_path(key);
    set_progress(1.0f);
    return res;
}

// Also needed for cached records, which may have been loaded first under another hint or none. The
// record must not be null.
bool matches_hint(const Ref<Resource>& r, const String& key, const String& type_hint) {
    if (type_hint.empty() || r->is_class(type_hint)) return true;
    print_error(TAG + String("record '") + key + "' is of type '" + r->get_class() + "', expected '" + type_hint + "'");
    return false;
}

Ref<Resource> load_impl(const String& path, const String& type_hint, bool use_cache, std::atomic<float>* progress);

}  // namespace

// Yields the key shared by the cache and the request table. An empty result means the path was
// refused. With nothing for content_relative to change, "./item/sword.tres" and "item/sword.json"
// both give "item/sword".
String ResourceLoader::normalize_path(const String& path) {
    String rel = Paths::content_relative(path);
    while (rel.rfind("./", 0) == 0) rel = rel.substr(2);
    if (!path_is_safe(rel)) return "";
    String ext = extension_of(rel);
    if (!ext.empty()) rel = rel.substr(0, rel.size() - ext.size() - 1);
    return rel;
}

String ResourceLoader::record_file(const String& path) {
    String key = normalize_path(path);
    if (key.empty()) return "";
    return Paths::content_path(key + ".json");
}

bool ResourceLoader::exists(const String& path) {
    String file = record_file(path);
    return !file.empty() && FileAccess::exists(file);
}

// A later loader for the same extension replaces the earlier one. The extension has no dot.
// Loaders for json, tres and res are never asked, because load_impl reads those as JSON records.
void ResourceLoader::add_format_loader(const String& extension, FormatLoader loader) {
    std::lock_guard lock(state().mutex);
    state().formats[extension] = std::move(loader);
}

Ref<Resource> ResourceLoader::load(const String& path, const String& type_hint, bool use_cache) {
    return load_impl(path, type_hint, use_cache, nullptr);
}

namespace {

Ref<Resource> load_impl(const String& path, const String& type_hint, bool use_cache, std::atomic<float>* progress) {
    using FormatLoader = ResourceLoader::FormatLoader;
    String key = ResourceLoader::normalize_path(path);
    if (key.empty()) {
        print_error(TAG + String("refusing record path '") + path + "'");
        return Ref<Resource>();
    }
    // Another format: the key keeps its extension.
    FormatLoader format;
    // Taken from the path as given, since the key has already lost its extension.
    String ext = extension_of(Paths::content_relative(path));
    if (!ext.empty() && ext != "json" && ext != "tres" && ext != "res") {
        std::lock_guard lock(state().mutex);
        auto it = state().formats.find(ext);
        if (it != state().formats.end()) {
            // Copied out so that the loader runs without the mutex and may itself load records.
            // With a loader for "png", "pic.png" keeps that key; without one it is read as the
            // record "pic".
            format = it->second;
            key += "." + ext;
        }
    }
    if (use_cache) {
        std::lock_guard lock(state().mutex);
        auto it = state().cache.find(key);
        if (it != state().cache.end()) {
            // Holding a reference of its own keeps the record alive if the cache is cleared once
            // the lock is gone.
            Ref<Resource> r = it->second;
            return matches_hint(r, key, type_hint) ? r : Ref<Resource>();
        }
    }
    Ref<Resource> res;
    if (format) {
        res = format(Paths::content_path(key));
        if (!res) {
            print_error(TAG + String("cannot load '") + key + "'");
            return res;
        }
        res->set_path(key);
        // Returns before the cache is touched, so a result of the wrong type is not remembered.
        if (!matches_hint(res, key, type_hint)) return Ref<Resource>();
    } else {
        res = load_record(key, type_hint, progress);
        if (!res) return res;
    }
    if (use_cache) {
        std::lock_guard lock(state().mutex);
        // The lock was free during the build, so two threads may have built the same key. emplace
        // keeps the first, and both callers get that one object.
        auto [it, inserted] = state().cache.emplace(key, res);
        if (!inserted) res = it->second;  // another thread was first
    }
    return res;
}

}  // namespace

// CLASS_KEY wins over "type" when both hold strings; an empty result means the data names no
// class.
String ResourceLoader::record_class(const Dictionary& data) {
    Variant cls = data.get(CLASS_KEY);
    if (!cls.is_string()) cls = data.get("type");
    return cls.is_string() ? cls.as_string() : String();
}

void ResourceLoader::apply_record(Object* obj, const Dictionary& data, const String& origin) {
    // With the class under CLASS_KEY, "type" is an ordinary property.
    static constexpr std::string_view CLASS_KEYS[] = {CLASS_KEY, "type"};
    const bool legacy_class_key = !data.get(CLASS_KEY).is_string();
    // Lists and dictionaries of a record are read-only: records are shared through the cache, and
    // queued copies share them too.
    auto rule = [&origin](Variant::Type want, const Variant& v, Variant& out) {
        if (!convert_value(v, want, out, origin)) return false;
        if (out.is_array())
            out.as_array().make_read_only();
        else if (out.is_dict())
            out.as_dict().make_read_only();
        return true;
    };
    // The span covers only CLASS_KEY when that names the class, which leaves "type" to be set like
    // other properties. When "type" had to name the class, it covers both.
    const auto skipped = obj->apply_settable(data, rule, std::span(CLASS_KEYS, legacy_class_key ? 2 : 1));
    for (const Object::SkippedKey& k : skipped) {
        if (k.reason == Object::SkippedKey::WRONG_TYPE)
            print_warning(TAG + String("record '") + origin + "': property '" + k.name + "' expects " +
                          Variant::type_name(k.property->type) + ", got " + Variant::type_name(k.value.get_type()) +
                          ", skipped");
        else if (k.reason == Object::SkippedKey::OUT_OF_RANGE)
            print_warning(TAG + String("record '") + origin + "': property '" + k.name + "' value " +
                          k.value.stringify() + " is out of its range, skipped");
        else
            print_warning(TAG + String("record '") + origin + "': property '" + k.name +
                          "' is not a stored property of " + obj->get_class() + ", skipped");
    }
}

namespace {

// Values in the form the record loader reads back.
Variant to_record_value(const Variant& v) {
    switch (v.get_type()) {
        case Variant::VECTOR2:
            return Array{v.as_vector2().x, v.as_vector2().y};
        case Variant::VECTOR2I:
            return Array{v.as_vector2i().x, v.as_vector2i().y};
        case Variant::VECTOR3:
            return Array{v.as_vector3().x, v.as_vector3().y, v.as_vector3().z};
        case Variant::RECT2: {
            const Rect2 r = v.as_rect2();
            return Array{r.position.x, r.position.y, r.size.x, r.size.y};
        }
        case Variant::COLOR: {
            const Color c = v.as_color();
            return Array{c.r, c.g, c.b, c.a};
        }
        case Variant::OBJECT: {
            const auto* sub = dynamic_cast<const Resource*>(v.as_object());
            // A null object, or one that is not a record, is written as an empty value.
            if (!sub) return Variant();
            // A record with a path is written as that path alone, so changes made to it in memory
            // are not saved with its holder. One without a path is written inline with its class,
            // the form record_from_value reads back.
            if (!sub->get_path().empty()) return sub->get_path();
            return ResourceLoader::record_to_dict(*sub);
        }
        case Variant::ARRAY: {
            Array out;
            // Entries are converted into a new list, which leaves the source untouched even when
            // it is read-only, and reaches records nested at any depth.
            for (const Variant& e : v.as_array()) out.push_back(to_record_value(e));
            return out;
        }
        case Variant::DICTIONARY: {
            Dictionary out;
            for (const auto& [k, e] : v.as_dict()) out[k] = to_record_value(e);
            return out;
        }
        default:
            return v;
    }
}

}  // namespace

Dictionary ResourceLoader::record_to_dict(const Resource& data) {
    Dictionary out;
    // Keeping the class under CLASS_KEY leaves "type" free for a property of that name.
    out[CLASS_KEY] = data.get_class();
    for (const auto& [name, value] : data.settable_properties()) out[name] = to_record_value(value);
    return out;
}

namespace {

// The owner stays the same through the recursion. A child with another owner is left out together
// with everything below it, even nodes further down that belong to this owner.
Dictionary node_to_dict(const Node& node, const Node& owner) {
    Dictionary properties;
    for (const auto& [name, value] : node.settable_properties()) properties[name] = to_record_value(value);
    Array children;
    for (const Node* child : node.get_children())
        if (child->get_owner() == &owner) children.push_back(node_to_dict(*child, owner));
    return Dictionary{
        {"class", node.get_class()}, {"name", node.get_name()}, {"properties", properties}, {"children", children}};
}

}  // namespace

Dictionary ResourceLoader::node_tree_to_dict(const Node& root) { return node_to_dict(root, root); }

// Returns keys that load accepts: the folder's path, a slash and the file name without ".json". A
// refused folder gives an empty list.
std::vector<String> ResourceLoader::list_dir(const String& folder, bool recursive) {
    std::vector<String> out;
    String rel = Paths::content_relative(folder);
    while (!rel.empty() && rel.back() == '/') rel.pop_back();
    if (!path_is_safe(rel)) {
        print_error(TAG + String("refusing folder '") + folder + "'");
        return out;
    }
    String dir = Paths::content_path(rel);
    for (const String& name : FileAccess::list_dir(dir, recursive)) {
        String full = dir + "/" + name;
        if (recursive && FileAccess::dir_exists(full)) {
            // The inner call already puts the subfolder in front of its names, so they are added
            // as they are.
            for (const String& sub : list_dir(rel + "/" + name, true)) out.push_back(sub);
            continue;
        }
        // The size test leaves out a file named just ".json", which would give an empty name.
        if (name.size() > 5 && name.compare(name.size() - 5, 5, ".json") == 0)
            out.push_back(rel + "/" + name.substr(0, name.size() - 5));
    }
    // Makes the order independent of the file system and merges the names from subfolders.
    std::sort(out.begin(), out.end());
    return out;
}

// True means only that a request is registered. A missing or broken file shows up later as
// THREAD_LOAD_FAILED.
bool ResourceLoader::load_threaded_request(const String& path, const String& type_hint) {
    String key = normalize_path(path);
    if (key.empty()) {
        print_error(TAG + String("refusing record path '") + path + "'");
        return false;
    }
    auto req = std::make_shared<ThreadedRequest>();
    req->type_hint = type_hint;
    {
        std::lock_guard lock(state().mutex);
        // A second request for the same key joins the first, whose type hint stays in force.
        if (state().requests.count(key)) return true;
        state().requests[key] = req;
    }
    // The worker holds its own reference, so forgetting the request never frees it under it.
    req->task = WorkerThreadPool::add_task(
        [req, key, path]() {
            Ref<Resource> r = load_impl(path, req->type_hint, true, &req->progress);
            req->result = r;
            req->progress.store(1.0f);
            // Stored last: a thread that sees the new status is then sure to see the result
            // written before it.
            req->status.store(r ? THREAD_LOAD_LOADED : THREAD_LOAD_FAILED);
        },
        "load " + key);
    return true;
}

ResourceLoader::ThreadLoadStatus ResourceLoader::load_threaded_get_status(const String& path, float* progress) {
    String key = normalize_path(path);
    std::shared_ptr<ThreadedRequest> req;
    {
        std::lock_guard lock(state().mutex);
        auto it = state().requests.find(key);
        if (it != state().requests.end()) req = it->second;
    }
    if (!req) {
        if (progress) *progress = 0.0f;
        return THREAD_LOAD_INVALID_RESOURCE;
    }
    auto status = ThreadLoadStatus(req->status.load());
    // A failed load reports 1 as well, so progress shows that the work has ended and only the
    // status tells how.
    if (progress) *progress = status == THREAD_LOAD_IN_PROGRESS ? req->progress.load() : 1.0f;
    return status;
}

Ref<Resource> ResourceLoader::load_threaded_get(const String& path) {
    String key = normalize_path(path);
    std::shared_ptr<ThreadedRequest> req;
    {
        std::lock_guard lock(state().mutex);
        auto it = state().requests.find(key);
        if (it != state().requests.end()) {
            req = it->second;
            // Each request can be collected once. A second call without a new request gets an
            // error and null, though a loaded record may still be in the cache.
            state().requests.erase(it);
        }
    }
    if (!req) {
        print_error(TAG + String("no background load was requested for '") + path + "'");
        return Ref<Resource>();
    }
    // Blocks until the worker is done. The mutex has been released by now, as the worker needs it
    // for the cache and waiting with it held would deadlock.
    WorkerThreadPool::wait_for_task(req->task);
    return req->result;
}

// A path goes through load, while an inline record becomes a new object that is neither cached nor
// given a path. Origin is the key of the enclosing record and is used in messages and for records
// nested further in.
Ref<Resource> ResourceLoader::record_from_value(const Variant& value, const String& origin) {
    if (value.is_string()) return load(value.as_string());
    if (value.is_dict() && !record_class(value.as_dict()).empty()) {
        String cls = record_class(value.as_dict());
        Ref<Resource> sub;
        if (ClassDB::is_parent_class(cls, "Resource"))
            sub = Ref<Resource>(dynamic_cast<Resource*>(ClassDB::instantiate(cls)));
        if (!sub) {
            print_error(TAG + String("record '") + origin + "': '" + cls + "' is not a registered record class");
            return sub;
        }
        apply_record(sub.ptr(), value.as_dict(), origin);
        return sub;
    }
    print_error(TAG + String("record '") + origin + "': expected a record path or an inline record");
    return Ref<Resource>();
}

bool ResourceLoader::has_cached(const String& path) {
    std::lock_guard lock(state().mutex);
    return state().cache.count(normalize_path(path)) != 0;
}

void ResourceLoader::clear_cache() {
    std::unordered_map<String, Ref<Resource>> old;
    {
        std::lock_guard lock(state().mutex);
        // Swapping lets the records go after the lock is released, so a destructor that came back
        // to the loader would not block. Records still held elsewhere stay alive, but the next
        // load builds a new object.
        old.swap(state().cache);
    }
}
