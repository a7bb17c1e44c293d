/*
 * Runs coroutine tasks from one scheduler. start_task runs a task at once up to its first
 * suspension, the wait functions record what it waits for, and process_frame or a fired signal
 * resumes it. Tasks are looked up by id before each resume, so a wait left behind by a cancelled
 * task does nothing. A task whose owner was freed is destroyed instead of resumed, and sweep
 * catches such tasks without waiting for a wake-up.
 */
#include "engine/scene/coroutine.h"

#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/print.h"

namespace {

struct TaskRecord {
    ObjectID owner = 0;
    bool has_owner = false;
    bool running = false;
    // The outermost frame of the task. The handle in a Wait may instead belong to a sub-task
    // awaited inside it.
    std::coroutine_handle<> root;
};

struct Wait {
    TaskId task = 0;
    std::coroutine_handle<> h;
    bool timed = false;  // seconds, else frames
    uint64_t frames_left = 0;
    double time_left = 0.0;
    bool scaled = true;
    bool pausable = true;
};

struct Scheduler {
    std::unordered_map<TaskId, TaskRecord> tasks;
    std::vector<Wait> waits;
    TaskId next_id = 1;
};

Scheduler& sched() {
    static Scheduler* s = new Scheduler();  // outlives static teardown of objects holding tasks
    return *s;
}

// A task started without an owner always counts as having a live one.
bool owner_alive(const TaskRecord& r) { return !r.has_owner || ObjectDB::get_instance(r.owner) != nullptr; }

void destroy_task(TaskId id) {
    auto it = sched().tasks.find(id);
    if (it == sched().tasks.end() || it->second.running) return;
    // The handle is copied out and the record erased before the frame is destroyed, so destructors
    // run by the frame find the task already gone.
    std::coroutine_handle<> root = it->second.root;
    sched().tasks.erase(it);
    // Destroying the root frame destroys the frames of the sub-tasks it awaits.
    if (root) root.destroy();
}

// Resumes h for task id unless the task is gone or its owner was freed; true when resumed.
bool resume(TaskId id, std::coroutine_handle<> h) {
    auto it = sched().tasks.find(id);
    if (it == sched().tasks.end()) return false;
    if (!owner_alive(it->second)) {
        destroy_task(id);
        return false;
    }
    // Resuming a coroutine that is not suspended is undefined behaviour, so a task woken from
    // within its own run is refused.
    if (it->second.running) return false;
    it->second.running = true;
    h.resume();
    // The resumed code may start tasks, and inserting them can rehash the map and invalidate the
    // iterator, hence the second lookup.
    it = sched().tasks.find(id);
    if (it == sched().tasks.end()) return true;
    it->second.running = false;
    // h may be a sub-task's handle, so the end of the task is judged by the root.
    if (it->second.root.done()) {
        std::coroutine_handle<> root = it->second.root;
        sched().tasks.erase(it);
        root.destroy();
    }
    return true;
}

}  // namespace

TaskId start_task(Object* owner, Task task) {
    auto h = task.release();
    // An empty task gives id 0, which no real task has, as ids count from 1.
    if (!h) return 0;
    TaskId id = sched().next_id++;
    TaskRecord r;
    r.owner = owner ? owner->get_instance_id() : 0;
    r.has_owner = owner != nullptr;
    r.root = h;
    h.promise().task_id = id;
    // The record must be stored before the first resume, which looks it up. A task that never
    // suspends is already gone when its id is returned.
    sched().tasks[id] = r;
    resume(id, h);
    return id;
}

bool cancel_task(TaskId id) {
    auto it = sched().tasks.find(id);
    // A running task is refused too, so a task cannot cancel itself.
    if (it == sched().tasks.end() || it->second.running) return false;
    destroy_task(id);
    return true;
}

bool is_task_alive(TaskId id) { return sched().tasks.count(id) != 0; }

size_t active_task_count() { return sched().tasks.size(); }

namespace task_detail {

void wait_frames(TaskId task, std::coroutine_handle<> h, uint64_t frames) {
    Wait w;
    w.task = task;
    w.h = h;
    w.frames_left = frames;
    sched().waits.push_back(w);
}

void wait_seconds(TaskId task, std::coroutine_handle<> h, double sec, bool scaled, bool pausable) {
    Wait w;
    w.task = task;
    w.h = h;
    w.timed = true;
    w.time_left = sec;
    w.scaled = scaled;
    w.pausable = pausable;
    sched().waits.push_back(w);
}

void wait_signal(TaskId task, std::coroutine_handle<> h, Object* obj, const String& name, Array* result) {
    if (!obj || !ObjectDB::get_instance(obj->get_instance_id())) {
        print_error("await signal '" + name + "': the object is null or freed");
        // Resume on the next frame rather than re-entering the frame that is suspending.
        wait_frames(task, h, 0);
        return;
    }
    // Shared by all copies of the callable, so a repeated call does nothing.
    auto fired = std::make_shared<bool>(false);
    Object* owner = nullptr;
    if (auto it = sched().tasks.find(task); it != sched().tasks.end() && it->second.has_owner)
        owner = ObjectDB::get_instance(it->second.owner);
    Callable cb(
        [task, h, result, fired](const Array& args) {
            if (*fired || !is_task_alive(task)) return;
            *fired = true;
            *result = args;
            resume(task, h);
        },
        owner);
    obj->connect(name, cb, Object::CONNECT_ONE_SHOT);
}

void process_frame(uint64_t /*frame*/, double scaled_delta, double unscaled_delta, bool paused) {
    // Resumed tasks register new waits in the scheduler's list, so the old list is swapped out
    // first; growing it during the loop would invalidate w.
    std::vector<Wait> current;
    current.swap(sched().waits);
    std::vector<Wait> keep;
    for (size_t i = 0; i < current.size(); ++i) {
        Wait& w = current[i];
        auto it = sched().tasks.find(w.task);
        if (it == sched().tasks.end()) continue;
        if (!owner_alive(it->second)) {
            destroy_task(w.task);
            continue;
        }
        bool due;
        if (w.timed) {
            if (!(paused && w.pausable)) w.time_left -= w.scaled ? scaled_delta : unscaled_delta;
            // The tolerance absorbs rounding: taking 0.1 ten times from 1.0 leaves about 1.4e-16,
            // which counts as finished.
            due = w.time_left <= 1e-9;
        } else {
            // Frame waits count down even while paused. Values 0 and 1 are both due on this pass;
            // 3 drops to 2, then to 1, and resumes on the third pass.
            due = w.frames_left <= 1;
            if (!due) --w.frames_left;
        }
        if (due)
            resume(w.task, w.h);
        else
            keep.push_back(w);
    }
    // Waits registered while resuming count from the next frame.
    keep.insert(keep.end(), sched().waits.begin(), sched().waits.end());
    sched().waits.swap(keep);
}

void sweep() {
    // Ids are gathered first because destroy_task erases from the map being walked.
    std::vector<TaskId> dead;
    for (const auto& [id, r] : sched().tasks)
        if (!r.running && !owner_alive(r)) dead.push_back(id);
    for (TaskId id : dead) destroy_task(id);
}

// Goes further than sweep: tasks without an owner are destroyed too, and a task is spared if its
// owner lives or it is running.
void destroy_orphans() {
    std::vector<TaskId> dead;
    for (const auto& [id, r] : sched().tasks)
        if (!r.running && (!r.has_owner || !owner_alive(r))) dead.push_back(id);
    for (TaskId id : dead) destroy_task(id);
}

}  // namespace task_detail
