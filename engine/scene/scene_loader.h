// Background loading of a registered scene: the records a scene declares it needs are loaded
// on the worker pool with a progress figure, then the scene is instanced on the main thread
// when it is taken. A scene without declared records is ready at once.
//
//   SceneLoader::load_threaded_request("World");
//   while (SceneLoader::load_threaded_get_status("World", &p) == IN_PROGRESS) co_await next_frame();
//   Node* world = SceneLoader::load_threaded_get("World");  // null when it failed
#pragma once

#include <functional>
#include <vector>

#include "engine/scene/node.h"
#include "engine/scene/resource_loader.h"

class SceneLoader {
public:
    using Status = ResourceLoader::ThreadLoadStatus;
    // Lists the record paths a scene needs; runs on a worker thread.
    using RecordList = std::function<std::vector<String>()>;

    // Declares the records a scene needs (replacing an earlier list).
    static void register_records(const String& scene_path, RecordList list);
    // Starts the background load; false (with an error line) when no scene is registered under
    // the path. A second request of a path still loading shares the first.
    static bool load_threaded_request(const String& scene_path);
    // IN_PROGRESS with progress 0..1 while records load; LOADED when the scene can be taken;
    // FAILED when the scene is not registered; INVALID_RESOURCE when never requested.
    static Status load_threaded_get_status(const String& scene_path, float* progress = nullptr);
    // The new instance (waiting for the records when they still load), or null when the load
    // failed or was never requested; the request is then forgotten. Main thread only.
    static Node* load_threaded_get(const String& scene_path);
};
