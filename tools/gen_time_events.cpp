/*
 * Turns timed-event rows into records and saves them with an index of their paths. generate opens
 * the table, then hands write_records two callbacks: one builds a row's record through
 * build_record, the other appends the path of the record it receives to the queue. The command
 * function checks the arguments and returns 2 for wrong usage, 1 for a failed run and 0 for
 * success.
 */
#include "tools/gen_time_events.h"

#include "engine/core/print.h"
#include "game/simulation/services/logger.h"
#include "game/simulation/utils/expression_utils.h"
#include "tools/generator_common.h"
#include "tools/subcommands.h"

Ref<TimeEventData> TimeEventGenerator::build_record(const Dictionary& row) const {
    const String name = generator_common::cell(row, "event_name");
    if (name.empty()) return Ref<TimeEventData>();
    Ref<TimeEventData> e = Ref<TimeEventData>::make();
    e->event_name = name;
    e->tid = generator_common::cell(row, "id");
    // A column the row lacks keeps the record's own default, while a present but empty event_time
    // cell sets 0.
    if (row.has("event_time")) e->event_time = generator_common::real_cell(row, "event_time");
    if (row.has("event_message")) e->event_message = generator_common::cell(row, "event_message");
    if (row.has("event_result"))
        e->event_result = generator_common::read_cell(row, "event_result", ExpressionUtils::convert_s_to_dict4, 1, 1);
    e->set_path(generate_resource_path + file_prefix + e->tid);
    return e;
}

bool TimeEventGenerator::generate(const String& table_file, const String& out_dir) const {
    print_line("start generating data");
    generator_common::Table rows;
    if (!generator_common::open_table(table_file, out_dir, "gen-time-events", rows, {"id", "event_name"}))
        return false;
    Array queue;
    const bool ok = generator_common::write_records<TimeEventData>(
        rows, out_dir, {"gen-time-events", file_prefix, &TimeEventData::tid, &TimeEventData::event_name},
        [this](const Dictionary& row) {
            Ref<TimeEventData> e = build_record(row);
            // A warning only: the record is returned all the same and the run does not count as
            // failed.
            if (e.is_valid() && e->pick_groups().empty())
                generator_common::warn_cell("event_result", "row \"" + e->event_name + "\" holds no pick group; the game skips it");
            return e;
        },
        [&queue](const Ref<TimeEventData>& e) { queue.push_back(e->get_path()); });
    // With ignore_progress set, the short circuit skips the write. Otherwise the index is written
    // even when ok is already false.
    if (!ignore_progress &&
        !generator_common::write_json(Dictionary{{"time_event_queue", queue}}, out_dir + "/" + INDEX_FILE))
        return false;
    print_line("generation finished");
    return ok;
}

int run_gen_time_events(const SubcommandArgs& args) {
    if (args.size() < 2 || args.size() > 3 || (args.size() == 3 && args[2] != "--ignore-progress")) {
        Logger::error("usage: contenttool gen-time-events TABLE OUTDIR [--ignore-progress]");
        return 2;
    }
    TimeEventGenerator gen;
    gen.ignore_progress = args.size() == 3;
    return gen.generate(args[0], args[1]) ? 0 : 1;
}
