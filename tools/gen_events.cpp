/*
 * Builds one event record per table row and writes it as a file. run_gen_events passes the
 * command's arguments to run_table_tool, whose callback runs generate on a generator with the
 * default resource folders. generate opens the table, then write_records calls back into
 * build_record, which works on a single row and keeps no state between rows.
 */
#include "tools/gen_events.h"

#include "game/simulation/services/logger.h"
#include "game/simulation/utils/expression_utils.h"
#include "tools/generator_common.h"
#include "tools/subcommands.h"

using generator_common::cell;
using generator_common::read_cell;

Ref<EventData> EventGenerator::build_record(const Dictionary& row) const {
    if (cell(row, "event_name").empty()) return Ref<EventData>();
    Ref<EventData> e = Ref<EventData>::make();
    e->event_name = cell(row, "event_name");
    e->eid = cell(row, "id");
    // A column missing from the row leaves the field at EventData's default, while a column that
    // is present with an empty cell overwrites it with empty text. The has checks below draw the
    // same line.
    auto text = [&row](const char* column, String& field) {
        if (row.has(column)) field = cell(row, column);
    };
    text("type", e->type);
    text("event_time", e->event_time);
    text("prerequisite", e->prerequisite);
    text("end_state", e->end_state);
    if (row.has("chance")) e->chance = read_cell(row, "chance", ExpressionUtils::convert_s_to_conditioned_chance);
    if (row.has("reward")) e->reward = read_cell(row, "reward", ExpressionUtils::convert_s_to_dict, 1, 1);
    if (row.has("tags")) e->tags = read_cell(row, "tags", ExpressionUtils::convert_s_to_dict, 1, 1);
    if (row.has("es_context")) e->end_state_context = read_cell(row, "es_context", ExpressionUtils::convert_s_to_dict2);
    if (row.has("child_events"))
        e->child_events = read_cell(row, "child_events", ExpressionUtils::convert_id_list, generate_resource_path, "event");
    if (row.has("dialog_list"))
        e->dialog_list = read_cell(row, "dialog_list", ExpressionUtils::convert_id_list, dialog_resource_path, "dialog");
    // An empty cell is skipped, so the field does not end up holding the bare folder path.
    if (!cell(row, "event_sound").empty()) e->event_sound = sound_resource_path + cell(row, "event_sound");
    // The path carries no extension: id 12 gives "resource/event/event12" with the default folder.
    e->set_path(generate_resource_path + "event" + e->eid);
    return e;
}

bool EventGenerator::generate(const String& table_file, const String& out_dir, int* written) const {
    // Reset before the table is opened, so a caller sees 0 when opening fails.
    if (written) *written = 0;
    generator_common::Table rows;
    if (!generator_common::open_table(table_file, out_dir, "gen-events", rows, {"id", "event_name"})) return false;
    return generator_common::write_records<EventData>(
        rows, out_dir, {"gen-events", "event", &EventData::eid, &EventData::event_name},
        [this](const Dictionary& row) { return build_record(row); },
        [written](const Ref<EventData>&) {
            if (written) ++*written;
        });
}

int run_gen_events(const SubcommandArgs& args) {
    return generator_common::run_table_tool(args, "gen-events", "event",
                                            [](const String& table, const String& out_dir, int* written) {
                                                return EventGenerator().generate(table, out_dir, written);
                                            });
}
