/*
 * Turns travel rows into records and, in the same pass, gathers the menu, the starting progress
 * and the updated prices. generate reads the price file and opens the table before it writes
 * anything, then passes write_records one callback that builds a row's record and one that enters
 * the record in the three dictionaries. Their JSON files are written after that pass. build_record
 * reports bad cells through refuse and yields null for a refused row.
 */
#include "tools/gen_travels.h"

#include <cmath>

#include "engine/core/json.h"
#include "game/simulation/services/logger.h"
#include "game/simulation/utils/expression_utils.h"
#include "tools/generator_common.h"
#include "tools/subcommands.h"

using generator_common::cell;
using generator_common::read_cell;
using generator_common::warn_cell;

namespace {

constexpr const char* TOOL = "gen-travels";

// Only logs and raises the flag, so build_record carries on and one run reports the further bad
// cells of the same row as well.
void refuse(const char* column, const String& message, bool* bad) {
    generator_common::error_cell(column, message + ", row skipped");
    *bad = true;
}

// A path cell stays inside the content folder: relative, without "..".
bool usable_path(const String& text) { return !text.empty() && text[0] != '/' && text.find("..") == String::npos; }

// A cell of plain names in reward notation (no bracketed pool) as name -> amount; false when it
// holds a pool.
bool plain_names(const Dictionary& row, const char* column, Dictionary& out) {
    // A nested dictionary among the values marks a pool. out is filled even when the result is
    // false, so the caller has to discard it then.
    out = read_cell(row, column, ExpressionUtils::convert_s_to_dict, 1, 1);
    for (const auto& [name, value] : out)
        if (value.is_dict()) return false;
    return true;
}

}  // namespace

Ref<TravelData> TravelGenerator::build_record(const Dictionary& row, bool* bad) const {
    if (cell(row, "name").empty()) return Ref<TravelData>();
    // Kept apart from *bad, which is set to true on refusal but never cleared here: the caller
    // must start it at false.
    bool refused = false;
    Ref<TravelData> travel = Ref<TravelData>::make();
    travel->travel_name = cell(row, "name");
    travel->tid = cell(row, "id");
    travel->type = cell(row, "type");
    travel->description = cell(row, "description");
    travel->icon = cell(row, "icon");
    travel->cost_level = cell(row, "cost_level");
    if (!TravelData::is_price_level(travel->cost_level))
        refuse("cost_level", "\"" + travel->cost_level + "\" is none of price1 .. price8", &refused);
    // The cast drops the fraction and converting back reveals it: 12.5 becomes 12, 12.0 differs
    // from 12.5, and the row is kept with a warning.
    const double cost = generator_common::real_cell(row, "cost");
    travel->cost = int64_t(cost);
    if (double(travel->cost) != cost) warn_cell("cost", format("%s read as %d", cell(row, "cost"), travel->cost));
    if (row.has("reward")) travel->reward = read_cell(row, "reward", ExpressionUtils::convert_s_to_dict, 1, 1);
    if (row.has("recipe") && !plain_names(row, "recipe", travel->recipe))
        refuse("recipe", "only plain recipe ids are allowed", &refused);
    Dictionary photos;
    if (row.has("photo") && !plain_names(row, "photo", photos)) refuse("photo", "only plain photo names are allowed", &refused);
    // Keys become full paths and the amounts are dropped: a name "sunset" is stored as
    // "resource/travel/photo/sunset" with the value 1.
    for (const auto& [name, value] : photos) travel->photo[photo_resource_path + name.to_string()] = 1;
    if (row.has("self_talk_list"))
        travel->self_talk_list["normal"] =
            read_cell(row, "self_talk_list", ExpressionUtils::convert_id_list, dialog_resource_path, "dialog");
    if (row.has("recipe_talk_list"))
        travel->self_talk_list["rewarded"] =
            read_cell(row, "recipe_talk_list", ExpressionUtils::convert_id_list, dialog_resource_path, "dialog");
    // Pairs a column with its folder and the record field it fills. The folders are references to
    // this generator's members, so changed paths take effect here.
    const struct {
        const char* column;
        const String& folder;
        String TravelData::*field;
    } paths[] = {{"travel_background", background_resource_path, &TravelData::travel_background},
                 {"travel_bgm", bgm_resource_path, &TravelData::travel_bgm},
                 {"travel_scene", scene_resource_path, &TravelData::travel_scene}};
    // An empty cell is no error and leaves the field at its default.
    for (const auto& p : paths) {
        const String text = cell(row, p.column);
        if (text.empty()) continue;
        if (!usable_path(text)) refuse(p.column, "\"" + text + "\" leaves the content folder", &refused);
        else (*travel).*p.field = p.folder + text;
    }
    if (row.has("bind_event")) {
        const String id = cell(row, "bind_event");
        // The column always gives the path; an empty cell names the folder's bare "event" record.
        if (id.empty()) warn_cell("bind_event", "empty, the path names no numbered event");
        travel->bind_event = ExpressionUtils::record_path(event_resource_path, "event", id);
    }
    travel->set_path(ExpressionUtils::record_path(generate_resource_path, "travel", travel->tid));
    // Checked last, after the cells have had their turn to report. An empty name also gives null,
    // but leaves *bad alone, so that row is skipped without failing the run.
    if (refused) {
        *bad = true;
        return Ref<TravelData>();
    }
    return travel;
}

// price_file is both input and output: it is read first and replaced last, with the new base
// prices merged in.
bool TravelGenerator::generate(const String& table_file, const String& price_file, const String& out_dir,
                               int* written) const {
    // Zeroed before the first early return, so the caller can print the count after a failure too.
    if (written) *written = 0;
    String price_text, error;
    if (!generator_common::read_table(price_file, price_text)) return false;
    const Variant prices_read = JSON::parse(price_text, &error);
    if (!prices_read.is_dict()) {
        Logger::error("[%s] %s is not a JSON object%s, nothing written", TOOL, price_file,
                      error.empty() ? String() : ": " + error);
        return false;
    }
    generator_common::Table rows;
    if (!generator_common::open_table(table_file, out_dir, TOOL, rows, {"id", "name", "cost_level", "cost"}))
        return false;
    Logger::info("start generating data");
    Dictionary prices = prices_read.as_dict();
    Dictionary menu;
    // Creating the lists up front gives the callback one to append to, and a panel without
    // destinations still appears in the menu as an empty list.
    for (int n = 1; n <= TravelData::PRICE_LEVELS; ++n)
        menu[TravelData::destination_panel(format("price%d", int64_t(n)))] = Array();
    Dictionary progress;
    bool ok = true;
    // The && ok must stay on the right: the row callback clears ok while write_records runs, and
    // reading ok first would miss that or skip the call.
    ok = generator_common::write_records<TravelData>(
             rows, out_dir, {TOOL, "travel", &TravelData::tid, &TravelData::travel_name},
             [&](const Dictionary& row) {
                 bool bad = false;
                 Ref<TravelData> travel = build_record(row, &bad);
                 if (bad) ok = false;
                 return travel;
             },
             [&](const Ref<TravelData>& travel) {
                 const String path = travel->get_path();
                 menu.get(TravelData::destination_panel(travel->cost_level)).as_array().push_back(path);
                 // Starting from the level's existing entry keeps its other keys. Rows of one
                 // level overwrite each other's base: costs 100 and then 120 leave 120.
                 Dictionary level = prices.get(travel->cost_level, Dictionary()).as_dict();
                 level["base"] = travel->cost;
                 prices[travel->cost_level] = level;
                 progress[path] = Dictionary{{"photo", travel->photo}, {"recipe", travel->recipe}};
                 if (written) ++*written;
             }) &&
         ok;
    // With the call on the left of &&, each of these files is still attempted after an earlier
    // failure.
    ok = generator_common::write_json(progress, out_dir + "/travel_progress.json") && ok;
    ok = generator_common::write_json(menu, out_dir + "/travel_menu.json") && ok;
    ok = generator_common::write_json(prices, price_file) && ok;
    Logger::info("generation finished");
    return ok;
}

int run_gen_travels(const SubcommandArgs& args) {
    if (args.size() != 3) {
        Logger::error("usage: contenttool %s TABLE PRICE_FILE OUTDIR", TOOL);
        return 2;
    }
    int written = 0;
    const bool ok = TravelGenerator().generate(args[0], args[1], args[2], &written);
    Logger::info("[%s] %d travel records written to %s", TOOL, written, args[2]);
    return ok ? 0 : 1;
}
