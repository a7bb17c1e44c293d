// The NPC generator: turns the designers' NPC table (one NPC per row) into NPC records, baked
// NPC body scenes (a body template with the record's path and skin filled in), the NPC pool
// (who invites, who cheats, who may become a lover) and the relationship ledger's starting file.
#pragma once

#include "engine/core/variant.h"
#include "game/characters/npc_data.h"

class NPCGenerator {
public:
    static constexpr const char* TOOL = "gen-npcs";
    static constexpr const char* POOL_FILE = "npc_pool.json";
    static constexpr const char* PROGRESS_FILE = "npc_progress.json";

    String generate_resource_path = NPCData::FOLDER;
    String npc_template_path = "scene/NPC/";
    String export_scene_path = "scene/NPC/";
    String icon_resource_path = "resource/npc_data/icon/";
    String dialog_resource_path = "resource/dialog_data/";
    String date_resource_path = "resource/npc_data/date_scene_data/";
    String travel_resource_path = "resource/travel/";
    bool ignore_progress = false;
    bool ignore_scene = false;

    // The record of one row; null when its name is missing or empty.
    Ref<NPCData> build_record(const Dictionary& row) const;
    // Reads the table and writes out_dir/npcd<id>.json per named row, the rows' bodies under the
    // content root that out_dir lies in (out_dir is <root>/resource/npc_data), npc_pool.json and,
    // unless ignore_progress, npc_progress.json. A table that cannot be read writes nothing and
    // fails; a row whose id, template or scene cell is unusable is skipped with a line naming its
    // row and column, and makes the run fail. Cells a notation drops or changes are warned.
    bool generate(const String& table_file, const String& out_dir, int* written = nullptr) const;

private:
    // The id, template and scene cells can name files, and the template is a body template;
    // a warning names each cell that fails.
    bool usable_cells(const Dictionary& row) const;
    // Writes the row's body (template with the record's path and skin) under the content root.
    bool bake_body(const NPCData& d, const String& template_scene, const String& root) const;
};
