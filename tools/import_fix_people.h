// The fixed-candidate roster importer: replaces the roster record's candidates with the rows of
// the designers' roster table, each matched by name to an NPC record for its face. It stops at
// the first problem with a line naming it, before anything is written.
#pragma once

#include "engine/core/variant.h"

class FixPeopleImporter {
public:
    static constexpr const char* NAME_COLUMN = "NPC 名称";

    // Imports table into the roster record file, looking NPCs up in npc_dir. False on the first
    // problem (logged); the roster file is then left as it was.
    bool run(const String& table_file, const String& roster_file, const String& npc_dir, int* imported = nullptr) const;
};
