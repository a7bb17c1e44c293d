// A node of the scene tree: a name, an ordered list of owned children, groups, the scene it was
// instanced from, and the enter/ready/exit notifications and per-frame callbacks that the tree
// drives. A parent owns its children: freeing a node frees its whole subtree.
#pragma once

#include <memory>
#include <set>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/weak_ref.h"

class SceneTree;

class Node : public Object {
    OBJ_CLASS(Node, Object)

public:
    enum ProcessMode {
        PROCESS_MODE_INHERIT,      // as the parent (the root counts as pausable)
        PROCESS_MODE_PAUSABLE,     // only while the tree is not paused
        PROCESS_MODE_WHEN_PAUSED,  // only while the tree is paused
        PROCESS_MODE_ALWAYS,       // paused or not
        PROCESS_MODE_DISABLED,     // never
    };

    Node();
    ~Node() override;

    // Name. Sibling names are unique: a clashing name gets a number appended ("Name2").
    const String& get_name() const { return name_; }
    void set_name(const String& name);

    // Hierarchy.
    Node* get_parent() const { return parent_; }
    int get_child_count() const { return int(children_.size()); }
    // The child at index i (negative counts from the end), or null when out of range.
    Node* get_child(int i) const;
    const std::vector<Node*>& get_children() const { return children_; }
    // Takes ownership of child and returns it; a child that is owned already (it has a parent, is
    // this node, an ancestor of it or the root of a tree) is refused with an error and null is given.
    template <typename T>
    requires std::is_base_of_v<Node, T> T* add_child(std::unique_ptr<T> child) {
        T* raw = child.release();
        return adopt_child(raw) ? raw : nullptr;
    }
    // Makes a T, names it when a name is given, adds it as the last child and returns it.
    template <typename T>
    requires std::is_base_of_v<Node, T> T* create_child(const String& name = String()) {
        auto child = std::make_unique<T>();
        if (!name.empty()) child->set_name(name);
        return add_child(std::move(child));
    }
    // Adds a node that nothing owns yet (one made by a scene factory or given back by
    // remove_child) and takes ownership of it; refused like the above.
    void add_child(Node* child) { adopt_child(child); }
    // Adds child right after this node under this node's parent.
    void add_sibling(Node* sibling);
    // Gives the child back to the caller (it is no longer owned or in the tree); false if not a child.
    bool remove_child(Node* child);
    // Moves a child to a new index among its siblings (negative counts from the end).
    void move_child(Node* child, int to_index);
    // Index among the parent's children, -1 without a parent.
    int get_index() const;
    // Moves this node (with its subtree) under another parent, keeping it alive. With
    // keep_global_transform a node placed in the canvas stays where it was on screen; without it
    // its own transform is kept, so it takes the new parent's place, scale and rotation.
    virtual void reparent(Node* new_parent, bool keep_global_transform = true);
    bool is_ancestor_of(const Node* node) const;

    // Look-up by path: "Child/Grandchild", "../Sibling", "." and absolute "/root/World/Player".
    // get_node logs an error when nothing is found; get_node_or_null is silent.
    Node* get_node(const NodePath& path) const;
    Node* get_node_or_null(const NodePath& path) const;
    bool has_node(const NodePath& path) const { return get_node_or_null(path) != nullptr; }
    template <typename T>
    T* get_node_as(const NodePath& path) const {
        return object_cast<T>(get_node_or_null(path));
    }
    // The first descendant (pre-order) with this name; only direct children unless recursive.
    Node* find_child(const String& name, bool recursive = true) const;
    // Every descendant whose class is (or derives from) class_name; pre-order.
    std::vector<Node*> find_children_of_class(const String& class_name, bool recursive = true) const;
    // The absolute path inside the tree ("/root/World/Player"); outside the tree the path from
    // the topmost ancestor.
    NodePath get_path() const;
    // The path from this node to another node of the same tree (with ".." steps where needed).
    NodePath get_path_to(const Node* node) const;

    // Groups.
    void add_to_group(const String& group);
    void remove_from_group(const String& group);
    bool is_in_group(const String& group) const { return groups_.count(group) != 0; }
    std::vector<String> get_groups() const { return {groups_.begin(), groups_.end()}; }

    // The scene this node was instanced from ("" when built by hand).
    const String& get_scene_file_path() const { return scene_file_path_; }
    void set_scene_file_path(const String& path) { scene_file_path_ = path; }
    // The root of the instanced scene this node belongs to, or null.
    Node* get_owner() const { return owner_.get(); }
    void set_owner(Node* owner) { owner_ = WeakRef<Node>(owner); }
    // A node marked unique can be reached from anywhere in its owner's scene as "%Name".
    bool is_unique_name_in_owner() const { return unique_in_owner_; }
    void set_unique_name_in_owner(bool unique) { unique_in_owner_ = unique; }

    // A copy of this node and its subtree, in no tree: a new node of the same class with this
    // node's name, groups, process settings and the state each class copies in _copy_state_from,
    // and copies of the children in order. A child the class's constructor already made (same
    // name) takes the copied state instead of getting a twin. Owners inside the subtree map to
    // their copies; others are left unset. Signal connections are not copied. Null when the
    // class cannot be made by name.
    [[nodiscard]] std::unique_ptr<Node> duplicate() const;

    // Lifetime. queue_free frees at the end of the frame (at once when no tree exists);
    // free() removes the node from its parent and deletes it now.
    void queue_free();
    bool is_queued_for_deletion() const { return queued_for_deletion_; }
    void free();

    // Tree membership.
    bool is_inside_tree() const { return tree_ != nullptr; }
    // The tree this node is in; outside the tree the current SceneTree.
    SceneTree* get_tree() const;
    bool is_node_ready() const { return ready_called_; }
    // _ready runs again the next time the node enters the tree.
    void request_ready() { ready_called_ = false; }

    // Processing.
    ProcessMode get_process_mode() const { return process_mode_; }
    void set_process_mode(ProcessMode mode);
    // Whether the node runs its callbacks under the tree's current pause state.
    bool can_process() const;
    void set_process(bool enabled) { process_enabled_ = enabled; }
    bool is_processing() const { return process_enabled_; }
    void set_physics_process(bool enabled) { physics_process_enabled_ = enabled; }
    bool is_physics_processing() const { return physics_process_enabled_; }
    // Delta of the last process frame (time-scaled), as handed to _process.
    double get_process_delta_time() const;
    double get_physics_process_delta_time() const;

    // Overridables, called by the tree.
    virtual void _enter_tree() {}  // parent first
    virtual void _ready() {}       // once, children first, after the whole subtree entered
    virtual void _exit_tree() {}   // children first
    virtual void _process(double /*delta*/) {}
    virtual void _physics_process(double /*delta*/) {}

    String to_string() const;

    static void bind_members(ClassBinder& b);

protected:
    // Copies the state this class adds to its base from source, a node of the same class, for
    // duplicate(). Overrides call Super's first. The tree, parent, children and owner are not
    // touched.
    virtual void _copy_state_from(const Node& source);

private:
    // add_child without the typing: true when child was taken and is still alive.
    bool adopt_child(Node* child);
    friend class SceneTree;

    void attach_child(Node* child, int index);
    void detach_child(Node* child);
    String unique_child_name(const String& wanted, const Node* except) const;
    void propagate_enter_tree(SceneTree* tree);
    void propagate_ready();
    void propagate_exit_tree();
    Node* resolve_path(const NodePath& path) const;
    const Node* find_unique_in_scene(const String& name) const;
    ProcessMode effective_process_mode() const;
    // duplicate(): copies source's subtree into copy (of source's class), noting each pair.
    static void copy_subtree(const Node& source, Node& copy, std::vector<std::pair<const Node*, Node*>>& pairs);

    // Forgets a child's name in the index below (it is leaving or being renamed).
    void forget_child_name(const Node* child);

    String name_;
    Node* parent_ = nullptr;
    std::vector<Node*> children_;
    // The children by name, so that adding one with a unique name takes constant time.
    std::unordered_map<String, Node*> child_by_name_;
    // Per name without its number ("Card" of "Card7"): no free "Card<n>" lies below this n.
    mutable std::unordered_map<String, int64_t> free_suffix_from_;
    std::set<String> groups_;
    String scene_file_path_;
    WeakRef<Node> owner_;
    bool unique_in_owner_ = false;
    SceneTree* tree_ = nullptr;
    ProcessMode process_mode_ = PROCESS_MODE_INHERIT;
    bool process_enabled_ = true;
    bool physics_process_enabled_ = true;
    bool ready_called_ = false;
    bool queued_for_deletion_ = false;
    bool in_destructor_ = false;
};
