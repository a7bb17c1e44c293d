/*
 * Decides which activity changes are allowed, and turns the current activity into a saved record
 * and back. States are made through a table of factories that must be filled before make_state()
 * runs. A requested change is judged by the current state, the free states and state_context.
 * Loading enters the saved state with its context, then a deferred check sends an activity that
 * nothing will end back to idle.
 */
#include "game/characters/player_state_machine.h"

#include <map>

#include "game/characters/character_state.h"
#include "game/interface/menu_manager.h"
#include "game/interface/warning_text.h"
#include "game/simulation/game_logic.h"
#include "game/simulation/game_system.h"
#include "game/simulation/services/logger.h"

namespace {
std::map<String, PlayerStateMachine::StateFactory>& factories() {
    // Held inside a function so it exists at first use; states register from static initialisers,
    // whose order across source files is not fixed.
    static std::map<String, PlayerStateMachine::StateFactory> f;
    return f;
}
}  // namespace

// These strings are also the names in saves and in the checks below, so renaming one affects old
// records.
const std::vector<String>& PlayerStateMachine::state_names() {
    static const std::vector<String> names = {"idle",    "move",        "run",      "walk",        "sleep",
                                              "work",    "study",       "travel",   "date",        "fishing",
                                              "invest",  "workout",     "walk_pet", "house_party", "chat",
                                              "reading", "take_shower", "watch_tv", "play_game",   "handle_incident",
                                              "die"};
    return names;
}

CharacterState* PlayerStateMachine::make_state(const String& name) {
    auto it = factories().find(name);
    CharacterState* s = it != factories().end() ? it->second() : new CharacterState();
    // The name is set after construction, so a state's constructor cannot rely on it.
    s->set_name(name);
    return s;
}

bool PlayerStateMachine::register_state_class(const String& name, StateFactory factory) {
    // Registering a name again replaces the earlier factory.
    factories()[name] = std::move(factory);
    return true;
}

bool PlayerStateMachine::validate_state_change(const String& new_state_name) {
    State* cur = get_current_state();
    if (!cur) return true;
    const String& cur_name = cur->get_name();
    // Tested before the next line, so even die to die is refused.
    if (cur_name == "die") return false;
    if (new_state_name == "die") return true;
    // Reads the destination from state_context, which must therefore hold the new walk's end_state
    // already. Without a decorate manager, or with no bed returned, the walk is refused.
    if (new_state_name == "walk" && state_context.get("end_state", "") == Variant("sleep")) {
        GameSystem* gs = GameSystem::get();
        Node* decorate = gs ? gs->decorate_manager.get() : nullptr;
        if (!decorate || !decorate->has_method("get_random_bed")) return false;
        return decorate->call("get_random_bed").as_object() != nullptr;
    }
    // Walk is not a free state by default, so without this line arriving at an activity, say walk
    // to sleep, would be refused as busy.
    if (cur_name == "walk" && !is_free(new_state_name)) return true;
    // Only busy to busy is refused: work to study shows the warning, while work to idle and idle
    // to study pass.
    if (!is_free(cur_name) && !is_free(new_state_name)) {
        if (MenuManager* menu = MenuManager::get())
            menu->show_onetime_confirm_panel(WarningText::player_busy_state, nullptr, "", "");
        return false;
    }
    return true;
}

Dictionary PlayerStateMachine::get_save_data() const {
    // A deep copy, so erasing end_state below does not disturb the walk in progress.
    Dictionary ctx = state_context.duplicate(true);
    State* cur = get_current_state();
    String name = cur ? cur->get_name() : String("idle");
    if (name == "walk") {
        // A walk with end_state "sleep" is saved as "sleep"; a missing or non-text destination
        // gives "idle".
        Variant end = ctx.get("end_state", "");
        ctx.erase("end_state");
        name = end.is_string() && !end.as_string().empty() ? end.as_string() : String("idle");
    } else if (name == "move") {
        name = "idle";
    }
    GameSystem* gs = GameSystem::get();
    return Dictionary{{"proxy", gs ? gs->get_path().str() : String()},
                      {"proxy_prop", PROXY_PROP},
                      {"state_context", ctx},
                      {"current_state", name}};
}

void PlayerStateMachine::load_save_data(const Dictionary& data) {
    Variant saved = data.get("state_context", Dictionary());
    // Copied before load_data is added, so the mark stays out of the loaded record.
    Dictionary ctx = saved.is_dict() ? saved.as_dict().duplicate(true) : Dictionary();
    ctx["load_data"] = int64_t(1);
    Variant name = data.get("current_state", "idle");
    if (!name.is_string()) {
        Logger::warn("[PlayerStateMachine] saved state is not a name, staying in the current state");
        return;
    }
    change_state_with_context(name.as_string(), ctx);
    // The event queue is restored by its own record, in any order with this one.
    call_deferred("drop_activity_without_end");
}

void PlayerStateMachine::drop_activity_without_end() {
    State* cur = get_current_state();
    // Death and the free states need no event to end them.
    if (!cur || cur->get_name() == "die" || is_free(cur->get_name())) return;
    GameSystem* gs = GameSystem::get();
    GameLogic* logic = gs ? gs->game_logic.get() : nullptr;
    // Any queued event is enough to leave the activity alone; without game logic the queue cannot
    // be judged, so nothing changes.
    if (!logic || !logic->event_queue.empty()) return;
    // Only a queued event ends an activity: without one the player would stay busy for good.
    Logger::warn("[PlayerStateMachine] restored activity %s has no event left to end it; back to idle",
                 cur->get_name());
    change_state("idle");
}

void PlayerStateMachine::bind_members(ClassBinder& b) {
    b.property("free_state", &PlayerStateMachine::free_state);
    b.method("get_save_data", &PlayerStateMachine::get_save_data);
    b.method("load_save_data", &PlayerStateMachine::load_save_data);
    // The deferred call after loading finds the method by this name.
    b.method("drop_activity_without_end", &PlayerStateMachine::drop_activity_without_end);
}

REGISTER_CLASS(PlayerStateMachine);
