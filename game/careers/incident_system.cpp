/*
 * Drives a random incident from a timer roll to its result. The timer's event may set
 * current_incident; the player's next idle tick hands it to execute_incident, which loads ci_data
 * and opens the decision panel, or first spawns a thief whose button opens it. Confirming leads to
 * a bag, a child incident or the success roll, and the roll is made at once or through a queued
 * event. An incident ends in common_result, which clears the shared state, so whatever still needs
 * ci_data, such as taking down the marquee text, must come before it.
 */
#include "game/careers/incident_system.h"

#include <algorithm>

#include "engine/core/random.h"
#include "engine/core/translation.h"
#include "engine/scene/scene_registry.h"
#include "engine/ui/base_button.h"
#include "game/careers/ui/incident_info_panel.h"
#include "game/characters/character_status.h"
#include "game/characters/course_progress.h"
#include "game/characters/npc_state_machine1.h"
#include "game/characters/npc_thief.h"
#include "game/characters/player.h"
#include "game/characters/player_state_machine.h"
#include "game/interface/loadout/loadout_ui.h"
#include "game/interface/menu_manager.h"
#include "game/items/buff_data.h"
#include "game/items/buff_handler.h"
#include "game/items/item_manager.h"
#include "game/simulation/event_data.h"
#include "game/simulation/game_logic.h"
#include "game/simulation/game_system.h"
#include "game/simulation/services/cached_record.h"
#include "game/simulation/services/logger.h"
#include "game/simulation/timers/update_time_data.h"
#include "game/simulation/utils/expression_utils.h"
#include "game/simulation/utils/file_utils.h"
#include "game/simulation/utils/random_utils.h"

REGISTER_CLASS(IncidentSystem);

namespace {

// Null while there is no GameSystem or it has no logic, so callers test the result before using
// it.
GameLogic* game_logic() {
    GameSystem* gs = GameSystem::get();
    return gs ? gs->game_logic.get() : nullptr;
}

// Queues the node for deletion unless that has already happened, then clears the reference, so a
// second call on the same reference does nothing.
void free_node(WeakRef<Node>& ref) {
    if (Node* n = ref.get(); n && !n->is_queued_for_deletion()) n->queue_free();
    ref = WeakRef<Node>();
}

}  // namespace

IncidentSystem::IncidentSystem() { set_name("IncidentSystem"); }

void IncidentSystem::_ready() {
    if (GameSystem* gs = GameSystem::get()) gs->incident_system = WeakRef<Node>(this);
    start_task(this, connect_later());
}

// One frame later the game logic's timers and the player's states have started.
Task IncidentSystem::connect_later() {
    // The listeners below are connected by name, so those names must match the ones registered in
    // bind_members. A missing timer, player or idle state is passed over, and that connection is
    // not tried again here.
    co_await next_frame();
    if (GameLogic* logic = game_logic())
        if (UpdateTimeData* timer = logic->get_timer(TIMER))
            timer->connect("update_event", Callable(this, "checkdo_incident_happen"));
    Player* player = Player::current();
    PlayerStateMachine* sm = player ? player->character_sm() : nullptr;
    if (State* idle = sm ? sm->get_state("idle") : nullptr) idle->connect("on_idle", Callable(this, "idle_trigger_incident"));
}

const Dictionary& IncidentSystem::pool() {
    // An empty pool counts as not loaded, so the file is read again on the next call. The warning
    // is for a read that gives no dictionary; a file holding an empty one stays silent.
    if (incident_pool.empty()) {
        const Variant read = FileUtils::read_json(incident_pool_res);
        if (read.is_dict())
            incident_pool = read.as_dict();
        else
            Logger::warn("[IncidentSystem] no incident pool at %s; no incident is picked", incident_pool_res);
    }
    return incident_pool;
}

void IncidentSystem::set_timer_enabled(bool enabled) const {
    if (GameLogic* logic = game_logic())
        if (UpdateTimeData* timer = logic->get_timer(TIMER)) timer->enabled = enabled;
}

// ---------------------------------------------------------------------------------------------
// Picking

void IncidentSystem::checkdo_incident_happen() {
    // With the default chance of 20, a draw of 19.9 picks an incident and a draw of 20.0 does not,
    // so about one timer event in five picks.
    if (Random::randf_range(0.0, 100.0) < incident_happen_chance) random_pick_execute();
}

void IncidentSystem::random_pick_execute() {
    // current_incident stays set until common_result, so this guard covers an incident that is
    // waiting as well as one that is running.
    if (!current_incident.empty()) return;
    set_timer_enabled(false);
    const Dictionary& roots = pool();
    if (roots.empty()) return;
    // Only the keys take part in the draw; the values stored beside them don't act as weights.
    current_incident = RandomUtils::pick_one(roots.keys()).to_string();
    Logger::info("[IncidentSystem] incident picked: %s", current_incident);
}

void IncidentSystem::idle_trigger_incident() {
    if (current_incident.empty() || is_triggered) return;
    // Must be set before the call: execute_incident can end the incident at once through
    // common_result, which resets the flag. Set afterwards, it would stay true and block the start
    // of later incidents.
    is_triggered = true;
    execute_incident(current_incident);
}

// ---------------------------------------------------------------------------------------------
// Running

void IncidentSystem::execute_incident(const String& incident_res) {
    // From here on ci_data is the running incident. A child incident comes through here too and
    // replaces its parent, while current_incident keeps the root's path.
    ci_data = cached_record<IncidentData>(incident_res);
    if (ci_data.is_null()) {
        // The path is logged before common_result because incident_res may refer to
        // current_incident itself, which common_result empties.
        Logger::error("[IncidentSystem] incident %s not found; ended", incident_res);
        common_result();
        return;
    }
    Player* player = Player::current();
    // Without a player both amounts count as 0, so with the default thresholds hack and invest
    // incidents end without being shown.
    const int64_t gold = player ? player->current_gold() : 0;
    const int64_t investment = player ? player->current_investment() : 0;
    const String& type = ci_data->type;
    if (type == THIEF_TYPE) {
        // The text goes up before the thief is spawned, because spawn_thief takes it down again
        // when it fails.
        add_current_marquee();
        spawn_thief();
        return;
    }
    // A hack is dropped only if both amounts are too low: with the defaults, 500 gold and 3000
    // invested still shows it, while 500 and 2999 ends it. An investment looks at gold alone. The
    // marquee text isn't up yet at this point, so there is none to remove.
    if ((type == HACK_TYPE && gold < hack_thres_cg && investment < hack_thres_ci) ||
        (type == INVEST_TYPE && gold < invest_thres_cg)) {
        common_result();
        return;
    }
    add_current_marquee();
    show_incident();
}

void IncidentSystem::spawn_thief() {
    GameSystem* gs = GameSystem::get();
    Node* parent = gs ? gs->character_parent.get() : nullptr;
    auto* thief = parent ? object_cast<NPCThief>(SceneRegistry::instantiate(NPCThief::SCENE)) : nullptr;
    // Reached when there is no character parent as well as when the scene gives no NPCThief.
    if (!thief) {
        Logger::error("[IncidentSystem] no thief could enter the house; incident ended");
        remove_current_marquee();
        common_result();
        return;
    }
    // The spawn point's position is global while set_position is relative to the parent, hence the
    // conversion. It is done before add_child so that the thief enters the tree already in place.
    if (auto* spawn = object_cast<Node2D>(gs->room_spawn_point.get())) {
        const Vector2 at = spawn->get_global_position();
        auto* parent_2d = object_cast<Node2D>(parent);
        thief->set_position(parent_2d ? parent_2d->to_local(at) : at);
    }
    parent->add_child(thief);
    thief_node = WeakRef<Node>(thief);
    // The decision panel waits for this button; until it is pressed the incident keeps running and
    // the timer stays off.
    if (BaseButton* tap = thief->interact_button()) tap->connect("pressed", Callable(this, "show_incident"));
}

void IncidentSystem::remove_incident(const String& incident_res) {
    if (ci_data.is_null()) return;
    Ref<IncidentData> other = cached_record<IncidentData>(incident_res);
    // Records are matched by incident_name, not by path, so another record with the same name also
    // ends the running incident. While a child runs, its name is the one compared.
    if (other.is_null() || other->incident_name != ci_data->incident_name) return;
    remove_current_marquee();
    common_result();
}

// Reached from execute_incident, from the thief's button and as the bag's cancel action. The two
// button labels are passed on only if the record has them.
void IncidentSystem::show_incident() {
    if (ci_data.is_null()) return;
    Dictionary options{{"title", ci_data->description}, {"display_pic", ci_data->display_pic}};
    if (!ci_data->participate_text.empty()) options["confirm_button_text"] = ci_data->participate_text;
    if (!ci_data->not_participate_text.empty()) options["deny_button_text"] = ci_data->not_participate_text;
    show_onetime_confirm_panel(ci_data->display_text, this, "confirm_participate", "deny_participate", options);
}

void IncidentSystem::confirm_participate() {
    if (ci_data.is_null()) return;
    // Item choice comes before the child incident, so a record with both opens the bag and its
    // child is not started from here. The bag calls back by method name: the types in speed_i_type
    // resolve at once, the others go through the incident event.
    if (ci_data->can_select_item) {
        MenuManager* menu = MenuManager::get();
        const bool speedy = speed_i_type.has(ci_data->type);
        Node* bag = menu ? menu->open_bag_with_callback(BAG, this,
                                                        speedy ? "checkdo_participate_short" : "checkdo_participate",
                                                        "show_incident")
                         : nullptr;
        cache_loadout_panel = WeakRef<Node>(bag);
        return;
    }
    if (!ci_data->child_incident.empty()) {
        // The parent's text has to go first, since execute_incident replaces ci_data and the
        // description to remove would then be the child's.
        remove_current_marquee();
        execute_incident(ci_data->child_incident[0].to_string());
        return;
    }
    checkdo_participate_short();
}

void IncidentSystem::deny_participate() {
    if (ci_data.is_null()) return;
    remove_current_marquee();
    // Applied before common_result, while thief_node still refers to the thief that a result may
    // act on.
    if (!ci_data->not_participate_result.empty()) execute_result(ci_data->not_participate_result);
    common_result();
}

void IncidentSystem::checkdo_participate_short() {
    if (ci_data.is_null()) return;
    remove_current_marquee();
    // No context is passed, so success_chance takes the items from the bag, which is still open
    // because common_result frees it only after the roll.
    calculate_result(ci_data);
}

bool IncidentSystem::checkdo_participate() {
    if (ci_data.is_null()) return false;
    remove_current_marquee();
    Dictionary context{{"incident", ci_data->get_path()}};
    // The ids travel with the event, so the later roll doesn't depend on the bag still being open.
    // Without any, i_context is left out.
    const Array carried = carried_item_ids();
    if (!carried.empty()) context["i_context"] = Dictionary{{"selected_item_ids", carried}};
    GameLogic* logic = game_logic();
    Ref<EventData> event = cached_record<EventData>(incident_event);
    // A missing game logic or event record gives -1 and is handled like a refusal.
    const int64_t outcome = logic && event.is_valid() ? logic->button_add_event(event, context) : -1;
    // The incident stays running after a successful queue: ci_data is kept and the timer remains
    // off until the result is calculated.
    if (outcome == GameLogic::EVENT_QUEUED) return true;
    // Refused (prerequisite, busy player, no event): the incident ends so the timer runs again.
    Logger::warn("[IncidentSystem] incident event refused (%d); incident %s ended", outcome, ci_data->get_path());
    common_result();
    return false;
}

Array IncidentSystem::carried_item_ids() {
    Array ids;
    MenuManager* menu = MenuManager::get();
    Node* bags = menu ? menu->loadout_parent.get() : nullptr;
    if (!bags) return ids;
    // Looks at all loadouts under the parent, not just cache_loadout_panel. One that is already
    // queued for deletion is skipped, so a bag being closed no longer counts.
    for (Node* child : bags->get_children())
        if (auto* loadout = object_cast<LoadoutUI>(child); loadout && !loadout->is_queued_for_deletion())
            for (const Ref<ItemSlot>& slot : loadout->get_loadout_items()) ids.push_back(slot->item_id);
    return ids;
}

// ---------------------------------------------------------------------------------------------
// Results

double IncidentSystem::success_chance(const Ref<IncidentData>& i_data, const Dictionary& i_context) const {
    double chance = i_data->base_success_chance;

    // Sorted from the largest bonus down, so the first condition that holds is the best one, and
    // only that one is added. With base 30 and bonuses 10 and 25, both holding gives 55 and only
    // the first holding gives 40. Equal bonuses keep their order in the record.
    std::vector<std::pair<double, String>> bonuses;
    for (const auto& [expression, bonus] : i_data->course_progress_effect)
        bonuses.emplace_back(bonus.to_float(), expression.to_string());
    std::stable_sort(bonuses.begin(), bonuses.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    CourseProgress* ledger = CourseProgress::of_player();
    // Conditions see the player's progress under the name course_progress; without a ledger it is
    // an empty dictionary.
    const Dictionary course_context{{"course_progress", ledger ? ledger->course_progress() : Dictionary()}};
    for (const auto& [bonus, expression] : bonuses)
        if (ExpressionUtils::parse_condition(expression, course_context)) {
            chance += bonus;
            break;
        }

    Array ids;
    ItemManager* items = ItemManager::get();
    std::vector<Ref<Item>> chosen;
    auto take = [&](const Array& list) {
        for (const Variant& id : list)
            if (Ref<Item> item = items ? items->get_item_ref(id.to_string()) : Ref<Item>(); item.is_valid())
                chosen.push_back(item);
    };
    take(i_context.get("selected_item_ids", Array()).as_array());
    // Open bags are used only when the context yields no item, either because it lists none or
    // because none of its ids is found.
    if (chosen.empty()) take(carried_item_ids());
    Array buff_datas;
    // Duplicates are kept: an item id listed twice puts its buffs in the list twice.
    for (const Ref<Item>& item : chosen)
        if (item->properties.is_valid())
            for (const Variant& buff : item->properties->buffs) buff_datas.push_back(buff);
    return BuffHandler::incident_success_chance(buff_datas, chance, i_data->type, i_data->iid);
}

void IncidentSystem::calculate_result(const Ref<IncidentData>& i_data, const Dictionary& i_context) {
    if (i_data.is_null()) return;
    const double chance = success_chance(i_data, i_context);
    // The mere presence of force_fail decides, whatever its value: a draw of 10000 lies far above
    // any percentage.
    const double draw = i_context.has("force_fail") ? 10000.0 : Random::randf_range(0.0, 100.0);
    Logger::info("[IncidentSystem] %s: chance %s, drawn %s", i_data->get_path(), chance, draw);
    // The comparison is strict: at a chance of 35, a draw of 34.9 succeeds and 35.0 fails. A
    // chance of 0 can't succeed.
    const bool success = draw < chance;
    execute_result(success ? i_data->success_result : i_data->fail_result);
    show_message(success ? i_data->success_text : i_data->fail_text);
    execute_result(i_data->participate_result);
    // Must stay last: i_data may be a reference to ci_data itself, as it is from
    // checkdo_participate_short, and common_result sets that to null.
    common_result();
}

void IncidentSystem::calculate_incident_result(const String& incident_res, const Dictionary& i_context) {
    // Works from the path instead of ci_data, so the event's result can be calculated from its own
    // record. The context is handed on with the item ids or force_fail it carries.
    Ref<IncidentData> record = cached_record<IncidentData>(incident_res);
    if (record.is_null()) {
        Logger::error("[IncidentSystem] incident result for %s: no such incident", incident_res);
        return;
    }
    calculate_result(record, i_context);
}

const std::vector<const char*>& IncidentSystem::result_keys() {
    // The order matters. The thief keys stand before reputation, so they are applied at once,
    // while the thief is still referenced; the keys after reputation may wait until the incident
    // has ended. A key not listed here is ignored.
    static const std::vector<const char*> keys{"defeat_thief", "thief_escape",     "reputation",
                                               "gold",         "emotion",          "health",
                                               "sleep",        "hunger",           "clear_investment",
                                               "remove_random_furniture",          "force_fail"};
    return keys;
}

void IncidentSystem::execute_result(const Dictionary& result) {
    Logger::info("granting incident result: %s", result);
    // For a result with reputation and gold, apply_keys returns 3, the index of gold, and the rest
    // waits for apply_later. With gold alone it returns 11, the key count, so gold is granted at
    // once and no task starts.
    const size_t next = apply_keys(result, 0);
    if (next < result_keys().size()) start_task(this, apply_later(result, next));
}

// Takes the dictionary by value because the task outlives the call that started it. By the time it
// resumes, common_result has usually cleared ci_data, so the delayed keys must not rely on it.
Task IncidentSystem::apply_later(Dictionary result, size_t from) {
    co_await seconds(REPUTATION_DELAY);
    apply_keys(result, from);
}

size_t IncidentSystem::apply_keys(const Dictionary& result, size_t from) {
    const std::vector<const char*>& keys = result_keys();
    for (size_t i = from; i < keys.size(); ++i) {
        // Presence is what counts: clear_investment with a value of 0 or false still clears the
        // investment.
        if (!result.has(keys[i])) continue;
        apply_key(keys[i], result.get(keys[i]));
        if (String(keys[i]) == "reputation") return i + 1;
    }
    return keys.size();
}

void IncidentSystem::apply_key(const String& key, const Variant& value) {
    Player* player = Player::current();
    if (key == "defeat_thief" || key == "thief_escape") {
        auto* thief = object_cast<NonPlayerCharacter>(thief_node.get());
        if (NPCStateMachine1* machine = thief ? thief->npc_state_machine_1() : nullptr)
            machine->change_state(key == "defeat_thief" ? "thief_defeated" : "npc_leaving");
    } else if (key == "reputation") {
        // The cast drops the fraction towards zero, so 2.7 adds 2 and -2.7 takes away 2.
        if (player) player->add_reputation(int64_t(value.to_float()));
    } else if (key == "gold") {
        if (player) player->add_gold(value.to_int());
    } else if (key == "clear_investment") {
        if (player) player->set_current_investment(0);
    } else if (key == "remove_random_furniture") {
        NPCThief::take_random_furniture();
    } else if (key == "force_fail") {
        // Nested under i_context, the same key checkdo_participate uses, which is how the mark can
        // reach the roll in calculate_result.
        if (GameLogic* logic = game_logic())
            logic->merge_context_to_current_events(Dictionary{{"i_context", Dictionary{{"force_fail", 1}}}});
    } else if (CharacterStatus* status = player ? player->character_status() : nullptr) {
        status->set_need(key, status->get_need(key) + value.to_float());
    }
}

// A plain notice without target or actions. It is opened through MenuManager and not kept in
// cache_incident_info_panel, so the common_result that follows doesn't free it.
void IncidentSystem::show_message(const String& text_key) const {
    if (text_key.empty()) return;
    if (MenuManager* menu = MenuManager::get()) menu->show_onetime_confirm_panel(text_key, nullptr, "", "");
}

void IncidentSystem::add_current_marquee() {
    MenuManager* menu = MenuManager::get();
    Node* marquee = menu ? menu->marquee_scroll_container.get() : nullptr;
    if (marquee && ci_data.is_valid()) marquee->call("add_content_to_list", Array{tr(ci_data->description)});
}

// The entry is found by its text, so this must run while ci_data is still the record whose
// description was added.
void IncidentSystem::remove_current_marquee() {
    MenuManager* menu = MenuManager::get();
    Node* marquee = menu ? menu->marquee_scroll_container.get() : nullptr;
    if (marquee && ci_data.is_valid()) marquee->call("remove_content_to_list", Array{tr(ci_data->description)});
}

// Safe to reach from any stage, since empty references are skipped. The timer is enabled last,
// when the state is clear for a new pick.
void IncidentSystem::common_result() {
    current_incident = String();
    ci_data = Ref<IncidentData>();
    is_triggered = false;
    free_node(thief_node);
    free_node(cache_incident_info_panel);
    free_node(cache_loadout_panel);
    set_timer_enabled(true);
}

void IncidentSystem::show_onetime_confirm_panel(const String& confirm_text, Object* target_object,
                                                const String& confirm_action, const String& deny_action,
                                                const Dictionary& custom_data) {
    MenuManager* menu = MenuManager::get();
    Node* parent = menu ? menu->box_parent() : nullptr;
    Node* panel = parent ? SceneRegistry::instantiate(IncidentInfoPanel::SCENE) : nullptr;
    if (!panel) {
        Logger::error("[IncidentSystem] decision panel not shown: %s", confirm_text);
        return;
    }
    // The panel joins the tree before show_confirm is called on it. Only the newest panel is kept
    // in the cache; an earlier one is not freed here.
    parent->add_child(panel);
    panel->call("show_confirm", Array{confirm_text, Variant(target_object), confirm_action, deny_action, custom_data});
    cache_incident_info_panel = WeakRef<Node>(panel);
}

// The state of a run is registered with PROPERTY_NONE, unlike the paths, chance and thresholds
// that tune the system. The method names are also used as strings in connections and panel
// actions, so renaming one means changing those too.
void IncidentSystem::bind_members(ClassBinder& b) {
    b.property("current_incident", &IncidentSystem::current_incident, PROPERTY_NONE);
    b.property("ci_data", &IncidentSystem::ci_data, PROPERTY_NONE);
    b.property("incident_pool_res", &IncidentSystem::incident_pool_res);
    b.property("incident_happen_chance", &IncidentSystem::incident_happen_chance);
    b.property("incident_pool", &IncidentSystem::incident_pool, PROPERTY_NONE);
    b.property("thief_node", &IncidentSystem::thief_node, PROPERTY_NONE);
    b.property("cache_incident_info_panel", &IncidentSystem::cache_incident_info_panel, PROPERTY_NONE);
    b.property("cache_loadout_panel", &IncidentSystem::cache_loadout_panel, PROPERTY_NONE);
    b.property("incident_event", &IncidentSystem::incident_event);
    b.property("hack_thres_cg", &IncidentSystem::hack_thres_cg);
    b.property("hack_thres_ci", &IncidentSystem::hack_thres_ci);
    b.property("invest_thres_cg", &IncidentSystem::invest_thres_cg);
    b.property("is_triggered", &IncidentSystem::is_triggered, PROPERTY_NONE);
    b.property("speed_i_type", &IncidentSystem::speed_i_type);
    b.method("checkdo_incident_happen", &IncidentSystem::checkdo_incident_happen);
    b.method("random_pick_execute", &IncidentSystem::random_pick_execute);
    b.method("idle_trigger_incident", &IncidentSystem::idle_trigger_incident);
    b.method("execute_incident", &IncidentSystem::execute_incident);
    b.method("remove_incident", &IncidentSystem::remove_incident);
    b.method("show_incident", &IncidentSystem::show_incident);
    b.method("confirm_participate", &IncidentSystem::confirm_participate);
    b.method("deny_participate", &IncidentSystem::deny_participate);
    b.method("checkdo_participate_short", &IncidentSystem::checkdo_participate_short);
    b.method("checkdo_participate", &IncidentSystem::checkdo_participate);
    // The bound way into the roll takes a record path; calculate_result, which takes the record
    // itself, is called only from C++.
    b.method("calculate_incident_result", &IncidentSystem::calculate_incident_result);
    b.method("execute_result", &IncidentSystem::execute_result);
    b.method("add_current_marquee", &IncidentSystem::add_current_marquee);
    b.method("remove_current_marquee", &IncidentSystem::remove_current_marquee);
    b.method("common_result", &IncidentSystem::common_result);
    b.method("show_onetime_confirm_panel", &IncidentSystem::show_onetime_confirm_panel);
}

REGISTER_SCENE(IncidentSystem::SCENE, false, [] { return static_cast<Node*>(new IncidentSystem()); });
