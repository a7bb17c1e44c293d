/*
 * Preloads a scene's records on a worker task and builds the scene when it is taken. A request
 * puts a shared Request into the map and starts a task that runs the record list and advances its
 * counters. Status calls read those counters, and load_threaded_get removes the request, waits for
 * its task and instantiates the scene on the calling thread.
 */
#include "engine/scene/scene_loader.h"

#include <atomic>
#include <map>
#include <memory>
#include <mutex>

#include "engine/core/print.h"
#include "engine/core/worker_pool.h"
#include "engine/scene/scene_registry.h"

namespace {

// Held by both the map and the worker's lambda, so the counters stay valid after the request is
// taken out of the map. A task of 0 means there is nothing to wait for.
struct Request {
    std::atomic<int> done{0};
    std::atomic<int> total{0};
    std::atomic<bool> finished{false};
    int64_t task = 0;
};

struct State {
    std::mutex mutex;
    std::map<String, SceneLoader::RecordList> records;
    std::map<String, std::shared_ptr<Request>> requests;
};

State& state() {
    static State s;
    return s;
}

std::shared_ptr<Request> find_request(const String& path) {
    std::lock_guard lock(state().mutex);
    auto it = state().requests.find(path);
    return it == state().requests.end() ? nullptr : it->second;
}

}  // namespace

void SceneLoader::register_records(const String& scene_path, RecordList list) {
    std::lock_guard lock(state().mutex);
    state().records[scene_path] = std::move(list);
}

bool SceneLoader::load_threaded_request(const String& scene_path) {
    if (!SceneRegistry::exists(scene_path)) {
        print_error("[SceneLoader] no scene registered under " + scene_path);
        return false;
    }
    auto req = std::make_shared<Request>();
    RecordList list;
    {
        std::lock_guard lock(state().mutex);
        if (state().requests.count(scene_path)) return true;
        state().requests[scene_path] = req;
        auto it = state().records.find(scene_path);
        if (it != state().records.end()) list = it->second;
    }
    // Without a list no task is started, so the request is finished at once and its task stays 0.
    if (!list) {
        req->finished.store(true);
        return true;
    }
    req->task = WorkerThreadPool::add_task(
        [req, list]() {
            std::vector<String> paths = list();
            req->total.store(int(paths.size()));
            for (const String& path : paths) {
                ResourceLoader::load(path);
                req->done.fetch_add(1);
            }
            req->finished.store(true);
        },
        "load scene " + scene_path);
    return true;
}

SceneLoader::Status SceneLoader::load_threaded_get_status(const String& scene_path, float* progress) {
    std::shared_ptr<Request> req = find_request(scene_path);
    if (!req) {
        if (progress) *progress = 0.0f;
        return ResourceLoader::THREAD_LOAD_INVALID_RESOURCE;
    }
    if (req->finished.load()) {
        if (progress) *progress = 1.0f;
        return ResourceLoader::THREAD_LOAD_LOADED;
    }
    // The total stays 0 until the worker has run the list, so progress is 0 until then instead of
    // a division by zero; 3 of 4 records give 0.75.
    if (progress) {
        int total = req->total.load();
        *progress = total > 0 ? float(req->done.load()) / float(total) : 0.0f;
    }
    return ResourceLoader::THREAD_LOAD_IN_PROGRESS;
}

Node* SceneLoader::load_threaded_get(const String& scene_path) {
    std::shared_ptr<Request> req;
    {
        // Finding and erasing under one lock lets only one caller take a request. The lock is
        // released before the wait, so other requests and status calls are not held up.
        std::lock_guard lock(state().mutex);
        auto it = state().requests.find(scene_path);
        if (it != state().requests.end()) {
            req = it->second;
            state().requests.erase(it);
        }
    }
    if (!req) {
        print_error("[SceneLoader] no background load was requested for " + scene_path);
        return nullptr;
    }
    if (req->task) WorkerThreadPool::wait_for_task(req->task);
    return SceneRegistry::instantiate(scene_path);
}
