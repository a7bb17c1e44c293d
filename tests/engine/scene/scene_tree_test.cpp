/*
 * Exercises trees of nodes and the SceneTree that steps them: names and paths, enter, ready and
 * exit order, groups, pausing, scene changes, hooks and quitting. A logging node acts as the
 * probe: its callbacks append to a list held by the test or bump counters, which are compared
 * after a step. Much depends on the order inside a frame, where processing comes first, then
 * deferred calls, then queued deletions. A parent owns its children and frees them with itself, so
 * a test deletes by hand only the nodes it has taken out with remove_child.
 */
#include "engine/scene/scene_tree.h"

#include <gtest/gtest.h>
#include <tuple>

#include "engine/core/message_queue.h"
#include "engine/core/print.h"
#include "engine/core/weak_ref.h"
#include "engine/scene/scene_registry.h"

namespace {

// Records its notifications and callbacks into a shared log.
class SceneLogNode : public Node {
    OBJ_CLASS(SceneLogNode, Node)

public:
    SceneLogNode() = default;
    // The log may be null, for tests that only read the counters.
    SceneLogNode(const String& name, std::vector<String>* log) : log_(log) { set_name(name); }

    void _enter_tree() override { note("enter"); }
    void _ready() override { note("ready"); }
    void _exit_tree() override { note("exit"); }
    void _process(double) override {
        // Counted before the hook runs, so on_process sees 1 during the first frame and can use
        // that to act once.
        ++processed;
        if (on_process) on_process();
    }
    void _physics_process(double) override { ++physics_ticks; }
    void mark(const String& what) { note(what); }

    // call_deferred looks methods up by name, so mark has to be bound to be reachable that way.
    static void bind_members(ClassBinder& b) { b.method("mark", &SceneLogNode::mark); }

    int processed = 0;
    int physics_ticks = 0;
    std::function<void()> on_process;

private:
    void note(const String& what) {
        if (log_) log_->push_back(get_name() + ":" + what);
    }
    // Borrowed, not owned. Tests declare the log after the tree, so it is destroyed first; the
    // tests that pass one therefore free their logging nodes before returning, and no exit note
    // can reach a dead list.
    std::vector<String>* log_ = nullptr;
};

REGISTER_CLASS(SceneLogNode);

std::vector<String> names_of(const std::vector<Node*>& nodes) {
    std::vector<String> out;
    for (Node* n : nodes) out.push_back(n->get_name());
    return out;
}

}  // namespace

TEST(SceneTree, PathsNamesAndLookups) {
    SceneTree tree;
    EXPECT_EQ(tree.get_root()->get_path().str(), "/root");
    Node* world = new Node();
    world->set_name("World");
    tree.get_root()->add_child(world);
    Node* a = new Node();
    a->set_name("A");
    Node* a2 = new Node();
    a2->set_name("A");
    Node* a3 = new Node();
    a3->set_name("A");
    world->add_child(a);
    // A clash is settled when the child is added, and numbering starts at 2 because the bare name
    // counts as the first.
    world->add_child(a2);
    world->add_child(a3);
    EXPECT_EQ(a2->get_name(), "A2");
    EXPECT_EQ(a3->get_name(), "A3");
    // The number at the end of the wanted name is replaced, not extended: A2 and A3 are taken, so
    // the result is A4 and not A22.
    a->set_name("A2");  // renaming into a clash also gets a fresh name
    EXPECT_EQ(a->get_name(), "A4");

    Node* deep = new Node();
    deep->set_name("Deep");
    a2->add_child(deep);
    EXPECT_EQ(deep->get_path().str(), "/root/World/A2/Deep");
    EXPECT_EQ(tree.get_root()->get_node("World/A2/Deep"), deep);
    EXPECT_EQ(deep->get_node("/root/World/A3"), a3);
    EXPECT_EQ(deep->get_node("../../A3"), a3);
    EXPECT_EQ(deep->get_node("."), deep);
    // Deep is three levels below the root, so the fourth ".." leaves the tree. The lookup then
    // gives null; it does not stop at the root.
    EXPECT_EQ(deep->get_node_or_null("../../../../.."), nullptr);
    EXPECT_EQ(deep->get_node_or_null("//root//World/A3/"), a3);  // empty names are skipped
    EXPECT_EQ(deep->get_node_or_null("/"), tree.get_root());
    EXPECT_EQ(deep->get_node_or_null("/World/A3"), nullptr);  // an absolute path names the root first
    EXPECT_EQ(world->get_node_or_null("Missing"), nullptr);
    EXPECT_EQ(deep->get_path_to(a3).str(), "../../A3");
    EXPECT_EQ(world->find_child("Deep"), deep);
    // The false limits the search to direct children, and Deep is a grandchild of World.
    EXPECT_EQ(world->find_child("Deep", false), nullptr);
}

// Loading a long list adds thousands of children of one name: each takes the next free number
// (a freed one first), and the children are found by name, without searching every sibling.
TEST(SceneTree, ThousandsOfChildrenOfOneNameGetNumbersInOrderAndFreedOnesAgain) {
    SceneTree tree;
    Node* list = new Node();
    tree.get_root()->add_child(list);
    std::vector<Node*> cards;
    for (int i = 0; i < 5000; ++i) {
        Node* card = new Node();
        card->set_name("Card");
        list->add_child(card);
        cards.push_back(card);
    }
    EXPECT_EQ(cards[0]->get_name(), "Card");
    EXPECT_EQ(cards[1]->get_name(), "Card2");
    EXPECT_EQ(cards[4999]->get_name(), "Card5000");
    // The card at index i has the number i + 1, so Card4321 is at index 4320.
    EXPECT_EQ(list->get_node_or_null("Card4321"), cards[4320]);
    // Card100 is freed before Card10, yet Card10 is handed out first below: the lowest free number
    // wins, not the one freed first or last. Only when both are used up does numbering go on at
    // 5001.
    list->remove_child(cards[99]);  // "Card100"
    list->remove_child(cards[9]);   // "Card10"
    for (const char* want : {"Card10", "Card100", "Card5001"}) {
        Node* card = new Node();
        card->set_name("Card");
        list->add_child(card);
        EXPECT_EQ(card->get_name(), want);
        EXPECT_EQ(list->get_node_or_null(NodePath(want)), card);
    }
    // A rename must move the entry used for lookups by name: the old name stops resolving and the
    // new one finds the same node.
    cards[4999]->set_name("Other");
    EXPECT_EQ(list->get_node_or_null("Card5000"), nullptr);
    EXPECT_EQ(list->get_node_or_null("Other"), cards[4999]);
    // Removed children have no parent to free them, so they belong to the test again.
    delete cards[99];
    delete cards[9];
}

TEST(SceneTree, NotificationOrderAndSubtreeOwnership) {
    SceneTree tree;
    std::vector<String> log;
    auto* parent = new SceneLogNode("P", &log);
    auto* child = new SceneLogNode("C", &log);
    auto* grandchild = new SceneLogNode("G", &log);
    parent->add_child(child);
    child->add_child(grandchild);
    EXPECT_TRUE(log.empty());  // nothing happens outside the tree
    tree.get_root()->add_child(parent);
    // Entering runs from the parent down and ready from the deepest node up, so a node's _ready
    // can count on its children being ready.
    EXPECT_EQ(log, (std::vector<String>{"P:enter", "C:enter", "G:enter", "G:ready", "C:ready", "P:ready"}));
    log.clear();
    // Weak references are taken before the free, because the raw pointers cannot be examined
    // afterwards.
    WeakRef<Node> weak_child(child), weak_grandchild(grandchild);
    parent->free();
    EXPECT_EQ(log, (std::vector<String>{"G:exit", "C:exit", "P:exit"}));
    EXPECT_EQ(weak_child.get(), nullptr);
    EXPECT_EQ(weak_grandchild.get(), nullptr);
    // is_set stays true after the object dies, which tells a reference whose target is gone from
    // one that was never set.
    EXPECT_TRUE(weak_child.is_set());
}

TEST(SceneTree, QueueFreeWaitsForTheEndOfTheFrame) {
    SceneTree tree;
    auto* n = new Node();
    tree.get_root()->add_child(n);
    WeakRef<Node> weak(n);
    n->queue_free();
    EXPECT_TRUE(n->is_queued_for_deletion());
    // Until the step ends the node is still alive and usable, so code that runs later in the same
    // frame may touch it.
    EXPECT_EQ(weak.get(), n);
    tree.step(1.0 / 60.0);
    EXPECT_EQ(weak.get(), nullptr);
    // An orphan (never added) is freed the same way.
    auto* orphan = new Node();
    WeakRef<Node> weak_orphan(orphan);
    orphan->queue_free();
    tree.step(1.0 / 60.0);
    EXPECT_EQ(weak_orphan.get(), nullptr);
}

TEST(SceneTree, GroupsAreListedInTreeOrder) {
    SceneTree tree;
    Node* scene = new Node();
    scene->set_name("Scene");
    tree.change_scene_to_node(scene);
    // A scene change takes effect at the end of a frame, so this step puts the scene into the
    // tree. A delta of zero does it without letting time pass.
    tree.step(0.0);
    Node* b = new Node();
    b->set_name("B");
    Node* a = new Node();
    a->set_name("A");
    Node* a_child = new Node();
    a_child->set_name("AChild");
    // Join the group in an order unlike the tree's.
    a_child->add_to_group("persist");
    b->add_to_group("persist");
    scene->add_child(a);
    scene->add_child(b);
    a->add_child(a_child);
    // A joins last of the three scene nodes, after AChild and B, yet must be listed before both.
    a->add_to_group("persist");
    Node* autoload = new Node();
    autoload->add_to_group("persist");
    tree.add_autoload("Saver", autoload);  // added after the scene, still listed first

    EXPECT_EQ(names_of(tree.get_nodes_in_group("persist")), (std::vector<String>{"Saver", "A", "AChild", "B"}));
    // Moving a node among its siblings changes the listing although nobody joined or left the
    // group, so the order must follow the tree and not a record of joining.
    scene->move_child(b, 0);
    EXPECT_EQ(names_of(tree.get_nodes_in_group("persist")), (std::vector<String>{"Saver", "B", "A", "AChild"}));
    // AChild leaves the listing together with its parent, though it was never taken out of the
    // group itself.
    scene->remove_child(a);  // out of the tree: no longer listed
    EXPECT_EQ(names_of(tree.get_nodes_in_group("persist")), (std::vector<String>{"Saver", "B"}));
    delete a;
    b->remove_from_group("persist");
    EXPECT_EQ(names_of(tree.get_nodes_in_group("persist")), (std::vector<String>{"Saver"}));
}

TEST(SceneTree, DeferredCallsRunBeforeEndOfFrameFrees) {
    SceneTree tree;
    std::vector<String> log;
    auto* a = new SceneLogNode("A", &log);
    auto* b = new SceneLogNode("B", &log);
    tree.get_root()->add_child(a);
    tree.get_root()->add_child(b);
    log.clear();
    a->on_process = [&] {
        // The node is processed again in later steps; without this guard each one would queue the
        // calls again.
        if (a->processed != 1) return;
        log.push_back("process");
        // Queued for deletion before its deferred call is queued, yet B still runs that call: the
        // message queue is emptied before the frame's deletions.
        b->queue_free();
        b->call_deferred("mark", Array{"deferred1"});
        MessageQueue::push(Callable(
            [&](const Array&) {
                log.push_back("deferred2");
                // Queued while flushing: runs in the same flush, after the others.
                a->call_deferred("mark", Array{"deferred3"});
            },
            nullptr));
    };
    tree.step(1.0 / 60.0);
    EXPECT_EQ(log, (std::vector<String>{"process", "B:deferred1", "deferred2", "A:deferred3", "B:exit"}));
    // A deferred call to a freed node does nothing.
    WeakRef<Node> weak_a(a);
    // The call is still waiting when its target is freed, so the flush in the next step has to
    // notice that the target is gone and drop it.
    a->call_deferred("mark", Array{"late"});
    a->free();
    // Cleared after the free, because freeing A writes "A:exit" to the log.
    log.clear();
    tree.step(1.0 / 60.0);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(weak_a.get(), nullptr);
}

// The nearest mode that is not INHERIT decides, and with none set a node stops while paused. So an
// ALWAYS parent keeps an inheriting child running under pause, a PAUSABLE child of that parent
// stops, and an ALWAYS child runs even under a DISABLED parent.
TEST(SceneTree, ProcessModesUnderPause) {
    using M = Node::ProcessMode;
    // parent mode, child mode, paused, child processes
    const std::vector<std::tuple<M, M, bool, bool>> cases = {
        {Node::PROCESS_MODE_INHERIT, Node::PROCESS_MODE_INHERIT, false, true},
        {Node::PROCESS_MODE_INHERIT, Node::PROCESS_MODE_INHERIT, true, false},
        {Node::PROCESS_MODE_ALWAYS, Node::PROCESS_MODE_INHERIT, true, true},
        {Node::PROCESS_MODE_ALWAYS, Node::PROCESS_MODE_PAUSABLE, true, false},
        {Node::PROCESS_MODE_INHERIT, Node::PROCESS_MODE_WHEN_PAUSED, true, true},
        {Node::PROCESS_MODE_INHERIT, Node::PROCESS_MODE_WHEN_PAUSED, false, false},
        {Node::PROCESS_MODE_WHEN_PAUSED, Node::PROCESS_MODE_INHERIT, true, true},
        {Node::PROCESS_MODE_DISABLED, Node::PROCESS_MODE_INHERIT, false, false},
        {Node::PROCESS_MODE_DISABLED, Node::PROCESS_MODE_ALWAYS, true, true},
    };
    for (const auto& [parent_mode, child_mode, paused, expected] : cases) {
        SceneTree tree;
        auto* parent = new SceneLogNode("P", nullptr);
        auto* child = new SceneLogNode("C", nullptr);
        parent->set_process_mode(parent_mode);
        child->set_process_mode(child_mode);
        parent->add_child(child);
        tree.get_root()->add_child(parent);
        tree.set_paused(paused);
        // A step of exactly 1/60 s gives one process call and one physics tick, so both counters
        // can be compared with 1.
        tree.step(1.0 / 60.0);
        EXPECT_EQ(child->processed == 1, expected)
            << "parent " << parent_mode << " child " << child_mode << " paused " << paused;
        EXPECT_EQ(child->physics_ticks == 1, expected);
    }
}

TEST(SceneTree, PhysicsRunsAtAFixedRateAndProcessDeltaFollowsTimeScale) {
    SceneTree tree;
    auto* n = new SceneLogNode("N", nullptr);
    tree.get_root()->add_child(n);
    // Physics ticks last 1/60 s, so a frame of 1/30 s holds two of them.
    tree.step(1.0 / 30.0);
    EXPECT_EQ(n->physics_ticks, 2);
    // Half a tick is too short to run and is carried over; the second half completes it, which
    // brings the count to 3.
    tree.step(1.0 / 120.0);
    tree.step(1.0 / 120.0);
    EXPECT_EQ(n->physics_ticks, 3);
    tree.set_time_scale(4.0);
    // The process delta is 0.25 * 4 = 1.0 while the unscaled one stays at 0.25. Processing still
    // runs once per step whatever the delta, hence four calls for four steps.
    tree.step(0.25);
    EXPECT_DOUBLE_EQ(tree.get_process_delta(), 1.0);
    EXPECT_DOUBLE_EQ(tree.get_unscaled_delta(), 0.25);
    EXPECT_EQ(tree.get_process_frames(), 4u);
    EXPECT_EQ(n->processed, 4);
}

TEST(SceneTree, SceneChangeHappensAtTheEndOfTheFrame) {
    // The registry is shared by the whole process, so this entry is removed at the end of the
    // test.
    SceneRegistry::register_scene(
        "res://scene/test/two.tscn",
        [] {
            Node* root = new Node();
            root->set_name("Two");
            Node* child = new Node();
            child->set_name("Inner");
            root->add_child(child);
            return root;
        },
        true);
    SceneTree tree;
    Node* autoload = new Node();
    tree.add_autoload("Global", autoload);
    Node* one = new Node();
    one->set_name("One");
    tree.change_scene_to_node(one);
    tree.step(0.0);
    EXPECT_EQ(tree.get_current_scene(), one);
    WeakRef<Node> weak_one(one);

    // True means only that the change was accepted. The old scene stays current until the step
    // below, so code running in it can finish its frame.
    EXPECT_TRUE(tree.change_scene_to_file("res://scene/test/two.tscn"));
    EXPECT_EQ(tree.get_current_scene(), one);
    tree.step(0.0);
    Node* two = tree.get_current_scene();
    ASSERT_NE(two, nullptr);
    EXPECT_EQ(weak_one.get(), nullptr);
    EXPECT_EQ(two->get_scene_file_path(), "res://scene/test/two.tscn");
    // The factory sets no owner, so the owner must have been filled in when the scene was
    // instantiated.
    EXPECT_EQ(two->get_node("Inner")->get_owner(), two);
    // An autoload outlives the scene change and stays ahead of the scene among the root's
    // children.
    EXPECT_EQ(tree.get_root()->get_child(0), autoload);
    EXPECT_TRUE(SceneRegistry::is_spawnable("res://scene/test/two.tscn"));

    int errors = 0;
    int sink = add_print_sink([&](PrintChannel c, const String&) { errors += c == PrintChannel::ERROR; });
    // A failed change queues nothing: the step that follows leaves the current scene in place.
    EXPECT_FALSE(tree.change_scene_to_file("res://scene/test/none.tscn"));
    // The sink holds a reference to the local counter, so it is removed before that counter goes
    // out of scope.
    remove_print_sink(sink);
    EXPECT_GT(errors, 0);
    tree.step(0.0);
    EXPECT_EQ(tree.get_current_scene(), two);
    SceneRegistry::unregister_scene("res://scene/test/two.tscn");
}

TEST(SceneTree, QuitAndFrameHooks) {
    SceneTree tree;
    std::vector<String> log;
    auto* n = new SceneLogNode("N", nullptr);
    n->on_process = [&] { log.push_back("process"); };
    tree.get_root()->add_child(n);
    // Added first but expected last: the phase decides when a hook runs, not the order of adding.
    // Without a phase, as below, a hook runs before processing.
    int end = tree.add_frame_hook([&](double) { log.push_back("end"); }, SceneTree::FRAME_END);
    tree.add_frame_hook([&](double) { log.push_back("input"); });
    tree.step(0.1);
    EXPECT_EQ(log, (std::vector<String>{"input", "process", "end"}));
    tree.remove_frame_hook(end);
    log.clear();
    tree.quit(3);
    // After quit, none of the five steps runs hooks or processing, so the log stays empty.
    tree.step_frames(5);
    EXPECT_TRUE(log.empty());
    EXPECT_TRUE(tree.is_quitting());
    EXPECT_EQ(tree.get_exit_code(), 3);
}

TEST(NodePaths, UniqueNamesResolveWithinTheirOwnersScene) {
    // Lives on the stack and outside any tree, since these lookups need only parents and owners.
    // Its destructor frees the nodes added beneath it.
    Node root;
    root.set_name("Panel");
    auto* box = new Node();
    box->set_name("Box");
    root.add_child(box);
    auto* button = new Node();
    button->set_name("StartButton");
    box->add_child(button);
    // The owner marks which scene a node belongs to. Unique names are looked up among nodes of the
    // same owner, so it must be set as well as the parent.
    box->set_owner(&root);
    button->set_owner(&root);
    EXPECT_EQ(root.get_node_or_null(NodePath("%StartButton")), nullptr) << "not marked unique";
    button->set_unique_name_in_owner(true);
    EXPECT_EQ(root.get_node_or_null(NodePath("%StartButton")), button);
    EXPECT_EQ(box->get_node_or_null(NodePath("%StartButton")), button) << "from inside the scene";

    // A nested scene's unique names stay inside it.
    auto* inner = new Node();
    inner->set_name("Inner");
    box->add_child(inner);
    inner->set_owner(&root);
    auto* hidden = new Node();
    hidden->set_name("Hidden");
    inner->add_child(hidden);
    // Owned by Inner and not by the panel, so the name belongs to the nested scene: Inner finds
    // it, while the panel does not, even though Hidden is beneath it in the tree.
    hidden->set_owner(inner);
    hidden->set_unique_name_in_owner(true);
    EXPECT_EQ(root.get_node_or_null(NodePath("%Hidden")), nullptr);
    EXPECT_EQ(inner->get_node_or_null(NodePath("%Hidden")), hidden);
}
