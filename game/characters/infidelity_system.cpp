/*
 * Runs clocks over the player's love affairs: one for having several lovers at once and one per
 * NPC of the "infidel" list. _ready fills the lists from the pool, then check_infidelty advances
 * or resets the clocks by the time it is given and, when one passes max_infidelity_time, takes
 * reputation or opens a question panel. The panel's answer comes back later through
 * confirm_break_up or deny_break_up. Who is a lover is asked of the player's NPCProgress and not
 * stored here.
 */
#include "game/characters/infidelity_system.h"

#include "engine/core/translation.h"
#include "engine/scene/scene_registry.h"
#include "game/characters/ledger_index.h"
#include "game/characters/npc_data.h"
#include "game/characters/npc_progress.h"
#include "game/characters/player.h"
#include "game/interface/menu_manager.h"
#include "game/interface/warning_text.h"
#include "game/simulation/game_system.h"
#include "game/simulation/saving/saving_manager.h"
#include "game/simulation/services/cached_record.h"

InfidelitySystem::InfidelitySystem() {
    set_name("infidelity_system");
    set_scene_file_path(SCENE);
    add_to_group(SavingManager::PERSIST_GROUP);
}

void InfidelitySystem::_ready() {
    if (GameSystem* gs = GameSystem::get()) gs->infidelity_system = this;
    npc_pool = read_ledger_index(POOL_INDEX);
    const Variant loveable = npc_pool.get("loveable", Array());
    // A "loveable" entry that is not an array counts as an empty list, which means no lovers are
    // ever found.
    cache_loveable_npc = loveable.is_array() ? loveable.as_array() : Array();
    const Variant infidel = npc_pool.get("infidel", Array());
    // Only the NPCs given a key here are ever timed by check_infidelty.
    if (infidel.is_array())
        for (const Variant& npc : infidel.as_array()) npc_infidelity_time[npc] = 0.0;
}

NPCProgress* InfidelitySystem::ledger() {
    Player* player = Player::current();
    return player ? player->npc_progress() : nullptr;
}

Array InfidelitySystem::get_player_lovers() const {
    Array lovers;
    NPCProgress* npcs = ledger();
    // Without a player or ledger the list is empty, so the count is 0 and the player is not
    // unfaithful.
    if (!npcs) return lovers;
    for (const Variant& npc : cache_loveable_npc)
        if (npcs->is_lover(npc.to_string())) lovers.push_back(npc);
    return lovers;
}

int64_t InfidelitySystem::get_player_lover_count() const { return int64_t(get_player_lovers().size()); }

bool InfidelitySystem::is_player_infidel() const { return get_player_lover_count() > 1; }

void InfidelitySystem::check_infidelty(double time) {
    Player* player = Player::current();
    NPCProgress* npcs = player ? player->npc_progress() : nullptr;
    // With no ledger the clocks stand still: they are neither advanced nor reset.
    if (!npcs) return;
    MenuManager* menu = MenuManager::get();
    if (is_player_infidel()) {
        current_infidelity_time += time;
    } else {
        // Falling back to one lover or none ends the episode, and clearing the flag lets a later
        // episode be punished again.
        current_infidelity_time = 0.0;
        done_infidelity_punishment = false;
    }
    // The limit itself is still allowed: with ticks of 1 and a limit of 10, the eleventh tick
    // punishes. The clock keeps running afterwards, so the flag is what stops a second penalty.
    if (current_infidelity_time > max_infidelity_time && !done_infidelity_punishment) {
        done_infidelity_punishment = true;
        player->add_reputation(infidelity_rep_effect);
        if (menu) menu->show_onetime_confirm_panel(WarningText::player_unfaithful, nullptr, "", "");
    }
    for (const Variant& npc : npc_infidelity_time.keys()) {
        const String path = npc.to_string();
        // A reference into the dictionary, so the assignments below update the stored clock.
        Variant& elapsed = npc_infidelity_time[npc];
        if (!npcs->is_lover(path)) {
            // This also wipes a negative waiting time, so an NPC who becomes a lover again starts
            // from 0.
            elapsed = 0.0;
            continue;
        }
        elapsed = elapsed.to_float() + time;
        if (elapsed.to_float() <= max_infidelity_time) continue;
        // The clock has to climb from -86400 past the limit before the next question. It is set
        // whatever the player answers, and even when there is no menu to ask through.
        elapsed = NPC_ASK_AGAIN;
        Ref<NPCData> record = cached_record<NPCData>(path);
        // The path stands in for the name when the record can't be loaded.
        const String name = record.is_valid() ? tr(record->npc_name) : path;
        if (menu)
            menu->show_onetime_confirm_panel(format(tr(WarningText::npc_unfaithful), name), this, "confirm_break_up",
                                             "deny_break_up", Dictionary{{"cache_param", Dictionary{{"npc", path}}}});
    }
}

void InfidelitySystem::confirm_break_up(const Dictionary& params) {
    // The parameter is the "cache_param" dictionary given to the panel; an empty path changes
    // nothing.
    const String npc = params.get("npc", "").to_string();
    if (NPCProgress* npcs = ledger(); npcs && !npc.empty())
        npcs->add_relationship_progress(Dictionary{{npc, BREAK_UP_CHANGE}});
}

void InfidelitySystem::deny_break_up() {}

Dictionary InfidelitySystem::get_save_data() const {
    // The per-NPC clocks are not in the record; _ready sets them to 0.
    return Dictionary{{"self", get_path().str()},
                      {"current_infidelity_time", current_infidelity_time},
                      {"done_infidelity_punishment", done_infidelity_punishment}};
}

void InfidelitySystem::bind_members(ClassBinder& b) {
    b.property("max_infidelity_time", &InfidelitySystem::max_infidelity_time, PROPERTY_SETTABLE);
    b.property("infidelity_rep_effect", &InfidelitySystem::infidelity_rep_effect, PROPERTY_SETTABLE);
    b.property("current_infidelity_time", &InfidelitySystem::current_infidelity_time);
    b.property("done_infidelity_punishment", &InfidelitySystem::done_infidelity_punishment);
    b.method("check_infidelty", &InfidelitySystem::check_infidelty);
    b.method("is_player_infidel", &InfidelitySystem::is_player_infidel);
    b.method("get_player_lover_count", &InfidelitySystem::get_player_lover_count);
    b.method("get_player_lovers", &InfidelitySystem::get_player_lovers);
    // check_infidelty hands these two names to the panel as strings, so a rename has to be made in
    // both places.
    b.method("confirm_break_up", &InfidelitySystem::confirm_break_up);
    b.method("deny_break_up", &InfidelitySystem::deny_break_up);
    b.method("get_save_data", &InfidelitySystem::get_save_data);
}

REGISTER_CLASS(InfidelitySystem);
REGISTER_SCENE(InfidelitySystem::SCENE, false, [] { return static_cast<Node*>(new InfidelitySystem()); });
