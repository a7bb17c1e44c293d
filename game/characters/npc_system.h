// The townspeople of the current world: which NPCs may visit the current house and which of them
// are out on the street now, one visitor spawned at a street end each time the visitor timer
// fires, and an invitation from an NPC who likes the player each time the invitation timer
// fires. One lives in each world and places itself in GameSystem.npc_system when it starts.
// Nothing here is saved: after a load the house hands its list over again.
#pragma once

#include "engine/core/weak_ref.h"
#include "engine/scene/coroutine.h"
#include "engine/scene/node.h"

class NonPlayerCharacter;

class NPCSystem : public Node {
    OBJ_CLASS(NPCSystem, Node)

public:
    static constexpr const char* SCENE = "scene/NPC/npc_system";
    static constexpr const char* POOL_INDEX = "resource/npc_data/npc_pool";
    static constexpr const char* SPAWN_TIMER = "npc_spawn_time1";
    static constexpr const char* INVITE_TIMER = "npc_invite_time1";
    // Keys of npc_event_points (spelt as the world registers them).
    static constexpr const char* SPAWN_POINT1 = "npc_spawn_ponit1";
    static constexpr const char* SPAWN_POINT2 = "npc_spawn_ponit2";
    static constexpr const char* VISIT_POINT = "npc_visit_point";
    static constexpr const char* TRAVEL_BAG = "TravelBag";

    // NPC body scene path -> 1: the current house's visitors, and those not now in the scene.
    Dictionary house_available_npc;
    Dictionary available_npc;
    // NPC body scene path -> the visiting body.
    Dictionary in_scene_npc;
    // Marker name -> scene point.
    Dictionary npc_event_points;
    // npc_pool.json: {"active", "infidel", "loveable"} lists of NPC paths; read when the system
    // starts.
    Dictionary npc_pool;
    double npc_invite_event_chance = 100.0;  // percent
    int64_t npc_invite_rthres = 60;
    String invite_travel_event_res = "resource/event/event98";
    String invite_chat_event_res = "resource/event/event161";
    String invite_date_event_res = "resource/event/event173";
    // The choices of the latest invitation.
    String cache_npc, cache_travel, cache_date_scene;

    NPCSystem();

    // Deep copies of the house's list become both visitor lists.
    void safe_set_avanpc(const Dictionary& npcs);
    void draw_npc(const String& scene_path);
    // Frees the body recorded for the path and forgets it; the path becomes available again when
    // the house lists it. When body is given, only that recorded body is recycled: another body
    // of the same scene (a date or party copy) leaving changes nothing.
    void recycle_npc(const String& scene_path, Node* body = nullptr);
    void remove_all_npc();
    // One visitor from a random street end, visiting a random outdoor piece.
    void spawn_npc();
    // An invitation message box from a random active NPC at npc_invite_rthres or more.
    void npc_invite_event();
    // Message-box callbacks; param is the box's {"npc", "travel", "date"} (the latest choices
    // when empty).
    void confirm_travel(const Dictionary& param = Dictionary());
    void confirm_date(const Dictionary& param = Dictionary());
    void confirm_chat(const Dictionary& param = Dictionary());
    void deny_action() {}

    void _ready() override;
    static void bind_members(ClassBinder& b);

private:
    Task connect_timers_later();
    String choice(const Dictionary& param, const char* key, const String& cached) const;
    // Adds the event through game logic's button_add_event; a failed prerequisite is told.
    void add_invited_event(const String& event_path, const Dictionary& context);
};
