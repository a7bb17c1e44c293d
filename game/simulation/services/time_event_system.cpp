/*
 * Offers queued gift events as the game clock advances. One frame after _ready, connect_clock
 * hooks the clock signal; each change of time looks at the head of the queue alone, and open_offer
 * shows one panel for each pick group. The head leaves the queue when its last panel is accepted
 * or its record proves unusable, so a later event waits even if it is already due. The queue lives
 * in time_event_progress, which is what gets saved.
 */
#include "game/simulation/services/time_event_system.h"

#include "engine/runtime/dialogue_runtime.h"
#include "engine/scene/scene_registry.h"
#include "game/interface/menu_manager.h"
#include "game/interface/press_guard.h"
#include "game/interface/time_event_result.h"
#include "game/simulation/game_logic.h"
#include "game/simulation/game_system.h"
#include "game/simulation/saving/saving_manager.h"
#include "game/simulation/services/logger.h"
#include "game/simulation/services/resource_cache.h"
#include "game/simulation/services/time_event_data.h"
#include "game/simulation/utils/file_utils.h"
#include "game/simulation/utils/random_utils.h"

REGISTER_CLASS(TimeEventSystem);

TimeEventSystem::TimeEventSystem() { set_name("TimeEventSystem"); }

void TimeEventSystem::_ready() {
    if (GameSystem* gs = GameSystem::get()) gs->time_event_system = WeakRef<Node>(this);
    start_task(this, connect_clock());
}

// One frame later game logic has started and knows its time scale.
Task TimeEventSystem::connect_clock() {
    co_await next_frame();
    GameSystem* gs = GameSystem::get();
    GameLogic* logic = gs ? gs->game_logic.get() : nullptr;
    if (!logic) co_return;
    // Taken before connecting, because on_game_time_changed does nothing while the scale is not
    // above zero.
    event_time_scale = logic->event_time_scale;
    const Callable handler(this, "_on_game_time_changed");
    if (!logic->is_connected("on_game_time_changed", handler)) logic->connect("on_game_time_changed", handler);
}

// Reads the index file while there is no progress yet; progress already present is left alone. The
// copy is deep, so later changes to the queue do not reach the parsed data. A missing or wrongly
// typed queue gives an empty array.
Array TimeEventSystem::queue() {
    if (time_event_progress.empty() && !cp_res.empty()) {
        const Variant index = FileUtils::read_json(cp_res);
        if (index.is_dict())
            time_event_progress = index.as_dict().duplicate(true);
        else
            Logger::warn("[TimeEventSystem] no timed-event index at %s", cp_res);
    }
    const Variant q = time_event_progress.get(QUEUE_KEY, Variant());
    return q.is_array() ? q.as_array() : Array();
}

void TimeEventSystem::on_game_time_changed(double t) {
    const Array q = queue();
    if (q.empty() || event_time_scale <= 0.0) return;
    // With a scale of 60, t = 150 is hour 2.5: an event at 2.0 is due, one at 2.5 is not yet,
    // since the test below is strict.
    const double hour = t / event_time_scale;
    const String path = q.get(0).to_string();
    // An offered event stays at the head until it is accepted; without this mark each further
    // change of time would open its panels again.
    if (event_state.get(path, false).to_bool()) return;
    Ref<TimeEventData> event = ResourceCache::get_res(path).cast<TimeEventData>();
    if (event.is_null()) {
        Logger::warn("[TimeEventSystem] %s is no timed event; skipped", path);
        // Drops the head just as an accepted event is dropped, so an unusable record does not hold
        // up those behind it.
        on_event_accepted();
        return;
    }
    if (!(hour > event->event_time)) return;
    // Gifts come one at a time: the next waits until the boxes before it (the last gift's
    // reward among them) are answered, and until a line the player is speaking has ended.
    if (MenuManager* menu = MenuManager::get(); menu && menu->box_showing()) return;
    if (DialogueRuntime* talk = DialogueRuntime::get(); talk && talk->is_running()) return;
    if (event->pick_groups().empty()) {
        Logger::warn("[TimeEventSystem] %s holds no pick group; skipped", path);
        on_event_accepted();
        return;
    }
    event_state[path] = true;
    if (open_offer(event)) Logger::info("[TimeEventSystem] %s offered at game hour %.2f", event->event_name, hour);
}

bool TimeEventSystem::open_offer(const Ref<TimeEventData>& event) {
    // The same parent as the message boxes: the interface's, or a layer of the scene before the
    // interface hands it over.
    MenuManager* menu = MenuManager::get();
    Node* parent = menu ? menu->box_parent() : nullptr;
    if (!parent) {
        Logger::warn("[TimeEventSystem] no panel parent; %s is not offered", event->event_name);
        return false;
    }
    for (const Variant& key : event->pick_groups()) {
        // The record is shared through ResourceCache, so the group is copied before the two
        // amounts are erased. They must go, because the draw below takes the remaining keys as
        // items.
        Dictionary group = event->event_result.get(key).as_dict().duplicate(true);
        const int64_t total = group.get("total_amount", 0).to_int();
        const int64_t pick = group.get("pick_amount", 0).to_int();
        group.erase("total_amount");
        group.erase("pick_amount");
        Array offers;
        for (int64_t i = 0; i < total; ++i) {
            // A draw of nil or "nothing" adds no offer: 5 draws with 2 of these leave 3 offers.
            const Variant name = RandomUtils::random_pick1_fromdict2(group, Dictionary());
            if (name.is_nil() || name.to_string() == "nothing") continue;
            offers.push_back(Dictionary{{name, group.get(name)}});
        }
        auto* panel = dynamic_cast<TimeEventResult*>(SceneRegistry::instantiate(TimeEventResult::SCENE));
        if (!panel) return false;
        parent->add_child(panel);
        panel->register_ui(offers, pick, event->event_message);
        PressGuard::cover(panel);
        panel->connect("on_accept", Callable(this, "_on_panel_accepted"));
        // Two groups bring the count to 2; the accepts take it to 1 and then to 0, which moves the
        // queue on.
        ++open_panels_;
    }
    return true;
}

void TimeEventSystem::on_panel_accepted() {
    // An event with several groups moves the queue on once, when its last panel is accepted.
    if (open_panels_ > 0) --open_panels_;
    if (open_panels_ == 0) on_event_accepted();
}

// Turns [a, b, c] into [b, c]. After the last event an empty array stays under QUEUE_KEY, so the
// progress is not empty, queue does not read the index again and the events do not start over.
void TimeEventSystem::on_event_accepted() {
    const Array q = queue();
    if (q.empty()) return;
    Array rest;
    for (size_t i = 1; i < q.size(); ++i) rest.push_back(q.get(i));
    time_event_progress[QUEUE_KEY] = rest;
}

// event_state is left out: an event whose panels are still open is still at the head of the saved
// queue.
Dictionary TimeEventSystem::get_save_data() const {
    return Dictionary{{"self", get_path().str()}, {"time_event_progress", time_event_progress}};
}

void TimeEventSystem::bind_members(ClassBinder& b) {
    b.property("time_event_progress", &TimeEventSystem::time_event_progress);
    b.property("cp_res", &TimeEventSystem::cp_res, PROPERTY_NONE);
    b.property("event_state", &TimeEventSystem::event_state, PROPERTY_NONE);
    b.property("event_time_scale", &TimeEventSystem::event_time_scale, PROPERTY_NONE);
    b.method("_on_game_time_changed", &TimeEventSystem::on_game_time_changed);
    b.method("_on_panel_accepted", &TimeEventSystem::on_panel_accepted);
    b.method("on_event_accepted", &TimeEventSystem::on_event_accepted);
    b.method("get_save_data", &TimeEventSystem::get_save_data);
}

namespace {

// Initialising this constant registers the scene as a side effect. Each node built from it joins
// the persist group before it is handed out.
const bool registered [[maybe_unused]] = [] {
    SceneRegistry::register_scene(TimeEventSystem::SCENE, [] {
        auto* node = new TimeEventSystem();
        node->add_to_group(SavingManager::PERSIST_GROUP);
        return static_cast<Node*>(node);
    });
    return true;
}();

}  // namespace
