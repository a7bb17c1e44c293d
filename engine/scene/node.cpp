/*
 * Keeps a tree of named nodes in which a parent owns its children, and tells the nodes when they
 * enter, become ready in and leave a SceneTree. Adding goes through adopt_child, which checks,
 * attaches, then runs the enter pass over the whole subtree before the ready pass; remove_child
 * runs the exit pass first and detaches after it. children_ holds the order and child_by_name_ the
 * same nodes by name, so both change together. Handlers run in these passes may free or move
 * nodes, so code that goes on after one looks nodes up again by id.
 */
#include "engine/scene/node.h"

#include <algorithm>
#include <cctype>
#include <string_view>

#include "engine/core/print.h"
#include "engine/scene/scene_tree.h"

namespace {

// Live node by id (ids are never reused, so a live id is still the same node).
Node* live_node(ObjectID id) { return static_cast<Node*>(ObjectDB::get_instance(id)); }

// A snapshot of ids, not pointers, lets a caller loop while handlers add, remove or free children:
// the loop is not disturbed by changes to children_, and a freed child shows up as null from
// live_node.
std::vector<ObjectID> child_ids(const std::vector<Node*>& children) {
    std::vector<ObjectID> ids;
    ids.reserve(children.size());
    for (Node* c : children) ids.push_back(c->get_instance_id());
    return ids;
}

// Keeps names usable as single path steps: resolve_path splits at '/' and reads "." and ".." as
// moves, so a node with such a name could not be reached. "a/b" becomes "a_b" and ".." becomes
// "_".
String sanitize_name(const String& name) {
    String out = name;
    for (char& c : out)
        if (c == '/' || c == ':') c = '_';
    if (out == "." || out == "..") out = "_";
    return out;
}

// "Name12" -> ("Name", 12); a name without a trailing number of at most 11 digits gives -1.
std::pair<String, int64_t> split_number(const String& name) {
    size_t digits = name.size();
    while (digits > 0 && std::isdigit(static_cast<unsigned char>(name[digits - 1]))) --digits;
    // The limit of 11 digits keeps std::stoll from throwing and leaves room for the number + 1 in
    // unique_child_name.
    if (digits == name.size() || name.size() - digits >= 12) return {name.substr(0, digits), -1};
    return {name.substr(0, digits), std::stoll(name.substr(digits))};
}

}  // namespace

Node::Node() = default;

// Frees the subtree, last child first. The flag set at the start turns free() and queue_free() on
// this node into no-ops from here on. No exit handlers are called here; free() has them run
// through remove_child before it deletes.
Node::~Node() {
    in_destructor_ = true;
    if (parent_) parent_->detach_child(this);
    if (tree_) tree_->tree_changed();
    child_by_name_.clear();
    while (!children_.empty()) {
        Node* c = children_.back();
        children_.pop_back();
        // With the parent cleared and the child already popped, the child's own destructor does
        // not call back into detach_child of this half-destroyed node.
        c->parent_ = nullptr;
        delete c;
    }
}

// Outside a parent a name is only sanitized; under one it is also made unique among the siblings,
// so the name that results can differ from the one asked for. An empty name falls back to the
// class name. Nothing is signalled when the result equals the present name.
void Node::set_name(const String& name) {
    String n = sanitize_name(name);
    if (n.empty()) n = get_class();
    if (parent_) n = parent_->unique_child_name(n, this);
    if (n == name_) return;
    if (parent_) {
        // Must come before name_ changes, because forget_child_name finds the index entry by the
        // child's current name.
        parent_->forget_child_name(this);
        parent_->child_by_name_[n] = this;
    }
    name_ = n;
    if (tree_) tree_->tree_changed();
    emit_signal("renamed");
}

// With 3 children, -1 becomes 2 (the last one), while -4 becomes -1 and gives null.
Node* Node::get_child(int i) const {
    int n = int(children_.size());
    if (i < 0) i += n;
    if (i < 0 || i >= n) return nullptr;
    return children_[size_t(i)];
}

// Returns wanted itself when it is free or held by except, the node being named, so a node does
// not clash with itself. Otherwise it counts upwards from the number in wanted, or from 2. With
// "Card" and "Card2" present, another "Card" tries 2, then 3, and becomes "Card3"; a clashing
// "Card7" starts at 8.
String Node::unique_child_name(const String& wanted, const Node* except) const {
    auto taken = [&](const String& n) {
        auto it = child_by_name_.find(n);
        return it != child_by_name_.end() && it->second != except;
    };
    if (!taken(wanted)) return wanted;
    // "Name" -> "Name2", "Name2" -> "Name3", ...; the search starts past the numbers known taken.
    auto [base, number] = split_number(wanted);
    const int64_t start = std::max<int64_t>(2, number + 1);
    auto hint = free_suffix_from_.find(base);
    int64_t n = hint == free_suffix_from_.end() ? start : std::max(start, hint->second);
    while (taken(base + std::to_string(n))) ++n;
    // The hint may only move up when the search left no gap below n. It is stored when the search
    // began at 2 or at the old hint; a clash on "Card7" with a hint of 4 starts at 8 and proves
    // nothing about 4 to 6, so the hint stays 4.
    if (hint == free_suffix_from_.end() ? start == 2 : hint->second >= start) free_suffix_from_[base] = n;
    return base + std::to_string(n);
}

// Drops the index entry, but only if it belongs to this child, and lowers the hint when a number
// below it comes free: with a hint of 6, losing "Card3" sets it to 3, so the next clash finds the
// gap. Numbers under 2 are ignored because the search never tries them.
void Node::forget_child_name(const Node* child) {
    auto it = child_by_name_.find(child->name_);
    if (it == child_by_name_.end() || it->second != child) return;
    child_by_name_.erase(it);
    const auto [base, number] = split_number(child->name_);
    if (number < 2) return;
    auto hint = free_suffix_from_.find(base);
    if (hint != free_suffix_from_.end() && number < hint->second) hint->second = number;
}

// Links without any checks or enter handlers; adopt_child does both around it. The name is settled
// before the child goes into the index, and is written directly, so "renamed" is not emitted even
// if a number was appended. An index that is negative or past the end appends.
void Node::attach_child(Node* child, int index) {
    String n = child->name_.empty() ? String(child->get_class()) : child->name_;
    child->name_ = unique_child_name(n, child);
    child_by_name_[child->name_] = child;
    child->parent_ = this;
    if (index < 0 || index > int(children_.size())) index = int(children_.size());
    children_.insert(children_.begin() + index, child);
    if (tree_) tree_->tree_changed();
}

void Node::detach_child(Node* child) {
    forget_child_name(child);
    // Children leave mostly from the back (freeing, reloading): search from there.
    auto rit = std::find(children_.rbegin(), children_.rend(), child);
    // Turns the reverse iterator into a forward one on the same element. In [A, B, C] with B
    // found, rit.base() would point at C; stepping rit once first makes base() point at B.
    auto it = rit == children_.rend() ? children_.end() : std::next(rit).base();
    if (it != children_.end()) children_.erase(it);
    child->parent_ = nullptr;
    if (tree_) tree_->tree_changed();
}

// Refuses a child that something else owns, then attaches it last and, if this node is in a tree,
// brings the child's subtree in. The result says whether the child was taken and outlived its own
// handlers.
bool Node::adopt_child(Node* child) {
    if (!child || child == this) {
        print_error("Node::add_child: invalid child");
        return false;
    }
    if (child->parent_) {
        print_error("Node::add_child: '" + child->name_ + "' already has parent '" + child->parent_->name_ + "'");
        return false;
    }
    // A parentless child can still be the top of the branch this node hangs in; taking it would
    // close a loop, and the walks up through parent_ would never end.
    if (child->is_ancestor_of(this)) {
        print_error("Node::add_child: '" + child->name_ + "' is an ancestor of '" + name_ + "'");
        return false;
    }
    // The parent check has passed, so a node that still has a tree here can only be its root.
    if (child->tree_) {
        print_error("Node::add_child: '" + child->name_ + "' is the root of a tree");
        return false;
    }
    attach_child(child, -1);
    if (tree_) {
        ObjectID cid = child->get_instance_id();
        child->propagate_enter_tree(tree_);
        // The ready pass starts only after the whole subtree has entered, so _ready can rely on
        // its descendants being in the tree. It is skipped if an enter handler freed the child or
        // took it out again.
        if (Node* c = live_node(cid); c && c->tree_) c->propagate_ready();
        return live_node(cid) != nullptr;  // entering the tree may have freed it
    }
    return true;
}

void Node::add_sibling(Node* sibling) {
    if (!parent_) {
        print_error("Node::add_sibling: '" + name_ + "' has no parent");
        return;
    }
    Node* p = parent_;
    p->add_child(sibling);
    // The new sibling was appended at the end, so this node's index is unaffected by it: if this
    // node is at 1 of 4, the sibling goes from 4 to 2. The parent test skips the move when
    // add_child refused the node or a handler took it away.
    if (sibling && sibling->parent_ == p) p->move_child(sibling, get_index() + 1);
}

// Runs the exit pass while the child is still attached, so its handlers can use its parent and
// path, and detaches it afterwards. "tree_exited" comes last, when the child has neither parent
// nor tree. False also means that a handler freed one of the two nodes or moved the child
// elsewhere.
bool Node::remove_child(Node* child) {
    if (!child || child->parent_ != this) {
        print_error("Node::remove_child: not a child of '" + name_ + "'");
        return false;
    }
    ObjectID cid = child->get_instance_id();
    ObjectID self = get_instance_id();
    bool was_inside = child->tree_ != nullptr;
    if (was_inside) child->propagate_exit_tree();
    // Exit handlers may have freed or moved things.
    if (!live_node(self) || !live_node(cid)) return false;
    if (child->parent_ != this) return false;
    detach_child(child);
    if (was_inside) child->emit_signal("tree_exited");
    return true;
}

void Node::move_child(Node* child, int to_index) {
    auto it = std::find(children_.begin(), children_.end(), child);
    if (!child || it == children_.end()) {
        print_error("Node::move_child: not a child of '" + name_ + "'");
        return;
    }
    int n = int(children_.size());
    if (to_index < 0) to_index += n;
    // The index counts in the final order, with the child already taken out, hence the limit n -
    // 1. Moving A to 2 in [A, B, C, D] leaves [B, C, D] and then gives [B, C, A, D]; -1 means
    // last.
    to_index = std::clamp(to_index, 0, n - 1);
    children_.erase(it);
    children_.insert(children_.begin() + to_index, child);
    if (tree_) tree_->tree_changed();
    emit_signal("child_order_changed");
}

int Node::get_index() const {
    if (!parent_) return -1;
    const auto& sib = parent_->children_;
    return int(std::find(sib.begin(), sib.end(), this) - sib.begin());
}

// Leaves and enters like any removal and addition, so exit and enter handlers run, but _ready does
// not repeat unless request_ready was called. The flag is ignored here, since a plain node has no
// transform to keep. If remove_child fails, the move is given up.
void Node::reparent(Node* new_parent, bool) {
    if (!new_parent || new_parent == parent_) return;
    if (is_ancestor_of(new_parent) || new_parent == this) {
        print_error("Node::reparent: cannot move '" + name_ + "' under its own subtree");
        return;
    }
    if (parent_ && !parent_->remove_child(this)) return;
    new_parent->add_child(this);
}

// Strict: a node is not its own ancestor, and null gives false. Callers that must rule out the
// node itself test for that separately.
bool Node::is_ancestor_of(const Node* node) const {
    for (const Node* p = node ? node->parent_ : nullptr; p; p = p->parent_)
        if (p == this) return true;
    return false;
}

// Parent first: this node is marked as inside and notified, then its children follow. Each handler
// may free this node or move it, so the pass stops as soon as the node is gone or no longer in
// this tree. The id is tested first because tree_ must not be read from a freed node.
void Node::propagate_enter_tree(SceneTree* tree) {
    ObjectID self = get_instance_id();
    tree_ = tree;
    tree->tree_changed();
    _enter_tree();
    if (!live_node(self) || tree_ != tree) return;
    emit_signal("tree_entered");
    if (!live_node(self) || tree_ != tree) return;
    if (parent_) parent_->emit_signal("child_entered_tree", Array{Variant(this)});
    if (!live_node(self) || tree_ != tree) return;
    tree->emit_signal("node_added", Array{Variant(this)});
    for (ObjectID id : child_ids(children_)) {
        if (!live_node(self) || tree_ != tree) return;
        Node* c = live_node(id);
        // A child added by one of the handlers above has already entered through adopt_child, as
        // tree_ was set by then; testing its tree keeps it from entering twice.
        if (c && c->parent_ == this && !c->tree_) c->propagate_enter_tree(tree);
    }
}

// Children first, this node last. The children are visited even when this node has been ready
// before, so newly added or re-armed descendants still get their call.
void Node::propagate_ready() {
    ObjectID self = get_instance_id();
    for (ObjectID id : child_ids(children_)) {
        if (!live_node(self) || !tree_) return;
        Node* c = live_node(id);
        if (c && c->parent_ == this && c->tree_) c->propagate_ready();
    }
    if (!live_node(self) || !tree_ || ready_called_) return;
    // Set before the call, so that a request_ready() made inside _ready stays in force for the
    // next entry instead of being overwritten.
    ready_called_ = true;
    _ready();
    if (live_node(self)) emit_signal("ready");
}

// The mirror of entering: children in reverse order, then this node. tree_ is kept until the very
// end, so the handlers still find the node inside its tree.
void Node::propagate_exit_tree() {
    ObjectID self = get_instance_id();
    std::vector<ObjectID> ids = child_ids(children_);
    for (auto it = ids.rbegin(); it != ids.rend(); ++it) {
        Node* c = live_node(*it);
        if (c && c->parent_ == this && c->tree_) c->propagate_exit_tree();
        if (!live_node(self)) return;
    }
    SceneTree* tree = tree_;
    if (!tree) return;
    _exit_tree();
    if (!live_node(self)) return;
    emit_signal("tree_exiting");
    if (!live_node(self)) return;
    if (parent_) parent_->emit_signal("child_exiting_tree", Array{Variant(this)});
    if (!live_node(self)) return;
    if (ObjectDB::get_instance(tree->get_instance_id())) {
        tree->emit_signal("node_removed", Array{Variant(this)});
        tree->tree_changed();
    }
    if (live_node(self)) tree_ = nullptr;
}

// Starts at this node, or at the topmost ancestor for an absolute path, and takes one step per
// name; a step that finds nothing ends in null. The first name of an absolute path must match that
// topmost node: "/root/World" checks "root" without moving and then steps to "World".
Node* Node::resolve_path(const NodePath& path) const {
    // Walks the names between the slashes in place; empty names are skipped.
    const std::string_view text = path.str();
    const Node* cur = this;
    bool root_name_due = path.is_absolute();
    if (root_name_due)
        while (cur->parent_) cur = cur->parent_;
    for (size_t start = 0; start < text.size();) {
        size_t slash = text.find('/', start);
        if (slash == std::string_view::npos) slash = text.size();
        const std::string_view n = text.substr(start, slash - start);
        start = slash + 1;
        if (n.empty()) continue;
        if (root_name_due) {
            if (n != cur->name_) return nullptr;
            root_name_due = false;
            continue;
        }
        if (n == ".") continue;
        if (n == "..") {
            cur = cur->parent_;
            if (!cur) return nullptr;
            continue;
        }
        const Node* next = nullptr;
        if (n.size() > 1 && n[0] == '%') {
            // With few children, comparing in place avoids building the String that the name index
            // needs as its key.
            next = cur->find_unique_in_scene(String(n.substr(1)));
        } else if (cur->children_.size() <= 8) {
            for (const Node* c : cur->children_)
                if (c->name_ == n) {
                    next = c;
                    break;
                }
        } else {
            auto it = cur->child_by_name_.find(String(n));
            if (it != cur->child_by_name_.end()) next = it->second;
        }
        if (!next) return nullptr;
        cur = next;
    }
    return const_cast<Node*>(cur);
}

// "%Name" from a node: the unique-marked node of that name that the node itself owns (it is
// the root of an instanced scene), else the one its owner owns.
const Node* Node::find_unique_in_scene(const String& name) const {
    // Pre-order search with an explicit stack; children are pushed in reverse so that the first is
    // visited first. It also descends into nested scenes, but the owner test lets only nodes owned
    // by scene_root match.
    auto search = [&name](const Node* scene_root) -> const Node* {
        std::vector<const Node*> stack(scene_root->children_.rbegin(), scene_root->children_.rend());
        while (!stack.empty()) {
            const Node* c = stack.back();
            stack.pop_back();
            if (c->unique_in_owner_ && c->name_ == name && c->owner_.get() == scene_root) return c;
            for (auto it = c->children_.rbegin(); it != c->children_.rend(); ++it) stack.push_back(*it);
        }
        return nullptr;
    };
    if (const Node* own = search(this)) return own;
    return owner_.get() ? search(owner_.get()) : nullptr;
}

Node* Node::get_node(const NodePath& path) const {
    Node* n = resolve_path(path);
    if (!n) print_error("Node not found: \"" + path.str() + "\" (relative to \"" + get_path().str() + "\")");
    return n;
}

// An empty path gives null here, while resolve_path would take no step and return this node.
Node* Node::get_node_or_null(const NodePath& path) const {
    if (path.is_empty()) return nullptr;
    return resolve_path(path);
}

// Depth comes before breadth: a match deep under the first child is found before a second direct
// child of the same name.
Node* Node::find_child(const String& name, bool recursive) const {
    for (Node* c : children_) {
        if (c->name_ == name) return c;
        if (recursive)
            if (Node* r = c->find_child(name, true)) return r;
    }
    return nullptr;
}

std::vector<Node*> Node::find_children_of_class(const String& class_name, bool recursive) const {
    std::vector<Node*> out;
    for (Node* c : children_) {
        if (c->is_class(class_name)) out.push_back(c);
        if (recursive) {
            std::vector<Node*> sub = c->find_children_of_class(class_name, true);
            out.insert(out.end(), sub.begin(), sub.end());
        }
    }
    return out;
}

NodePath Node::get_path() const {
    // Sized first, then filled from the end: one allocation, no list of the ancestors.
    size_t length = 0;
    for (const Node* n = this; n; n = n->parent_) length += 1 + n->name_.size();
    // Prefilled with slashes, so only names need copying. For "/root/World" the length is 11:
    // "World" goes in at 6, the slash stays at 5, "root" goes in at 1 and the slash stays at 0.
    String p(length, '/');
    for (const Node* n = this; n; n = n->parent_) {
        length -= n->name_.size();
        n->name_.copy(p.data() + length, n->name_.size());
        --length;  // the slash before the name
    }
    return NodePath(std::move(p));
}

// Climbs to the nearest node that is the target or has it below, adding ".." per step, then lists
// the names down to it. From /root/A/B to /root/C this gives "../../C". Nodes with no common
// ancestor, or a null target, give an empty path.
NodePath Node::get_path_to(const Node* node) const {
    if (!node) return NodePath();
    if (node == this) return NodePath(".");
    // Walk up from this node until we reach an ancestor of (or equal to) the target.
    const Node* common = this;
    String up;
    while (common && common != node && !common->is_ancestor_of(node)) {
        up += up.empty() ? ".." : "/..";
        common = common->parent_;
    }
    if (!common) return NodePath();
    std::vector<const Node*> down;
    for (const Node* n = node; n != common; n = n->parent_) down.push_back(n);
    String p = std::move(up);
    for (auto it = down.rbegin(); it != down.rend(); ++it) {
        if (!p.empty()) p += '/';
        p += (*it)->name_;
    }
    return NodePath(std::move(p));
}

void Node::add_to_group(const String& group) {
    // The tree is told only when the set really changed; adding a node twice to a group has no
    // effect.
    if (groups_.insert(group).second && tree_) tree_->tree_changed();
}

void Node::remove_from_group(const String& group) {
    if (groups_.erase(group) && tree_) tree_->tree_changed();
}

// The queued flag makes repeated calls harmless: the node is handed to the tree's deletion queue
// once.
void Node::queue_free() {
    if (queued_for_deletion_ || in_destructor_) return;
    SceneTree* tree = tree_ ? tree_ : SceneTree::get();
    if (tree->get_root() == this) {
        print_error("Node::queue_free: the root cannot be freed");
        return;
    }
    queued_for_deletion_ = true;
    tree->queue_delete(this);
}

void Node::free() {
    if (in_destructor_) return;
    if (tree_ && !parent_) {
        print_error("Node::free: the root cannot be freed");
        return;
    }
    ObjectID self = get_instance_id();
    if (parent_) parent_->remove_child(this);
    // The exit handlers run by remove_child may have deleted this node already, so it is looked up
    // by id before the delete. If a handler moved it under another parent instead, it is still
    // deleted, and the destructor detaches it there.
    if (Node* n = live_node(self)) delete n;
}

SceneTree* Node::get_tree() const { return tree_ ? tree_ : SceneTree::get(); }

void Node::set_process_mode(ProcessMode mode) {
    if (mode < PROCESS_MODE_INHERIT || mode > PROCESS_MODE_DISABLED) return;  // not a mode
    process_mode_ = mode;
}

// The nearest setting wins, starting with the node's own: under a parent set to ALWAYS an
// inheriting child runs while paused, but a child set to DISABLED does not. It never returns
// INHERIT, so the default case in can_process means pausable.
Node::ProcessMode Node::effective_process_mode() const {
    for (const Node* n = this; n; n = n->parent_)
        if (n->process_mode_ != PROCESS_MODE_INHERIT) return n->process_mode_;
    return PROCESS_MODE_PAUSABLE;
}

bool Node::can_process() const {
    if (!tree_) return false;
    switch (effective_process_mode()) {
        case PROCESS_MODE_DISABLED:
            return false;
        case PROCESS_MODE_ALWAYS:
            return true;
        case PROCESS_MODE_WHEN_PAUSED:
            return tree_->is_paused();
        default:
            return !tree_->is_paused();
    }
}

double Node::get_process_delta_time() const { return tree_ ? tree_->get_process_delta() : 0.0; }
double Node::get_physics_process_delta_time() const { return tree_ ? tree_->get_physics_delta() : 0.0; }

// Works in two passes: copy_subtree builds the nodes and records each source with its copy, then
// owners are translated through that list, which must be complete first. A child C owned by the
// copied root S gets the copy of S as owner; when C alone is duplicated, S is not in the list and
// the owner stays null.
std::unique_ptr<Node> Node::duplicate() const {
    std::unique_ptr<Node> copy(dynamic_cast<Node*>(ClassDB::instantiate(get_class())));
    if (!copy) {
        print_error(String("Node::duplicate: class ") + get_class() + " cannot be made by name");
        return nullptr;
    }
    std::vector<std::pair<const Node*, Node*>> pairs;
    copy_subtree(*this, *copy, pairs);
    for (const auto& [from, to] : pairs) {
        const Node* owner = from->get_owner();
        Node* mapped = nullptr;
        for (const auto& [f, t] : pairs)
            if (f == owner) mapped = t;
        to->set_owner(mapped);
    }
    return copy;
}

// The ready and deletion flags are left out on purpose of the copy being a new node: it gets its
// own _ready, and is not queued because its source was.
void Node::_copy_state_from(const Node& source) {
    groups_ = source.groups_;
    scene_file_path_ = source.scene_file_path_;
    unique_in_owner_ = source.unique_in_owner_;
    process_mode_ = source.process_mode_;
    process_enabled_ = source.process_enabled_;
    physics_process_enabled_ = source.physics_process_enabled_;
}

void Node::copy_subtree(const Node& source, Node& copy, std::vector<std::pair<const Node*, Node*>>& pairs) {
    copy.set_name(source.get_name());
    copy._copy_state_from(source);
    pairs.emplace_back(&source, &copy);
    for (const Node* child : source.get_children()) {
        Node* made = copy.get_node_or_null(NodePath(child->get_name()));
        // The parent test is needed because a name starting with '%' is resolved as a unique name
        // and could lead to a node deeper down. A child of the same name but another class is not
        // reused either.
        if (made && made->get_parent() == &copy && String(made->get_class()) == child->get_class()) {
            copy_subtree(*child, *made, pairs);
            continue;
        }
        std::unique_ptr<Node> twin(dynamic_cast<Node*>(ClassDB::instantiate(child->get_class())));
        if (!twin) {
            print_error(String("Node::duplicate: class ") + child->get_class() + " cannot be made by name");
            // Only this child and its subtree are left out; the copying goes on with its siblings.
            continue;
        }
        copy_subtree(*child, *twin, pairs);
        // Added once its subtree is filled. If the constructor made a child of that name but
        // another class, add_child appends a number to the twin's name. The pointers in pairs stay
        // valid, as ownership moves but the node does not.
        copy.add_child(std::move(twin));
    }
}

// Gives for example "Player:<Node#42>", with the instance id last.
String Node::to_string() const { return name_ + ":<" + get_class() + "#" + std::to_string(get_instance_id()) + ">"; }

// The cast picks the add_child that takes a plain pointer, since the name is shared with a
// template taking a unique_ptr. The signal names must match the strings passed to emit_signal
// above.
void Node::bind_members(ClassBinder& b) {
    b.property("name", &Node::get_name, &Node::set_name, PROPERTY_NONE)
        .property("scene_file_path", &Node::get_scene_file_path, &Node::set_scene_file_path, PROPERTY_NONE)
        .property("process_mode", &Node::get_process_mode, &Node::set_process_mode, PROPERTY_NONE)
        .method("get_name", &Node::get_name)
        .method("set_name", &Node::set_name)
        .method("get_parent", &Node::get_parent)
        .method("get_child_count", &Node::get_child_count)
        .method("get_child", &Node::get_child)
        .method("add_child", static_cast<void (Node::*)(Node*)>(&Node::add_child))
        .method("remove_child", &Node::remove_child)
        .method("get_node", &Node::get_node)
        .method("get_node_or_null", &Node::get_node_or_null)
        .method("has_node", &Node::has_node)
        .method("find_child", &Node::find_child)
        .method("get_path", &Node::get_path)
        .method("add_to_group", &Node::add_to_group)
        .method("remove_from_group", &Node::remove_from_group)
        .method("is_in_group", &Node::is_in_group)
        .method("get_scene_file_path", &Node::get_scene_file_path)
        .method("queue_free", &Node::queue_free)
        .method("is_inside_tree", &Node::is_inside_tree)
        .method("get_index", &Node::get_index)
        .signal("ready")
        .signal("renamed")
        .signal("tree_entered")
        .signal("tree_exiting")
        .signal("tree_exited")
        .signal("child_entered_tree")
        .signal("child_exiting_tree")
        .signal("child_order_changed");
}

REGISTER_CLASS(Node);
