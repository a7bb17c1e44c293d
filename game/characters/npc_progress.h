// The player's relationships: points per known NPC, held to 0..80 (0..100 for a lover); -1 for an
// NPC never met. The ledger starts from the NPC index file the NPC generator writes.
#pragma once

#include "engine/scene/node.h"
#include "game/characters/ledger_index.h"

class NPCProgress : public Node {
    OBJ_CLASS(NPCProgress, Node)

public:
    // The starting ledger, written by the NPC generator.
    String npc_res = "resource/npc_data/npc_progress";

    // NPC record path -> {"relationship", "gift_time", "is_lover"} as whole numbers; read from
    // npc_res while empty.
    Dictionary& npc_progress() const;
    void set_npc_progress(const Dictionary& d) { progress_.set(d); }

    // Adds points to each known NPC; unknown NPCs are skipped.
    void add_relationship_progress(const Dictionary& changes, bool affect_emotion = true);
    // The NPC's points; -1 (never met) for an NPC the ledger lacks.
    int64_t get_relationship(const String& npc_path) const;

    static void bind_members(ClassBinder& b);

private:
    LedgerIndex progress_{false};
};
