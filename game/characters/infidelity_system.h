// Watches the player's lovers as game time passes: a player with more than one lover for longer
// than max_infidelity_time is found out once per episode and loses reputation; an NPC of the
// pool's "infidel" list who has been the player's lover that long is found out too, and the
// player is asked whether to break up. Registered as GameSystem's infidelity_system.
#pragma once

#include "engine/scene/node.h"

class NPCProgress;

class InfidelitySystem : public Node {
    OBJ_CLASS(InfidelitySystem, Node)

public:
    static constexpr const char* SCENE = "scene/NPC/infidelity_system";
    static constexpr const char* POOL_INDEX = "resource/npc_data/npc_pool";
    // The time an infidel NPC waits after asking (clock units): 240 game days.
    static constexpr double NPC_ASK_AGAIN = -86400.0;
    static constexpr int64_t BREAK_UP_CHANGE = -80;

    double max_infidelity_time = 10.0;  // clock units (a game hour is 15)
    int64_t infidelity_rep_effect = -40;
    Dictionary npc_pool;       // npc_pool.json
    Array cache_loveable_npc;  // its "loveable" list
    // How long the player has had more than one lover; saved.
    double current_infidelity_time = 0.0;
    // The current episode was punished; saved, so a reload does not punish it again.
    bool done_infidelity_punishment = false;
    // NPC path of the "infidel" list -> how long it has been the player's lover.
    Dictionary npc_infidelity_time;

    InfidelitySystem();

    // One tick of time clock units (game logic, every tick).
    void check_infidelty(double time);
    bool is_player_infidel() const;
    int64_t get_player_lover_count() const;
    // The player's lovers among the loveable NPCs, in "loveable" order.
    Array get_player_lovers() const;
    // Message-box callbacks: {"npc": NPC path} breaks up with that NPC (-80); deny does nothing.
    void confirm_break_up(const Dictionary& params);
    void deny_break_up();

    // Self record with current_infidelity_time and done_infidelity_punishment.
    Dictionary get_save_data() const;

    void _ready() override;
    static void bind_members(ClassBinder& b);

private:
    static NPCProgress* ledger();
};
