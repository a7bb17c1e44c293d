#include "tools/gen_time_events.h"

#include <cstdlib>

#include "engine/core/file_access.h"
#include "engine/core/json.h"
#include "engine/core/print.h"
#include "engine/scene/resource_loader.h"
#include "game/simulation/services/logger.h"
#include "game/simulation/utils/expression_utils.h"
#include "game/simulation/utils/file_utils.h"
#include "tools/gen_record_files.h"
#include "tools/subcommands.h"

Ref<TimeEventData> TimeEventGenerator::build_record(const Dictionary& row) const {
    const String name = gen_records::cell(row, "event_name");
    if (name.empty()) return Ref<TimeEventData>();
    Ref<TimeEventData> e = Ref<TimeEventData>::make();
    e->event_name = name;
    e->tid = gen_records::cell(row, "id");
    if (row.has("event_time")) e->event_time = gen_records::to_real(gen_records::cell(row, "event_time"));
    if (row.has("event_message")) e->event_message = gen_records::cell(row, "event_message");
    if (row.has("event_result"))
        e->event_result = ExpressionUtils::convert_s_to_dict4(gen_records::cell(row, "event_result"));
    e->set_path(generate_resource_path + file_prefix + e->tid);
    return e;
}

bool TimeEventGenerator::generate(const String& table_file, const String& out_dir) const {
    String text, error;
    if (!FileAccess::read_text(table_file, text, &error)) {
        Logger::error("[gen-time-events] cannot read the table %s: %s", table_file, error);
        return false;
    }
    print_line("start generating data");
    if (!FileAccess::make_dirs(out_dir)) {
        Logger::error("[gen-time-events] cannot create %s", out_dir);
        return false;
    }
    bool ok = true;
    Array queue;
    for (const Variant& r : FileUtils::parse_csv(text)) {
        Ref<TimeEventData> e = build_record(r.as_dict());
        if (e.is_null()) continue;
        if (!gen_records::usable_id(e->tid)) {
            Logger::error("[gen-time-events] row \"%s\": unusable id \"%s\", skipped", e->event_name, e->tid);
            ok = false;
            continue;
        }
        if (e->pick_groups().empty())
            Logger::warn("[gen-time-events] row \"%s\" holds no pick group; the game skips it", e->event_name);
        if (!gen_records::write_record(*e, out_dir + "/" + file_prefix + e->tid + ".json")) {
            ok = false;
            continue;
        }
        queue.push_back(e->get_path());
    }
    if (!ignore_progress) {
        const String index = out_dir + "/" + INDEX_FILE;
        if (!FileAccess::replace_atomically(
                index, JSON::stringify(Dictionary{{"time_event_queue", queue}}, "\t") + "\n", &error)) {
            Logger::error("[gen-time-events] cannot write %s: %s", index, error);
            return false;
        }
    }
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
