/*
 * Runs the world frame by frame and keeps track of which live tree is current. step() fixes the
 * order of a frame: hooks, tasks, timers and nodes, then physics ticks, then deferred calls, the
 * scene change and queued frees. Scene changes and queue_delete() only record a request, which the
 * end of the frame carries out. Callbacks may add, remove or free things at will, so the loops
 * walk snapshots and look nodes up again by id. rebuild_order() remakes the node order and the
 * groups together, when a change has marked them dirty.
 */
#include "engine/scene/scene_tree.h"

#include <algorithm>

#include "engine/core/message_queue.h"
#include "engine/core/print.h"
#include "engine/scene/coroutine.h"
#include "engine/scene/scene_registry.h"

namespace {

// Live trees, newest last; the newest is the current one.
std::vector<SceneTree*>& live_trees() {
    // The vector is never deleted, so a tree destroyed during static destruction can still reach
    // it.
    static auto* trees = new std::vector<SceneTree*>();
    return *trees;
}
SceneTree* g_current = nullptr;

// The cast is unchecked: pass only ids taken from a Node. Callers test for null, which stands for
// a node freed since its id was stored.
Node* live_node(ObjectID id) { return static_cast<Node*>(ObjectDB::get_instance(id)); }

// Absorbs rounding when frame deltas are summed. Three steps of 1/60 may leave a 0.05 second timer
// a hair above zero, and without this margin it would fire a frame late.
constexpr double TIME_EPSILON = 1e-9;

}  // namespace

// ---------------------------------------------------------------------------------------------
// SceneTreeTimer

void SceneTreeTimer::bind_members(ClassBinder& b) {
    b.property("time_left", &SceneTreeTimer::get_time_left, &SceneTreeTimer::set_time_left, PROPERTY_NONE)
        .signal("timeout");
}

// ---------------------------------------------------------------------------------------------
// SceneTree

SceneTree::SceneTree() {
    live_trees().push_back(this);
    // Set before the root is made, so get() called while the root enters finds this tree instead
    // of making another.
    g_current = this;
    root_ = new Node();
    root_->name_ = "root";
    // The root has no parent to bring it into the tree, so both notifications are started by hand.
    root_->propagate_enter_tree(this);
    root_->propagate_ready();
}

SceneTree::~SceneTree() {
    // Queued frees first, then the whole tree leaves (scene first, then the autoloads, each
    // getting its exit notification) and is deleted.
    flush_deletes();
    // A scene still waiting has never been added under the root, so the loop below would not reach
    // it.
    if (pending_scene_ptr_) {
        delete pending_scene_ptr_;
        pending_scene_ptr_ = nullptr;
    }
    std::vector<Node*> top = root_->children_;
    // Walked backwards because add_autoload() keeps autoloads ahead of the scene; the scene goes
    // while the autoloads it may use still exist.
    for (auto it = top.rbegin(); it != top.rend(); ++it) {
        if (Node* n = live_node((*it)->get_instance_id())) n->free();
    }
    root_->propagate_exit_tree();
    root_->tree_ = nullptr;
    delete root_;
    root_ = nullptr;
    timers_.clear();
    hooks_.clear();
    MessageQueue::flush();
    task_detail::sweep();
    auto& trees = live_trees();
    trees.erase(std::remove(trees.begin(), trees.end(), this), trees.end());
    // The newest remaining tree takes over. With A made before B, destroying B makes A current
    // again, while destroying A leaves B current.
    g_current = trees.empty() ? nullptr : trees.back();
    if (!g_current) task_detail::destroy_orphans();
}

SceneTree* SceneTree::get() {
    // The lazily made tree lives for the whole run.
    if (!g_current) new SceneTree();
    return g_current;
}

SceneTree* SceneTree::get_or_null() { return g_current; }

void SceneTree::add_autoload(const String& name, Node* node) {
    if (!node) return;
    // A name is taken only while its node lives; once that node is freed the name can be used
    // again.
    if (autoloads_.count(name) && autoloads_[name].get()) {
        print_error("[SceneTree] autoload already exists: " + name);
        return;
    }
    node->set_name(name);
    root_->add_child(node);
    // If the root did not take the node, it is not recorded. The entry is written last, so
    // get_autoload() does not find the node while add_child() is still running.
    if (node->get_parent() != root_) return;
    // Moves the node from the end to the scene's place: [A, scene, new] becomes [A, new, scene].
    // This keeps autoloads processed before the scene.
    if (Node* scene = current_scene_.get(); scene && scene->get_parent() == root_)
        root_->move_child(node, scene->get_index());
    autoloads_[name] = WeakRef<Node>(node);
}

Node* SceneTree::get_autoload(const String& name) const {
    auto it = autoloads_.find(name);
    return it == autoloads_.end() ? nullptr : it->second.get();
}

bool SceneTree::change_scene_to_file(const String& path) {
    Node* scene = SceneRegistry::instantiate(path);
    if (!scene) {
        print_error("[SceneTree] cannot change scene to '" + path + "'");
        return false;
    }
    return change_scene_to_node(scene);
}

// On success the tree owns the scene and the caller must not free it; on false ownership stays
// with the caller.
bool SceneTree::change_scene_to_node(Node* scene) {
    if (!scene) {
        print_error("[SceneTree] change_scene_to_node: null scene");
        return false;
    }
    if (scene->get_parent()) {
        print_error("[SceneTree] change_scene_to_node: the scene already has a parent");
        return false;
    }
    // A later request in the same frame replaces the earlier one, whose scene is deleted without
    // having entered the tree. Passing the same scene twice keeps it.
    if (pending_scene_ptr_ && pending_scene_ptr_ != scene) delete pending_scene_ptr_;
    pending_scene_ptr_ = scene;
    has_pending_scene_ = true;
    return true;
}

void SceneTree::unload_current_scene() {
    if (Node* scene = current_scene_.get()) scene->free();
    current_scene_.reset();
}

void SceneTree::flush_scene_change() {
    if (!has_pending_scene_) return;
    // The request is cleared before any callback can run, so a change asked for while the old
    // scene leaves is kept for the next flush.
    has_pending_scene_ = false;
    Node* scene = pending_scene_ptr_;
    pending_scene_ptr_ = nullptr;
    unload_current_scene();
    if (!scene) return;
    // Set before add_child(), so nodes that ask for the current scene while entering get the new
    // one.
    current_scene_ = WeakRef<Node>(scene);
    root_->add_child(scene);
    emit_signal("scene_changed");
}

void SceneTree::rebuild_order() {
    if (!order_dirty_ && !groups_dirty_) return;
    order_.clear();
    groups_.clear();
    // Depth first with an explicit stack: parents come before their children. Children are pushed
    // in reverse so the first is popped first; a root with A (holding B) and C gives root, A, B,
    // C.
    std::vector<Node*> stack{root_};
    while (!stack.empty()) {
        Node* n = stack.back();
        stack.pop_back();
        order_.push_back(n->get_instance_id());
        for (const String& g : n->groups_) groups_[g].push_back(n->get_instance_id());
        for (auto it = n->children_.rbegin(); it != n->children_.rend(); ++it) stack.push_back(*it);
    }
    order_dirty_ = groups_dirty_ = false;
}

// The pointers hold only until a node is freed; keep ids, as call_group() does, when calling out
// between uses.
std::vector<Node*> SceneTree::get_nodes_in_group(const String& group) {
    rebuild_order();
    std::vector<Node*> out;
    auto it = groups_.find(group);
    if (it == groups_.end()) return out;
    for (ObjectID id : it->second)
        if (Node* n = live_node(id); n && n->tree_ == this && n->is_in_group(group)) out.push_back(n);
    return out;
}

Node* SceneTree::get_first_node_in_group(const String& group) {
    std::vector<Node*> nodes = get_nodes_in_group(group);
    return nodes.empty() ? nullptr : nodes.front();
}

bool SceneTree::has_group(const String& group) { return !get_nodes_in_group(group).empty(); }

void SceneTree::call_group(const String& group, const String& method, const Array& args) {
    // Ids replace pointers because one member's method may free another. A member that merely
    // leaves the group during the loop is still called.
    std::vector<ObjectID> ids;
    for (Node* n : get_nodes_in_group(group)) ids.push_back(n->get_instance_id());
    for (ObjectID id : ids)
        if (Node* n = live_node(id); n && n->has_method(method)) n->call(method, args);
}

void SceneTree::set_paused(bool paused) {
    // Setting the same state again emits nothing. The field changes before the signal, so handlers
    // read the new state.
    if (paused_ == paused) return;
    paused_ = paused;
    emit_signal("paused_changed", Array{Variant(paused)});
}

void SceneTree::request_go_back() { emit_signal("go_back_requested"); }

void SceneTree::quit(int exit_code) {
    // Only sets a flag: the current step runs to its end, and step_frames() starts no further one.
    quitting_ = true;
    exit_code_ = exit_code;
}

Ref<SceneTreeTimer> SceneTree::create_timer(double sec, bool process_always, bool process_in_physics,
                                            bool ignore_time_scale) {
    Ref<SceneTreeTimer> t(new SceneTreeTimer());
    t->time_left_ = sec;
    t->process_always_ = process_always;
    t->process_in_physics_ = process_in_physics;
    t->ignore_time_scale_ = ignore_time_scale;
    // The tree holds its own reference, so the timer runs on when the caller drops the returned
    // one. A time of zero or less fires at the next pass that counts this timer.
    timers_.push_back(t);
    return t;
}

int SceneTree::add_frame_hook(std::function<void(double)> fn, FramePhase phase) {
    int handle = next_hook_handle_++;
    hooks_.push_back({handle, phase, std::move(fn)});
    return handle;
}

void SceneTree::remove_frame_hook(int handle) {
    hooks_.erase(std::remove_if(hooks_.begin(), hooks_.end(), [&](const FrameHook& h) { return h.handle == handle; }),
                 hooks_.end());
}

void SceneTree::run_hooks(FramePhase phase, double delta) {
    // A hook added by a hook waits for the next run of its phase, and one removed meanwhile is
    // skipped by the handle check. Copying also keeps a function alive if it removes itself.
    std::vector<FrameHook> snapshot = hooks_;
    for (const FrameHook& h : snapshot) {
        if (h.phase != phase) continue;
        bool still =
            std::any_of(hooks_.begin(), hooks_.end(), [&](const FrameHook& x) { return x.handle == h.handle; });
        if (still) h.fn(delta);
    }
}

void SceneTree::queue_delete(Node* node) {
    // Stored as an id, so a node queued twice, or already freed along with its parent, is simply
    // not found later.
    if (node) delete_queue_.push_back(node->get_instance_id());
}

void SceneTree::flush_deletes() {
    // Frees queued while freeing run in the same pass.
    while (!delete_queue_.empty()) {
        std::vector<ObjectID> batch;
        batch.swap(delete_queue_);
        for (ObjectID id : batch)
            if (Node* n = live_node(id)) n->free();
    }
}

void SceneTree::process_timers(bool physics, double scaled, double unscaled) {
    if (timers_.empty()) return;
    // The copied references keep a timer alive while it emits, and timers created by a handler
    // start counting at the next pass.
    std::vector<Ref<SceneTreeTimer>> snapshot = timers_;
    for (const Ref<SceneTreeTimer>& t : snapshot) {
        if (t->process_in_physics_ != physics) continue;
        if (paused_ && !t->process_always_) continue;
        t->time_left_ -= t->ignore_time_scale_ ? unscaled : scaled;
        if (t->time_left_ > TIME_EPSILON) continue;
        t->time_left_ = 0.0;
        auto it = std::find(timers_.begin(), timers_.end(), t);
        if (it == timers_.end()) continue;
        // Removed before the signal, so even a handler that steps the tree again cannot make it
        // fire twice.
        timers_.erase(it);
        t->emit_signal("timeout");
    }
}

void SceneTree::process_nodes(bool physics, double delta) {
    rebuild_order();
    // Nodes added during this pass wait for the next one; those freed, moved out of the tree or
    // queued for deletion are skipped when their turn comes.
    std::vector<ObjectID> snapshot = order_;
    for (ObjectID id : snapshot) {
        Node* n = live_node(id);
        if (!n || n->tree_ != this || n->queued_for_deletion_) continue;
        if (physics ? !n->physics_process_enabled_ : !n->process_enabled_) continue;
        if (!n->can_process()) continue;
        if (physics)
            n->_physics_process(delta);
        else
            n->_process(delta);
    }
}

void SceneTree::step(double delta) {
    // Written as a negated test so that NaN, which fails every comparison, becomes zero along with
    // negative values.
    if (!(delta >= 0.0)) delta = 0.0;
    ++process_frames_;
    unscaled_delta_ = delta;
    process_delta_ = delta * time_scale_;

    run_hooks(FRAME_BEFORE_PROCESS, delta);

    // Process: awaiting tasks and tree timers first, then the nodes.
    emit_signal("process_frame");
    task_detail::process_frame(process_frames_, process_delta_, unscaled_delta_, paused_);
    process_timers(false, process_delta_, unscaled_delta_);
    process_nodes(false, process_delta_);

    // Physics at a fixed rate; a backlog beyond a few ticks is dropped.
    const double tick = 1.0 / PHYSICS_TICKS_PER_SECOND;
    // Fed with the unscaled delta: time scale changes the delta handed to each tick, not the
    // number of ticks. At scale 0.5 nodes still get 60 ticks a second, each of half the length.
    physics_accumulator_ += delta;
    int steps = 0;
    // A delta of 0.1 runs 6 ticks. A delta of 0.5 owes 30, runs 8, and the rest is dropped below,
    // so a slow frame cannot pile up work for later ones.
    while (physics_accumulator_ + TIME_EPSILON >= tick && steps < MAX_PHYSICS_STEPS_PER_FRAME) {
        physics_accumulator_ -= tick;
        ++steps;
        ++physics_frames_;
        in_physics_ = true;
        physics_delta_ = tick * time_scale_;
        emit_signal("physics_frame");
        process_timers(true, physics_delta_, tick);
        process_nodes(true, physics_delta_);
        in_physics_ = false;
    }
    if (physics_accumulator_ >= tick) physics_accumulator_ = 0.0;
    // The margin in the loop can take a tick that is a hair short, leaving a tiny negative
    // remainder.
    if (physics_accumulator_ < 0.0) physics_accumulator_ = 0.0;

    run_hooks(FRAME_AFTER_PROCESS, delta);

    // End of frame: deferred calls, scene change, frees.
    MessageQueue::flush();
    // Comes after the deferred calls, so a change they request happens this frame, and before the
    // frees, so nodes queued during the change go too.
    flush_scene_change();
    flush_deletes();
    task_detail::sweep();

    run_hooks(FRAME_END, delta);
}

void SceneTree::step_frames(int n, double delta) {
    for (int i = 0; i < n && !quitting_; ++i) step(delta);
}

void SceneTree::bind_members(ClassBinder& b) {
    b.property("paused", &SceneTree::is_paused, &SceneTree::set_paused, PROPERTY_NONE)
        .property("time_scale", &SceneTree::get_time_scale, &SceneTree::set_time_scale, PROPERTY_NONE)
        .method("get_root", &SceneTree::get_root)
        .method("get_current_scene", &SceneTree::get_current_scene)
        .method("change_scene_to_file", &SceneTree::change_scene_to_file)
        .method_v(
            "get_process_frames",
            [](Object* o, const Array&) { return Variant(int64_t(static_cast<SceneTree*>(o)->get_process_frames())); })
        .method("quit", &SceneTree::quit)
        .method("request_go_back", &SceneTree::request_go_back)
        .signal("process_frame")
        .signal("physics_frame")
        .signal("node_added")
        .signal("node_removed")
        .signal("scene_changed")
        .signal("paused_changed")
        .signal("go_back_requested")
        .signal("application_paused");
}

REGISTER_CLASS(SceneTree);
REGISTER_CLASS(SceneTreeTimer);
