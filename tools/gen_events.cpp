#include "tools/gen_events.h"

#include "engine/core/csv.h"
#include "engine/core/file_access.h"
#include "engine/core/json.h"
#include "game/simulation/services/logger.h"
#include "game/simulation/utils/expression_utils.h"
#include "game/simulation/utils/file_utils.h"
#include "tools/subcommands.h"

namespace {

// An id becomes part of a file name: letters, digits, '_' and '-' only.
bool usable_id(const String& id) {
    if (id.empty()) return false;
    for (char c : id)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-')) return false;
    return true;
}

String cell(const Dictionary& row, const char* column) { return row.get(column, "").to_string(); }

}  // namespace

Ref<EventData> EventGenerator::build_record(const Dictionary& row) const {
    if (cell(row, "event_name").empty()) return Ref<EventData>();
    Ref<EventData> e = Ref<EventData>::make();
    e->event_name = cell(row, "event_name");
    e->eid = cell(row, "id");
    auto text = [&row](const char* column, String& field) {
        if (row.has(column)) field = cell(row, column);
    };
    text("type", e->type);
    text("event_time", e->event_time);
    text("prerequisite", e->prerequisite);
    text("end_state", e->end_state);
    if (row.has("chance")) e->chance = ExpressionUtils::convert_s_to_conditioned_chance(cell(row, "chance"));
    if (row.has("reward")) e->reward = ExpressionUtils::convert_s_to_dict(cell(row, "reward"));
    if (row.has("tags")) e->tags = ExpressionUtils::convert_s_to_dict(cell(row, "tags"));
    if (row.has("es_context")) e->end_state_context = ExpressionUtils::convert_s_to_dict2(cell(row, "es_context"));
    if (row.has("child_events"))
        e->child_events = ExpressionUtils::convert_id_list(cell(row, "child_events"), generate_resource_path, "event");
    if (row.has("dialog_list"))
        e->dialog_list = ExpressionUtils::convert_id_list(cell(row, "dialog_list"), dialog_resource_path, "dialog");
    if (!cell(row, "event_sound").empty()) e->event_sound = sound_resource_path + cell(row, "event_sound");
    e->set_path(generate_resource_path + "event" + e->eid);
    return e;
}

bool EventGenerator::generate(const String& table_file, const String& out_dir, int* written) const {
    if (written) *written = 0;
    String text, error;
    if (!FileAccess::read_text(table_file, text, &error)) {
        Logger::error("No CSV found: %s", table_file);
        return false;
    }
    auto rows = Csv::parse_rows(text);
    bool has_id = false;
    if (!rows.empty())
        for (const String& column : rows.front()) has_id = has_id || column == "id";
    if (!has_id) {
        Logger::error("[gen-events] %s: the table has no \"id\" column", table_file);
        return false;
    }
    if (!FileAccess::make_dirs(out_dir)) {
        Logger::error("[gen-events] cannot create %s", out_dir);
        return false;
    }
    bool ok = true;
    for (const Variant& r : FileUtils::parse_csv(text)) {
        Ref<EventData> e = build_record(r.as_dict());
        if (e.is_null()) continue;
        if (!usable_id(e->eid)) {
            Logger::error("[gen-events] row \"%s\": unusable id \"%s\", skipped", e->event_name, e->eid);
            ok = false;
            continue;
        }
        const String file = out_dir + "/event" + e->eid + ".json";
        Dictionary record = ResourceLoader::record_to_dict(*e);
        String json = JSON::stringify(record, "\t") + "\n";
        if (!FileAccess::replace_atomically(file, json, &error)) {
            Logger::error("[event%s] 保存失败，错误代码: %s", e->eid, error);
            ok = false;
            continue;
        }
        Logger::info("[event%s] 保存成功: %s", e->eid, file);
        if (written) ++*written;
    }
    return ok;
}

int run_gen_events(const SubcommandArgs& args) {
    if (args.size() != 2) {
        Logger::error("usage: contenttool gen-events TABLE OUTDIR");
        return 2;
    }
    EventGenerator gen;
    int written = 0;
    bool ok = gen.generate(args[0], args[1], &written);
    Logger::info("[gen-events] %d event records written to %s", written, args[1]);
    return ok ? 0 : 1;
}
