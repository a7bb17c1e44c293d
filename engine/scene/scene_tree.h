// The running world: the root node, the autoload singletons, the current scene, and the frame
// step (input, process, fixed-rate physics, deferred calls, end-of-frame frees) with pause, time
// scale and the process-frame counter. Tests step it by hand with a fixed delta. The platform
// layer emits "application_paused" when the application goes to the background or quits.
#pragma once

#include <functional>
#include <map>
#include <vector>

#include "engine/scene/node.h"

// A one-shot countdown owned by the tree (SceneTree::create_timer); emits "timeout" once.
class SceneTreeTimer : public RefCounted {
    OBJ_CLASS(SceneTreeTimer, RefCounted)

public:
    double get_time_left() const { return time_left_; }
    void set_time_left(double t) { time_left_ = t; }
    static void bind_members(ClassBinder& b);

private:
    friend class SceneTree;
    double time_left_ = 0.0;
    bool process_always_ = true;
    bool process_in_physics_ = false;
    bool ignore_time_scale_ = false;
};

class SceneTree : public Object {
    OBJ_CLASS(SceneTree, Object)

public:
    // Where a frame hook runs inside step().
    enum FramePhase {
        FRAME_BEFORE_PROCESS,  // input polling
        FRAME_AFTER_PROCESS,   // after process and physics, before deferred calls
        FRAME_END,             // after deferred calls, scene change and frees: drawing
    };

    static constexpr double PHYSICS_TICKS_PER_SECOND = 60.0;
    static constexpr int MAX_PHYSICS_STEPS_PER_FRAME = 8;

    // The first tree made becomes current; a later one is current until it is destroyed.
    SceneTree();
    ~SceneTree() override;

    // The current tree (made on first use when none exists).
    static SceneTree* get();
    // The current tree or null; never creates one.
    static SceneTree* get_or_null();

    Node* get_root() const { return root_; }

    // Adds a global singleton under the root, before the current scene.
    void add_autoload(const String& name, Node* node);
    Node* get_autoload(const String& name) const;

    Node* get_current_scene() const { return current_scene_.get(); }
    // Scene changes happen at the end of the frame; the old scene is freed then.
    // False (with an error line) when the path names no registered scene.
    bool change_scene_to_file(const String& path);
    bool change_scene_to_node(Node* scene);
    // Makes a node already under the root the current scene.
    void set_current_scene(Node* scene) { current_scene_ = WeakRef<Node>(scene); }
    void unload_current_scene();

    // Groups, in tree order.
    std::vector<Node*> get_nodes_in_group(const String& group);
    Node* get_first_node_in_group(const String& group);
    bool has_group(const String& group);
    // Calls a method on every member that has it (members freed meanwhile are skipped).
    void call_group(const String& group, const String& method, const Array& args = Array());

    bool is_paused() const { return paused_; }
    void set_paused(bool paused);
    double get_time_scale() const { return time_scale_; }
    void set_time_scale(double scale) { time_scale_ = scale < 0.0 ? 0.0 : scale; }

    // Frames stepped so far; during a step it already counts the current frame.
    uint64_t get_process_frames() const { return process_frames_; }
    uint64_t get_physics_frames() const { return physics_frames_; }
    // The current frame's deltas: scaled as handed to _process, and as stepped.
    double get_process_delta() const { return process_delta_; }
    double get_unscaled_delta() const { return unscaled_delta_; }
    double get_physics_delta() const { return physics_delta_; }
    bool is_in_physics_frame() const { return in_physics_; }

    // One frame of delta seconds (unscaled).
    void step(double delta);
    // Steps n frames of delta each.
    void step_frames(int n, double delta = 1.0 / 60.0);

    // The platform's back request (a phone's back button or gesture; SDL's AC_BACK key):
    // announced with "go_back_requested". Tests call it as the platform would.
    void request_go_back();

    void quit(int exit_code = 0);
    bool is_quitting() const { return quitting_; }
    int get_exit_code() const { return exit_code_; }

    // A one-shot timer; its "timeout" fires once after sec seconds.
    Ref<SceneTreeTimer> create_timer(double sec, bool process_always = true, bool process_in_physics = false,
                                     bool ignore_time_scale = false);

    // Frame hooks for engine parts (input, rendering); returns a handle for remove_frame_hook.
    int add_frame_hook(std::function<void(double)> fn, FramePhase phase = FRAME_BEFORE_PROCESS);
    void remove_frame_hook(int handle);

    // Internal: nodes ask to be freed at the end of the frame.
    void queue_delete(Node* node);
    // Internal: the tree's structure or a group changed.
    void tree_changed() {
        groups_dirty_ = true;
        order_dirty_ = true;
    }

    static void bind_members(ClassBinder& b);

private:
    struct FrameHook {
        int handle;
        FramePhase phase;
        std::function<void(double)> fn;
    };

    void run_hooks(FramePhase phase, double delta);
    void rebuild_order();
    void process_nodes(bool physics, double delta);
    void process_timers(bool physics, double scaled, double unscaled);
    void flush_scene_change();
    void flush_deletes();

    Node* root_ = nullptr;
    WeakRef<Node> current_scene_;
    std::map<String, WeakRef<Node>> autoloads_;
    bool paused_ = false;
    double time_scale_ = 1.0;
    uint64_t process_frames_ = 0;
    uint64_t physics_frames_ = 0;
    double process_delta_ = 0.0;
    double unscaled_delta_ = 0.0;
    double physics_delta_ = 1.0 / PHYSICS_TICKS_PER_SECOND;
    double physics_accumulator_ = 0.0;
    bool in_physics_ = false;
    bool quitting_ = false;
    int exit_code_ = 0;

    std::vector<ObjectID> delete_queue_;
    bool has_pending_scene_ = false;
    WeakRef<Node> pending_scene_;
    Node* pending_scene_ptr_ = nullptr;  // owned until it is added
    std::vector<Ref<SceneTreeTimer>> timers_;
    std::vector<FrameHook> hooks_;
    int next_hook_handle_ = 1;

    bool groups_dirty_ = true;
    bool order_dirty_ = true;
    std::vector<ObjectID> order_;  // every node in tree order
    std::map<String, std::vector<ObjectID>> groups_;
};
