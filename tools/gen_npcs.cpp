/*
 * Builds NPC records from a table, bakes body scenes for rows that name one, and collects a pool
 * and a progress ledger on the way. The command sorts its arguments into switches and two paths,
 * then calls generate, which finds the content root, opens the table and gives write_records two
 * callbacks. The first builds and checks a row's record; the second files the record's path in the
 * pool lists and the ledger. Both summary files come last because those callbacks fill them. An
 * unusable row only marks the run as failed, so the rows after it are still handled.
 */
#include "tools/gen_npcs.h"

#include <algorithm>

#include "engine/core/file_access.h"
#include "engine/core/print.h"
#include "game/simulation/services/logger.h"
#include "game/simulation/utils/expression_utils.h"
#include "tools/generator_common.h"
#include "tools/subcommands.h"

using generator_common::cell;
using generator_common::read_cell;

namespace {

// Keys of a key-value cell with every id token of the kind replaced by its record path.
Dictionary with_token_keys(const Dictionary& d, const char* prefix, const String& folder) {
    // Changed keys need a new dictionary. If two keys become the same text after the replacement,
    // one entry remains, holding the value that came later.
    Dictionary out;
    for (const auto& [key, value] : d) out[ExpressionUtils::replace_id_tokens(key.to_string(), prefix, folder)] = value;
    return out;
}

}  // namespace

Ref<NPCData> NPCGenerator::build_record(const Dictionary& row) const {
    using E = ExpressionUtils;
    if (cell(row, "name").empty()) return Ref<NPCData>();
    Ref<NPCData> d = Ref<NPCData>::make();
    d->nid = cell(row, "id");
    d->npc_name = cell(row, "name");
    d->type = cell(row, "type");
    d->description = cell(row, "description");
    if (row.has("icon")) d->icon = icon_resource_path + cell(row, "icon");
    d->npc_skin = cell(row, "npc_skin");
    d->available_action = read_cell(row, "available_action", E::convert_s_to_dict, 1, 1);
    d->relationship_level = read_cell(row, "relationship_level", E::convert_s_to_dict2);
    d->npc_gift = read_cell(row, "npc_gift", E::convert_s_to_dict, 1, 1);
    // Through Variant: a real beyond the int range is held to it.
    d->npc_gift_rthres = Variant(generator_common::real_cell(row, "npc_gift_rthres")).to_int();
    d->npc_preference_limit = read_cell(row, "npc_preference_limit", E::convert_s_to_dict3);
    d->npc_chat_list = read_cell(row, "npc_chat_list", E::convert_id_list, dialog_resource_path, "dialog");
    // The list reader skips empty ids quietly; the designer hears of each cell that had one.
    const String chats = cell(row, "npc_chat_list");
    // The number of ids expected is the number of commas plus one. "4,,7" has two commas, so three
    // are expected, but the reader returns two and the warning is given. The blank test comes
    // first because an empty cell would otherwise count as one missing id.
    if (!chats.empty() && d->npc_chat_list.size() < size_t(std::count(chats.begin(), chats.end(), ',')) + 1)
        generator_common::warn_cell("npc_chat_list", "empty id dropped");
    // In these two cells the tokens stand in the keys, so the keys become record paths while the
    // values stay as read.
    d->npc_prefer_date_scene = with_token_keys(read_cell(row, "npc_prefer_date_scene", E::convert_s_to_dict2),
                                               "date_sceneid", date_resource_path);
    d->npc_prefer_travel =
        with_token_keys(read_cell(row, "npc_prefer_travel", E::convert_s_to_dict2), "travelid", travel_resource_path);
    d->npc_prefer_house = read_cell(row, "npc_prefer_house", E::convert_s_to_dict2);
    d->npc_prefer_item = read_cell(row, "npc_prefer_item", E::convert_s_to_dict2);
    d->npc_confession_condition = cell(row, "npc_confession_condition");
    // A blank cell adds no bare folder path here; generate bakes a body only when npc_scene has
    // text.
    if (!cell(row, "npc_scene").empty()) d->npc_scene = export_scene_path + cell(row, "npc_scene");
    d->tags = read_cell(row, "tags", E::convert_s_to_dict, 1, 1);
    // The same prefix and id are given to write_records for the file name, so path and file agree.
    // The path is needed early: the baked body, the pool and the ledger all refer to the NPC by
    // it.
    d->set_path(generate_resource_path + NPCData::FILE_PREFIX + d->nid);
    return d;
}

bool NPCGenerator::usable_cells(const Dictionary& row) const {
    return generator_common::usable_body_cells(row, "npc_scene_template", "npc_scene", npc_template_path,
                                               "body template");
}

// The record must already have its path, as that text is filled into the scene as npc_res.
bool NPCGenerator::bake_body(const NPCData& d, const String& template_scene, const String& root) const {
    return generator_common::bake_scene(d.npc_scene, template_scene,
                                        Dictionary{{"npc_res", d.get_path()}, {"npc_skin_name", d.npc_skin}}, root);
}

bool NPCGenerator::generate(const String& table_file, const String& out_dir, int* written) const {
    if (written) *written = 0;
    print_line("start generating data");
    const String root = generator_common::content_root(out_dir, generate_resource_path);
    // The root is needed only for bodies, so with ignore_scene the records may go to a folder that
    // lies elsewhere.
    if (root.empty() && !ignore_scene) {
        Logger::error("[%s] %s does not end in %s, so the bodies have no content root", TOOL, out_dir,
                      generate_resource_path);
        return false;
    }
    generator_common::Table table;
    if (!generator_common::open_table(table_file, out_dir, TOOL, table, {"id", "npc_scene_template"})) return false;

    // Holds failures noticed inside the row callback. write_records reports its own in rows_ok,
    // and the result needs both.
    bool ok = true;
    Array active, infidel, loveable;
    Dictionary progress;
    const bool rows_ok = generator_common::write_records<NPCData>(
        table, out_dir, {TOOL, NPCData::FILE_PREFIX, &NPCData::nid, &NPCData::npc_name},
        [&](const Dictionary& row) {
            Ref<NPCData> d = build_record(row);
            // Tested before the cells are checked, so a row without a name is passed over and does
            // not make the run fail.
            if (d.is_null()) return d;
            if (!usable_cells(row)) {
                ok = false;
                return Ref<NPCData>();
            }
            // Comes after the cell check because the template cell becomes part of a file path
            // here.
            if (!d->npc_scene.empty() && !ignore_scene)
                bake_body(*d, npc_template_path + cell(row, "npc_scene_template"), root);
            return d;
        },
        [&](const Ref<NPCData>& d) {
            const String path = d->get_path();
            // The three lists are independent, and only the presence of the key counts, not its
            // value. An NPC tagged both "active" and "infidel" with a "date" action ends up in all
            // three.
            if (d->tags.has("active")) active.push_back(path);
            if (d->tags.has("infidel")) infidel.push_back(path);
            if (d->available_action.has("date")) loveable.push_back(path);
            progress[path] =
                Dictionary{{"relationship", int64_t(-1)}, {"gift_time", int64_t(0)}, {"is_lover", int64_t(0)}};
            if (written) ++*written;
        });
    Dictionary pool{{"active", active}, {"infidel", infidel}, {"loveable", loveable}};
    // A failure returns before the progress file is reached, which then stays as it was.
    if (!generator_common::write_json(pool, out_dir + "/" + POOL_FILE)) return false;
    // With ignore_progress the ledger is still filled in memory but an existing file is left
    // alone.
    if (!ignore_progress && !generator_common::write_json(progress, out_dir + "/" + PROGRESS_FILE)) return false;
    print_line("generation finished");
    return ok && rows_ok;
}

int run_gen_npcs(const SubcommandArgs& args) {
    NPCGenerator gen;
    SubcommandArgs paths;
    // Switches may stand anywhere among the paths. An unknown one is taken as a path, so "TABLE
    // OUTDIR --other" makes three and ends in the usage message.
    for (const String& a : args) {
        if (a == "--ignore-progress")
            gen.ignore_progress = true;
        else if (a == "--ignore-scene")
            gen.ignore_scene = true;
        else
            paths.push_back(a);
    }
    if (paths.size() != 2) {
        Logger::error("usage: contenttool gen-npcs TABLE OUTDIR [--ignore-progress] [--ignore-scene]");
        return 2;
    }
    int written = 0;
    const bool ok = gen.generate(paths[0], paths[1], &written);
    // Logged for failed runs too, since records may have been written before or after the row that
    // failed.
    Logger::info("[gen-npcs] %d NPC records written to %s", written, paths[1]);
    return ok ? 0 : 1;
}
