#include "game/characters/npc_progress.h"

#include <algorithm>

#include "game/simulation/services/logger.h"

void NPCProgress::add_relationship_progress(const Dictionary& changes, bool) {
    for (const auto& [npc, points] : changes) {
        Variant* entry = npc_progress.getptr(npc);
        if (!entry || !entry->is_dict()) {
            Logger::info("relationship with unknown NPC %s skipped", npc);
            continue;
        }
        Dictionary e = entry->as_dict();
        int64_t cap = e.get("is_lover", false).to_bool() ? 100 : 80;
        e["relationship"] = std::clamp<int64_t>(e.get("relationship", 0).to_int() + points.to_int(), 0, cap);
    }
}

int64_t NPCProgress::get_relationship(const String& npc_path) const {
    return npc_progress.get(npc_path, Dictionary()).as_dict().get("relationship", 0).to_int();
}

void NPCProgress::bind_members(ClassBinder& b) {
    b.property("npc_progress", &NPCProgress::npc_progress);
    b.method("add_relationship_progress", &NPCProgress::add_relationship_progress);
}

REGISTER_CLASS(NPCProgress);
