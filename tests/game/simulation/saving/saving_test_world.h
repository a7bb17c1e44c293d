// A small world for the save tests: a temporary user folder, a scene tree with the saving
// manager as autoload and a current scene "World", and persist nodes of every record form.
#pragma once

#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/worker_pool.h"
#include "engine/scene/node_2d.h"
#include "engine/scene/scene_tree.h"
#include "game/simulation/saving/save_file.h"
#include "game/simulation/saving/saving_manager.h"

// A self record whose fields the loader sets (no load_save_data).
class SavingTestCounter : public Node2D {
    OBJ_CLASS(SavingTestCounter, Node2D)

public:
    int64_t value = 0;
    String label;
    double ratio = 0.0;
    String padding;
    int64_t secret = 0;  // reflected, not stored
    static inline std::atomic<int> save_calls{0};

    Dictionary get_save_data() const;
    static void bind_members(ClassBinder& b);
};

// A spawn record: re-created from its scene on load.
class SavingTestPet : public Node {
    OBJ_CLASS(SavingTestPet, Node)

public:
    static constexpr const char* SCENE = "res://test/saving/pet.tscn";
    static constexpr const char* FIXED_SCENE = "res://test/saving/statue.tscn";  // not spawnable
    int64_t hunger = 10;
    int ready_count = 0;
    int64_t hunger_at_ready = -1;

    void _ready() override;
    Dictionary get_save_data() const;
    static void bind_members(ClassBinder& b);
};

// A self record with its own load operation; notes when its data arrives and may ask for a
// save while the load runs.
class SavingTestRecorder : public Node {
    OBJ_CLASS(SavingTestRecorder, Node)

public:
    String note;
    bool save_on_load = false;
    std::vector<uint64_t> load_frames;

    Dictionary get_save_data() const;
    void load_save_data(const Dictionary& data);
    static void bind_members(ClassBinder& b);
};

// The object a proxy record reaches through the holder's "stats" property.
class SavingTestStats : public RefCounted {
    OBJ_CLASS(SavingTestStats, RefCounted)

public:
    int64_t level = 1;
    static void bind_members(ClassBinder& b);
};

class SavingTestHolder : public Node {
    OBJ_CLASS(SavingTestHolder, Node)

public:
    Ref<SavingTestStats> stats = Ref<SavingTestStats>::make();
    String title = "holder";

    Dictionary get_save_data() const;
    static void bind_members(ClassBinder& b);
};

// Lines written to the engine's channels while it lives (any thread).
class SavingLogCapture {
public:
    SavingLogCapture();
    ~SavingLogCapture();
    int count(const String& needle) const;
    std::vector<String> lines() const;

private:
    int handle_;
    mutable std::mutex mutex_;
    std::vector<String> lines_;
};

class SavingWorld {
public:
    // With load_slot, the world has loaded slot "1" (no file yet) as the game does at its start,
    // so that saves of it are written.
    explicit SavingWorld(bool load_slot = true);
    ~SavingWorld();

    // Persist nodes built like scene instances (scene file path set).
    SavingTestCounter* add_counter(const String& name, Node* parent = nullptr);
    SavingTestPet* add_pet(const String& name, Node* parent = nullptr);
    SavingTestRecorder* add_recorder(const String& name, Node* parent = nullptr);
    SavingTestHolder* add_holder(const String& name, Node* parent = nullptr);

    void step(int frames = 1);
    // Starts the load and steps frames until it ends (at most max_frames); false if it did not.
    bool load(int max_frames = 30);
    // The records of a slot file as read back.
    std::vector<Dictionary> read_slot(const String& slot = "1") const;
    String slot_path(const String& slot = "1") const;
    Bytes slot_bytes(const String& slot = "1") const;
    void write_slot(const Bytes& data, const String& slot = "1") const;

    String dir;
    SceneTree* tree = nullptr;
    SavingManager* saving = nullptr;
    Node* world = nullptr;
};

// The slot bytes of these records, in order.
inline Bytes encode(const std::vector<Dictionary>& records, bool json = false) {
    Bytes blob;
    for (const Dictionary& r : records) SaveFile::append_record(blob, r, json);
    return blob;
}

// A recorder that asks for a save while it is being loaded, and a counter, as records of a file.
inline const Dictionary RECORDER{{"self", NodePath("/root/World/R")}, {"note", "loaded"}};
inline const Dictionary COUNTER{{"self", NodePath("/root/World/C")}, {"value", 5}, {"label", "five"}};

// Keeps every worker thread busy until released, so a submitted write waits in the queue.
class BusyWorkers {
public:
    BusyWorkers() {
        for (int i = 0; i < 16; ++i)
            ids_.push_back(WorkerThreadPool::add_task([this] {
                while (!released_) std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }));
    }
    ~BusyWorkers() { release(); }
    void release() {
        released_ = true;
        for (int64_t id : ids_) WorkerThreadPool::wait_for_task(id);
        ids_.clear();
    }

private:
    std::atomic<bool> released_{false};
    std::vector<int64_t> ids_;
};
