// The player's relationships: points per known NPC, held to 0..80 (0..100 for a lover).
#pragma once

#include "engine/scene/node.h"

class NPCProgress : public Node {
    OBJ_CLASS(NPCProgress, Node)

public:
    // NPC record path -> {"relationship": points, "is_lover": bool}.
    Dictionary npc_progress;

    // Adds points to each known NPC; unknown NPCs are skipped.
    void add_relationship_progress(const Dictionary& changes, bool affect_emotion = true);
    int64_t get_relationship(const String& npc_path) const;

    static void bind_members(ClassBinder& b);
};
