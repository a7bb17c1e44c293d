/*
 * Runs a party at home: enter switches the player's sub-state machine, locks the house and starts
 * a delayed coroutine that brings in the companion, and exit removes the companion and reverses
 * the rest.
 */
#include "game/characters/player_states/house_party_state.h"

#include "engine/scene/scene_registry.h"
#include "game/characters/npc_data.h"
#include "game/characters/player.h"
#include "game/characters/player_state_machine.h"
#include "game/characters/player_states/activity_steps.h"
#include "game/simulation/game_system.h"
#include "game/simulation/services/cached_record.h"
#include "game/simulation/states/state_machine.h"

using namespace activity_steps;

void HousePartyState::set_sub_state(const String& name) {
    Player* p = player();
    call_if(p ? p->sub_statemachine() : nullptr, "change_state", Array{name});
}

void HousePartyState::enter(const Dictionary& context) {
    CharacterState::enter(context);
    set_sub_state("party_idle");
    lock_house(true);
    // The first entry passes 1. If the player leaves and returns within the second, the new wait
    // gets 2, and the old one wakes with 1 and stops. Testing is_active alone would let both spawn
    // a companion.
    start_task(this, spawn_companion_later(++party_));
}

Task HousePartyState::spawn_companion_later(uint64_t party) {
    co_await seconds(COMPANION_DELAY);
    // Looked up after the wait, since the companion and the spawn point may have changed
    // meanwhile.
    GameSystem* gs = GameSystem::get();
    if (!is_active || party != party_ || !gs || gs->current_companion.empty()) co_return;
    Ref<NPCData> npc = cached_record<NPCData>(gs->current_companion);
    const String scene = npc.is_valid() ? npc->npc_scene : String();
    Node* parent = gs->character_parent.get();
    if (scene.empty() || !parent || !SceneRegistry::exists(scene)) co_return;
    Node* body = SceneRegistry::instantiate(scene);
    if (!body) co_return;
    parent->add_child(body);
    auto* at = dynamic_cast<Node2D*>(gs->room_spawn_point.get());
    // Placed after add_child, because a global position depends on the parent.
    if (auto* b = dynamic_cast<Node2D*>(body); b && at) b->set_global_position(at->get_global_position());
    companion_ = WeakRef<Node>(body);
    call_if(body->get_node_or_null(NodePath("npc_state_machine_1")), "change_state", Array{"npc_hp_idle"});
}

void HousePartyState::exit() {
    CharacterState::exit();
    // The weak reference is empty if the party ended before the companion arrived or if the
    // companion was freed elsewhere; then there is nothing to remove.
    if (Node* c = companion_.get()) c->queue_free();
    companion_.reset();
    lock_house(false);
    set_sub_state("idle");
    reset_camera();
}

void HousePartyState::bind_members(ClassBinder&) {}

REGISTER_CLASS(HousePartyState);
REGISTER_PLAYER_STATE("house_party", HousePartyState);
