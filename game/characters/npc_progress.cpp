#include "game/characters/npc_progress.h"

#include <algorithm>

#include "game/simulation/services/logger.h"

Dictionary& NPCProgress::npc_progress() const {
    Dictionary& ledger = progress_.get(npc_res);
    // The index may hold the numbers as reals; the ledger keeps whole numbers.
    for (const auto& [npc, entry] : ledger) {
        if (!entry.is_dict()) continue;
        Dictionary e = entry.as_dict();
        for (const auto& [key, value] : e)
            if (value.get_type() == Variant::FLOAT) e[key] = value.to_int();
    }
    return ledger;
}

void NPCProgress::add_relationship_progress(const Dictionary& changes, bool) {
    Dictionary& ledger = npc_progress();
    for (const auto& [npc, points] : changes) {
        Variant* entry = ledger.getptr(npc);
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
    const Variant* entry = npc_progress().getptr(npc_path);
    if (!entry || !entry->is_dict()) return -1;
    return entry->as_dict().get("relationship", -1).to_int();
}

void NPCProgress::bind_members(ClassBinder& b) {
    b.property("npc_res", &NPCProgress::npc_res);
    b.property("npc_progress", &NPCProgress::npc_progress, &NPCProgress::set_npc_progress);
    b.method("add_relationship_progress", &NPCProgress::add_relationship_progress);
    b.method("get_relationship", &NPCProgress::get_relationship);
}

REGISTER_CLASS(NPCProgress);
