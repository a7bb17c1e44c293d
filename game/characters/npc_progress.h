// The player's relationships, one ledger for every NPC: -1 for an NPC never met, otherwise 0..80,
// or 0..100 while the NPC is the player's lover; a lover falling to 80 or less stops being one.
// Each NPC gives its gift once, the first time the relationship reaches the NPC's threshold.
// Every change, whoever makes it, goes through add_relationship_progress.
//
// Signal update_ui(changes): NPC path -> change for the entries a call changed; the whole ledger
// when a save replaces it.
#pragma once

#include "engine/scene/node.h"
#include "game/characters/ledger_index.h"

class NPCData;

class NPCProgress : public Node {
    OBJ_CLASS(NPCProgress, Node)

public:
    static constexpr const char* SCENE = "scene/character/npc_progress";
    static constexpr const char* PROXY_PROP = "player.npc_progress";
    static constexpr const char* RELATIONSHIP_ICON = "resource/pictureRes/relationship_icon";
    static constexpr const char* GOLD_ICON = "resource/menu/gold_icon";
    static constexpr int64_t NEVER_MET = -1;
    static constexpr int64_t FRIEND_CAP = 80;
    static constexpr int64_t LOVER_CAP = 100;
    static constexpr double EMOTION_EFFECT = 10.0;

    // The starting ledger, written by the NPC generator.
    String npc_res = "resource/npc_data/npc_progress";

    NPCProgress();

    // NPC record path -> {"relationship", "gift_time", "is_lover"} as whole numbers; read from
    // npc_res while empty.
    Dictionary& npc_progress() const;
    // Replaces the ledger (a save): entries are checked, an NPC of the starting ledger that the
    // new one lacks is added as never met; announces update_ui with the whole ledger.
    void set_npc_progress(const Dictionary& d);

    // Applies each change in order: the caps, the lover reset, the gift; with emotion_effect the
    // player's emotion moves 10 per entry (also for an NPC the ledger lacks, which changes
    // nothing else); with show_bubble the HUD prompt shows the last entry's change. Nothing at
    // all for no entries.
    void add_relationship_progress(const Dictionary& changes, bool emotion_effect = true, bool show_bubble = true);
    // The NPC's relationship; -1 (never met) for an NPC the ledger lacks.
    int64_t get_relationship(const String& npc_path) const;
    bool is_lover(const String& npc_path) const;
    // Marks a known NPC as the player's lover (a confession that succeeded); false when unknown.
    bool set_lover(const String& npc_path, bool lover);
    // Every NPC whose gift threshold is above 90 becomes a lover, then every NPC gets +200.
    void cheat_full_npc_progress();

    // Proxy record "player.npc_progress" with the whole ledger.
    Dictionary get_save_data() const;

    static void bind_members(ClassBinder& b);

private:
    void give_gift(const String& npc_path, const NPCData& npc);
    void change_emotion(int64_t change) const;

    LedgerIndex progress_{false};
    mutable bool normalised_ = false;
};
