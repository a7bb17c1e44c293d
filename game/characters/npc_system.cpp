/*
 * Keeps the lists of visiting NPCs, spawns visitors on the street and turns NPC invitations into
 * events. One timer drives spawn_npc, another npc_invite_event, which draws an NPC and a kind of
 * outing and opens a confirm panel that names the confirm method for the answer. A visitor's scene
 * path leaves available_npc for in_scene_npc when it spawns, and recycle_npc brings it back.
 * Nothing spawns until available_npc and both spawn points are filled.
 */
#include "game/characters/npc_system.h"

#include "engine/core/random.h"
#include "engine/core/translation.h"
#include "engine/scene/node_2d.h"
#include "engine/scene/scene_registry.h"
#include "game/careers/travel_data.h"
#include "game/characters/date_scene_data.h"
#include "game/characters/ledger_index.h"
#include "game/characters/non_player_character.h"
#include "game/characters/npc_data.h"
#include "game/characters/npc_progress.h"
#include "game/characters/player.h"
#include "game/characters/travel_progress.h"
#include "game/houses/decorate_manager.h"
#include "game/interface/menu_manager.h"
#include "game/interface/warning_text.h"
#include "game/simulation/event_data.h"
#include "game/simulation/game_logic.h"
#include "game/simulation/game_system.h"
#include "game/simulation/services/cached_record.h"
#include "game/simulation/services/logger.h"
#include "game/simulation/timers/update_time_data.h"
#include "game/simulation/utils/random_utils.h"

REGISTER_CLASS(NPCSystem);

namespace {

// The order matches the draw of 0 to 2 in npc_invite_event: 0 is travel, 1 is a date, and 2 falls
// to the default branch.
enum InviteKind { INVITE_TRAVEL, INVITE_DATE, INVITE_CHAT };

Node2D* point(const Dictionary& points, const char* key) { return variant_as<Node2D>(points.get(key, Variant())); }

// One preference above 0 drawn into picked, and its record; null when there is none, or (with a
// log line) when the drawn record is missing.
template <typename Record>
Ref<Record> draw_preference(const Dictionary& preferences, String& picked) {
    Array liked = NPCData::positive_keys(preferences);
    if (liked.empty()) return Ref<Record>();
    // Written before the record is looked up, so a missing record still leaves its path in the
    // caller's cache. With no liked entry the cache keeps its old value.
    picked = RandomUtils::pick_one(liked).to_string();
    Ref<Record> record = cached_record<Record>(picked);
    if (record.is_null()) Logger::warn("[NPCSystem] invitation to %s: no such record; no invitation", picked);
    return record;
}

}  // namespace

NPCSystem::NPCSystem() { set_name("NPCSystem"); }

// ---- visitor lists --------------------------------------------------------------------------

void NPCSystem::safe_set_avanpc(const Dictionary& npcs) {
    // Two separate deep copies: available_npc shrinks as visitors spawn, while house_available_npc
    // stays whole and tells recycle_npc who may return.
    house_available_npc = npcs.duplicate(true);
    available_npc = npcs.duplicate(true);
}

void NPCSystem::draw_npc(const String& scene_path) { available_npc.erase(scene_path); }

// Ends a visit. When a body is given it must be the recorded one, so a late call for an earlier
// body cannot remove its successor; without a body, whichever one is recorded goes.
void NPCSystem::recycle_npc(const String& scene_path, Node* body) {
    Node* recorded = variant_as<Node>(in_scene_npc.get(scene_path, Variant()));
    if (body && recorded != body) return;
    if (recorded && !recorded->is_queued_for_deletion()) recorded->queue_free();
    in_scene_npc.erase(scene_path);
    // An NPC dropped from the house list during its visit does not return to the draw. The value 1
    // carries no meaning for spawn_npc, which reads only the keys.
    if (house_available_npc.has(scene_path)) available_npc[scene_path] = 1;
}

void NPCSystem::remove_all_npc() {
    for (const auto& [path, body] : in_scene_npc)
        if (Node* n = variant_as<Node>(body); n && !n->is_queued_for_deletion()) n->queue_free();
    // The scenes removed here stay out of available_npc until safe_set_avanpc fills it again or
    // recycle_npc is called for them without a body.
    in_scene_npc = Dictionary();
}

// ---- spawning -------------------------------------------------------------------------------

void NPCSystem::spawn_npc() {
    // Both points are needed, since one becomes the entry and the other the exit.
    Node2D* first = point(npc_event_points, SPAWN_POINT1);
    Node2D* second = point(npc_event_points, SPAWN_POINT2);
    if (available_npc.empty() || !first || !second) return;
    // An even chance decides from which end the visitor comes.
    if (Random::randi_range(0, 1) == 1) std::swap(first, second);
    GameSystem* gs = GameSystem::get();
    if (!gs) return;

    String companion_scene;
    // The current companion must not also walk by as a visitor. Without a companion record the
    // path stays empty and the comparison below rules out no real scene.
    if (Ref<NPCData> companion = cached_record<NPCData>(gs->current_companion); companion.is_valid())
        companion_scene = companion->npc_scene;
    Array candidates;
    for (const auto& [path, one] : available_npc)
        if (path.to_string() != companion_scene) candidates.push_back(path);
    Node* parent = gs->character_parent.get();
    if (candidates.empty() || !parent) return;

    const String scene = RandomUtils::pick_one(candidates).to_string();
    auto* body = object_cast<NonPlayerCharacter>(SceneRegistry::instantiate(scene));
    if (!body) {
        Logger::warn("[NPCSystem] visitor scene %s is no NPC body; not spawned", scene);
        return;
    }
    // Placed before it enters, so that its areas never see it anywhere else.
    const Vector2 entry = first->get_global_position();
    // A node's position is relative to its parent, so the global entry point is converted first.
    // Under a parent that is no Node2D it is used unchanged.
    auto* parent_2d = object_cast<Node2D>(parent);
    body->set_position(parent_2d ? parent_2d->to_local(entry) : entry);
    parent->add_child(body);
    // Recording the body and drawing its scene belong together: the same NPC cannot be picked
    // again during its visit, and recycle_npc can find the body.
    in_scene_npc[scene] = Variant(static_cast<Object*>(body));
    draw_npc(scene);

    // Exit and visit points are set after add_child, so code that the body runs on entering the
    // tree must not rely on them.
    body->exit_point = WeakRef<Node2D>(second);
    auto* decor = object_cast<DecorateManager>(gs->decorate_manager.get());
    std::vector<GenericEntity*> outdoor = decor ? decor->get_outdoor_furniture() : std::vector<GenericEntity*>();
    // The upper bound is inclusive, hence the minus 1: three pieces give an index of 0 to 2. With
    // no outdoor furniture no visit point is set here, and NPCIdle sends a visitor without one
    // away.
    if (!outdoor.empty())
        body->visit_point = WeakRef<Node2D>(outdoor[size_t(Random::randi_range(0, int64_t(outdoor.size()) - 1))]);
}

// ---- invitations ----------------------------------------------------------------------------

void NPCSystem::npc_invite_event() {
    // A roll above the chance ends the event: with a chance of 30, a roll of 42.5 stops here and
    // one of 12 goes on.
    if (Random::randf_range(0.0, 100.0) > npc_invite_event_chance) return;
    if (npc_pool.empty()) return;
    Player* player = Player::current();
    NPCProgress* ledger = player ? player->npc_progress() : nullptr;
    // Without a player every active NPC qualifies; with a player but no ledger none does. An
    // unknown NPC reads as -1, so a threshold of 0 or more keeps it out.
    Array candidates;
    for (const Variant& npc : npc_pool.get("active", Array()).as_array())
        if (!player || (ledger && ledger->get_relationship(npc.to_string()) >= npc_invite_rthres))
            candidates.push_back(npc);
    if (candidates.empty()) return;

    // Kept here as well as in param, because the confirm methods fall back on it when their call
    // carries no such key.
    cache_npc = RandomUtils::pick_one(candidates).to_string();
    Ref<NPCData> npc = cached_record<NPCData>(cache_npc);
    if (npc.is_null()) {
        Logger::warn("[NPCSystem] inviting NPC %s has no record", cache_npc);
        return;
    }
    const String name = tr(npc->npc_name);
    Dictionary param{{"npc", cache_npc}};
    String text, confirm;
    // The three kinds are equally likely. A travel or date invitation without a usable preference
    // is dropped rather than turned into a chat.
    switch (Random::randi_range(0, 2)) {
        case INVITE_TRAVEL: {
            Ref<TravelData> travel = draw_preference<TravelData>(npc->npc_prefer_travel, cache_travel);
            if (travel.is_null()) return;
            param["travel"] = cache_travel;
            text = format(tr(WarningText::npc_invite1), name, tr(travel->travel_name));
            confirm = "confirm_travel";
            break;
        }
        case INVITE_DATE: {
            Ref<DateSceneData> date = draw_preference<DateSceneData>(npc->npc_prefer_date_scene, cache_date_scene);
            if (date.is_null()) return;
            param["date"] = cache_date_scene;
            text = format(tr(WarningText::npc_invite2), name, tr(date->ds_name));
            confirm = "confirm_date";
            break;
        }
        default:
            text = format(tr(WarningText::npc_invite3), name);
            confirm = "confirm_chat";
    }
    // The panel gets its callbacks as method names, so these strings must stay in step with the
    // names registered in bind_members.
    if (MenuManager* menu = MenuManager::get())
        menu->show_onetime_confirm_panel(text, this, confirm, "deny_action",
                                         Dictionary{{"confirm_button_text", WarningText::npc_invite_confirm},
                                                    {"deny_button_text", WarningText::npc_invite_deny},
                                                    {"cache_param", param}});
}

// A key present in param wins even when its value is empty; the callers then stop at their empty
// checks.
String NPCSystem::choice(const Dictionary& param, const char* key, const String& cached) const {
    return param.has(key) ? param.get(key).to_string() : cached;
}

void NPCSystem::confirm_travel(const Dictionary& param) {
    const String npc = choice(param, "npc", cache_npc), travel = choice(param, "travel", cache_travel);
    GameSystem* gs = GameSystem::get();
    if (npc.empty() || travel.empty() || !gs) return;
    // Stays empty without a player, a ledger or an entry for this trip, and both unfinished flags
    // below are then false.
    Dictionary entry;
    Player* player = Player::current();
    if (TravelProgress* ledger = player ? player->travel_progress() : nullptr)
        entry = ledger->travel_progress().get(travel, Dictionary()).as_dict();
    // A photo or recipe dictionary that still has entries counts as unfinished.
    Dictionary context{{"travel", travel},
                       {"npc_data", npc},
                       {"context_photo_unfinished", !entry.get("photo", Dictionary()).as_dict().empty()},
                       {"context_recipe_unfinished", !entry.get("recipe", Dictionary()).as_dict().empty()}};
    // Set before the bag opens; from now on spawn_npc leaves this NPC out of its draw.
    gs->current_companion = npc;
    Ref<EventData> event = cached_record<EventData>(invite_travel_event_res);
    if (MenuManager* menu = MenuManager::get()) menu->set_current_event_and_open_bag(event, context, TRAVEL_BAG);
}

void NPCSystem::confirm_date(const Dictionary& param) {
    const String npc = choice(param, "npc", cache_npc), date = choice(param, "date", cache_date_scene);
    GameSystem* gs = GameSystem::get();
    if (npc.empty() || date.empty() || !gs) return;
    // Set before the event is added, so that whatever the event starts already finds the
    // companion.
    gs->current_companion = npc;
    add_invited_event(invite_date_event_res, Dictionary{{"npc_data", npc}, {"date", date}});
}

// Unlike the other two answers, a chat needs no second choice and leaves current_companion alone.
void NPCSystem::confirm_chat(const Dictionary& param) {
    const String npc = choice(param, "npc", cache_npc);
    if (!npc.empty()) add_invited_event(invite_chat_event_res, Dictionary{{"npc_data", npc}});
}

// The shared last step of date and chat. Missing game logic or a missing event record ends it with
// a log line and no message to the player.
void NPCSystem::add_invited_event(const String& event_path, const Dictionary& context) {
    GameSystem* gs = GameSystem::get();
    GameLogic* logic = gs ? gs->game_logic.get() : nullptr;
    Ref<EventData> event = cached_record<EventData>(event_path);
    if (!logic || event.is_null()) {
        Logger::warn("[NPCSystem] invitation event %s not started", event_path);
        return;
    }
    // A failed prerequisite is the one result shown to the player. The panel gets no target and no
    // method names, so it serves as a plain notice.
    if (logic->button_add_event(event, context) == GameLogic::EVENT_PREREQUISITE_FAILED)
        if (MenuManager* menu = MenuManager::get())
            menu->show_onetime_confirm_panel(WarningText::general_req_not_statisfied, nullptr, "", "");
}

// ---- lifecycle ------------------------------------------------------------------------------

void NPCSystem::_ready() {
    // Other code, such as NPCShopping, reaches this node through the game system.
    if (GameSystem* gs = GameSystem::get()) gs->npc_system = this;
    npc_pool = read_ledger_index(POOL_INDEX);
    start_task(this, connect_timers_later());
}

// Waits a frame so that nodes which become ready after this one have had their turn; connecting at
// once would depend on node order. Missing game logic ends the task, and a missing timer is
// skipped without affecting the other.
Task NPCSystem::connect_timers_later() {
    co_await next_frame();
    GameSystem* gs = GameSystem::get();
    GameLogic* logic = gs ? gs->game_logic.get() : nullptr;
    if (!logic) co_return;
    if (UpdateTimeData* spawn = logic->get_timer(SPAWN_TIMER)) spawn->connect("spawn_npc", Callable(this, "spawn_npc"));
    if (UpdateTimeData* invite = logic->get_timer(INVITE_TIMER))
        invite->connect("update_event", Callable(this, "npc_invite_event"));
}

namespace {
// A call without arguments gives an empty Dictionary, which makes the confirm methods use the
// cached choices.
Dictionary param_of(const Array& a) { return a.empty() ? Dictionary() : a.get(0).as_dict(); }
}  // namespace

void NPCSystem::bind_members(ClassBinder& b) {
    b.property("house_available_npc", &NPCSystem::house_available_npc, PROPERTY_NONE);
    b.property("available_npc", &NPCSystem::available_npc, PROPERTY_NONE);
    b.property("in_scene_npc", &NPCSystem::in_scene_npc, PROPERTY_NONE);
    b.property("npc_event_points", &NPCSystem::npc_event_points, PROPERTY_NONE);
    b.property("npc_pool", &NPCSystem::npc_pool, PROPERTY_NONE);
    b.property("npc_invite_event_chance", &NPCSystem::npc_invite_event_chance);
    b.property("npc_invite_rthres", &NPCSystem::npc_invite_rthres);
    b.property("invite_travel_event_res", &NPCSystem::invite_travel_event_res);
    b.property("invite_chat_event_res", &NPCSystem::invite_chat_event_res);
    b.property("invite_date_event_res", &NPCSystem::invite_date_event_res);
    b.property("cache_npc", &NPCSystem::cache_npc, PROPERTY_NONE);
    b.property("cache_travel", &NPCSystem::cache_travel, PROPERTY_NONE);
    b.property("cache_date_scene", &NPCSystem::cache_date_scene, PROPERTY_NONE);
    b.method("safe_set_avanpc", &NPCSystem::safe_set_avanpc);
    b.method("draw_npc", &NPCSystem::draw_npc);
    // Wrapped by hand because the body is optional: a call with the path alone passes null and
    // recycles whichever body is recorded.
    b.method_v("recycle_npc", [](Object* o, const Array& a) {
        static_cast<NPCSystem*>(o)->recycle_npc(a.get(0).to_string(),
                                                a.size() > 1 ? variant_as<Node>(a.get(1)) : nullptr);
    });
    b.method("remove_all_npc", &NPCSystem::remove_all_npc);
    b.method("spawn_npc", &NPCSystem::spawn_npc);
    b.method("npc_invite_event", &NPCSystem::npc_invite_event);
    b.method_v("confirm_travel",
               [](Object* o, const Array& a) { static_cast<NPCSystem*>(o)->confirm_travel(param_of(a)); });
    b.method_v("confirm_date",
               [](Object* o, const Array& a) { static_cast<NPCSystem*>(o)->confirm_date(param_of(a)); });
    b.method_v("confirm_chat",
               [](Object* o, const Array& a) { static_cast<NPCSystem*>(o)->confirm_chat(param_of(a)); });
    b.method("deny_action", &NPCSystem::deny_action);
    // NPCShopping emits this with 1 each time it is left.
    b.signal("update_customer_visit");
}

REGISTER_SCENE(NPCSystem::SCENE, false, [] { return static_cast<Node*>(new NPCSystem()); });
