/*
 * Completes tutorial steps by observing the game world, in two ways. Signal-driven steps connect
 * to world nodes in register_action_done and remember each connection in one list; the coffee and
 * store steps also test their condition right after connecting, so a state that already holds
 * counts. These steps finish through a shared flag, and leaving the tree undoes their connections.
 * Polling steps test in _process instead: furniture steps compare a count that a timer refreshes,
 * and activity steps ask a requirement service.
 */
#include "game/onboarding/tutorial/tutorial_watch_steps.h"

#include "engine/scene/scene_tree.h"
#include "engine/scene/timer.h"
#include "game/items/item.h"
#include "game/items/item_manager.h"
#include "game/simulation/services/logger.h"

REGISTER_CLASS(WatchingStep);
REGISTER_CLASS(TutorialCook04);
REGISTER_CLASS(TutorialCook10);
REGISTER_CLASS(FurnitureCountStep);
REGISTER_CLASS(TutorialShoppingStep23);
REGISTER_CLASS(TutorialShoppingStep28);
REGISTER_CLASS(ActivityAllowedStep);
REGISTER_CLASS(TutorialShoppingStep26);
REGISTER_CLASS(TutorialShoppingStep30);
REGISTER_CLASS(TutorialShoppingStep29);

// ---- WatchingStep ------------------------------------------------------------------------------

void WatchingStep::watch(Object* source, const String& signal, const Callable& callable) {
    // A null source is skipped, and a connection that already exists is not listed a second time.
    if (!source || source->is_connected(signal, callable)) return;
    source->connect(signal, callable);
    // The source is held weakly, so the list keeps no world node alive; one freed before the step
    // leaves reads back as null in _exit_tree.
    connections_.push_back({WeakRef<Object>(source), signal, callable});
}

void WatchingStep::complete_once() {
    // The flag is set before complete() runs, so a signal raised during completion finds it set
    // and returns here.
    if (completed) return;
    completed = true;
    complete();
}

void WatchingStep::_exit_tree() {
    for (const Connection& c : connections_)
        if (Object* source = c.source.get(); source && source->is_connected(c.signal, c.callable))
            source->disconnect(c.signal, c.callable);
    connections_.clear();
}

void WatchingStep::bind_members(ClassBinder& b) { b.property("completed", &WatchingStep::completed, PROPERTY_NONE); }

// ---- TutorialCook04 ----------------------------------------------------------------------------

void TutorialCook04::register_action_done(Object* target, const String& method) {
    // The base receives target and method before the lookup, so a missing board costs the drop
    // signal but not the registration.
    WatchingStep::register_action_done(target, method);
    Node* board = find_in_world("CuttingBoard");
    if (!board) {
        Logger::error("tutorial_cook_04: 未找到 CuttingBoard，无法监听拖拽成功事件");
        return;
    }
    watch(board, "dropped_data", Callable(this, "on_dropped"));
}

// Slot and quantity are ignored: whatever is dropped first completes the step, and later drops
// stop at the completed flag.
void TutorialCook04::on_dropped(Object*, int64_t) { complete_once(); }

void TutorialCook04::bind_members(ClassBinder& b) { b.method("on_dropped", &TutorialCook04::on_dropped); }

// ---- TutorialCook10 ----------------------------------------------------------------------------

void TutorialCook10::_ready() {
    // The coffee is added without looking at what the player already holds; with no ItemManager
    // the step goes on without it.
    if (ItemManager* items = ItemManager::get()) items->add_item(COFFEE_ID, 1);
}

void TutorialCook10::register_action_done(Object* target, const String& method) {
    WatchingStep::register_action_done(target, method);
    Node* food = find_in_world("UiFood");
    if (!food) {
        Logger::error("tutorial_cook_10: 未找到 UiFood，无法监听咖啡选择");
        return;
    }
    // Stored before the first watch, because check() returns early while food_ is null.
    food_ = WeakRef<Node>(food);
    watch(food, "visibility_changed", Callable(this, "check"));
    Node* grid = food->find_child("FoodGrid", true);
    if (!grid) {
        Logger::error("tutorial_cook_10: 未找到 FoodGrid，无法监听咖啡选择");
        return;
    }
    // Entries that join the grid later are watched as they enter; those already there are taken by
    // the loop below. An empty argument list gives a null entry, which watch_entry skips.
    watch(grid, "child_entered_tree", Callable(
                                          [this](const Array& args) {
                                              watch_entry(dynamic_cast<Node*>(args.empty() ? nullptr
                                                                                           : args[0].as_object()));
                                              check();
                                          },
                                          this));
    for (Node* entry : grid->get_children()) watch_entry(entry);
    // Covers a panel that is already open with a coffee chosen, where no further signal need come.
    check();
}

void TutorialCook10::watch_entry(Node* entry) {
    // The food panel records the press after this step hears it: look once it has.
    if (entry && entry->has_signal("item_pressed"))
        watch(entry, "item_pressed", Callable([this](const Array&) { call_deferred("check"); }, this));
}

// Reads the selection from the panel instead of from the signal, so a visibility change, a new
// entry and a deferred press can all share this one test.
void TutorialCook10::check() {
    auto* food = dynamic_cast<CanvasItem*>(food_.get());
    if (completed || !food || !food->is_visible()) return;
    // No dictionary, or an empty one, means nothing is chosen. Otherwise the item must be an Item
    // with the coffee tag, so choosing another food leaves the step open.
    const Variant selected = food->get("_selected_entry");
    if (!selected.is_dict() || selected.as_dict().empty()) return;
    auto* item = dynamic_cast<Item*>(selected.as_dict().get("item", Variant()).as_object());
    if (item && item->tags.has(COFFEE_TAG)) complete_once();
}

void TutorialCook10::bind_members(ClassBinder& b) { b.method("check", &TutorialCook10::check); }

// ---- furniture counting ------------------------------------------------------------------------

void FurnitureCountStep::_ready() {
    timer_ = new Timer();
    timer_->set_name("CountTimer");
    timer_->set_wait_time(COUNT_PERIOD);
    // The first timed count comes one COUNT_PERIOD after this. Until then last_count is 0, which
    // is not enough for either the four-piece or the five-piece step.
    add_child(timer_);
    timer_->connect("timeout", Callable(this, "refresh_count"));
    timer_->start();
}

void FurnitureCountStep::refresh_count() {
    SceneTree* tree = get_tree();
    last_count = tree ? int64_t(tree->get_nodes_in_group("furniture").size()) : 0;
}

void FurnitureCountStep::_process(double) {
    // The running timer doubles as the "not done yet" flag: it is stopped before complete(), so
    // later frames return here. If one count reads 3 and the next 6, the step wanting 4 or more
    // completes, while the step wanting exactly 5 waits for a count that reads 5.
    if (!timer_ || timer_->is_stopped() || !enough(last_count)) return;
    timer_->stop();
    complete();
}

void FurnitureCountStep::bind_members(ClassBinder& b) {
    b.property("last_count", &FurnitureCountStep::last_count, PROPERTY_NONE);
    b.method("refresh_count", &FurnitureCountStep::refresh_count);
}

// ---- activity allowed --------------------------------------------------------------------------

void ActivityAllowedStep::_ready() { service_ = Ref<FurnitureRequirementService>::make(); }

void ActivityAllowedStep::_process(double) {
    // An invalid result counts as not allowed. Subclasses supply only the activity name; the test
    // itself is shared.
    if (service_.is_null()) return;
    Ref<FurnitureRequirementService::ValidationResult> result = service_->can_perform_activity(activity());
    if (result.is_valid() && result->is_allowed) complete();
}

// ---- TutorialShoppingStep29 --------------------------------------------------------------------

void TutorialShoppingStep29::register_action_done(Object* target, const String& method) {
    WatchingStep::register_action_done(target, method);
    SceneTree* tree = get_tree();
    Node* parent = tree ? tree->get_first_node_in_group(STORE_GROUP) : nullptr;
    if (!parent) {
        Logger::error("tutorial_shopping_step_29: 未找到 store_parent，无法监听 UIStore");
        return;
    }
    // The parent is kept rather than the store, since the store may be added later or be replaced
    // under the same parent.
    store_parent_ = WeakRef<Node>(parent);
    watch(parent, "child_entered_tree", Callable(
                                            [this](const Array& args) {
                                                // A store can enter already visible, so a check
                                                // follows at once instead of waiting for
                                                // visibility_changed.
                                                watch_store(dynamic_cast<Node*>(args.empty() ? nullptr
                                                                                             : args[0].as_object()));
                                                check();
                                            },
                                            this));
    for (Node* child : parent->get_children()) watch_store(child);
    check();
}

void TutorialShoppingStep29::watch_store(Node* child) {
    if (child && child->get_name() == STORE_NAME) watch(child, "visibility_changed", Callable(this, "check"));
}

void TutorialShoppingStep29::check() {
    Node* parent = store_parent_.get();
    if (completed || !parent) return;
    // Searches the present children each time, so any visible child named STORE_NAME completes the
    // step, whichever one sent the signal.
    for (Node* child : parent->get_children())
        if (auto* store = dynamic_cast<CanvasItem*>(child); store && child->get_name() == STORE_NAME && store->is_visible())
            return complete_once();
}

void TutorialShoppingStep29::bind_members(ClassBinder& b) { b.method("check", &TutorialShoppingStep29::check); }
