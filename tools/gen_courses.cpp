#include "tools/gen_courses.h"

#include <cctype>

#include "engine/core/file_access.h"
#include "engine/core/json.h"
#include "engine/core/print.h"
#include "engine/scene/resource_loader.h"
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

Ref<CourseData> CourseGenerator::build_record(const Dictionary& row) const {
    if (cell(row, "name").empty()) return Ref<CourseData>();
    Ref<CourseData> c = Ref<CourseData>::make();
    c->course_name = cell(row, "name");
    c->cid = cell(row, "id");
    if (row.has("type")) c->type = cell(row, "type");
    if (row.has("description")) c->description = cell(row, "description");
    if (!cell(row, "icon").empty()) c->icon = course_icon_path + cell(row, "icon");
    if (row.has("prerequisite")) {
        String condition =
            ExpressionUtils::replace_id_tokens(cell(row, "prerequisite"), "courseid", generate_resource_path);
        c->prerequisite = ExpressionUtils::replace_id_tokens(condition, "jobid", job_resource_path);
    }
    if (row.has("self_talk_list"))
        c->self_talk_list =
            ExpressionUtils::convert_id_list(cell(row, "self_talk_list"), dialog_resource_path, "dialog");
    if (row.has("question_list"))
        c->question_list = ExpressionUtils::convert_id_list(cell(row, "question_list"), dialog_resource_path, "dialog");
    if (!cell(row, "bind_event").empty())
        c->bind_event = ExpressionUtils::record_path(event_resource_path, "event", cell(row, "bind_event"));
    if (!cell(row, "complete_achi").empty()) c->complete_achi = cell(row, "complete_achi");
    if (!cell(row, "complete_reward").empty()) c->complete_reward = cell(row, "complete_reward");
    c->set_path(ExpressionUtils::record_path(generate_resource_path, "course", c->cid));
    return c;
}

CourseGenerator::Output CourseGenerator::build(const Array& rows) const {
    Output out;
    for (const Variant& r : rows) {
        Ref<CourseData> c = build_record(r.as_dict());
        if (c.is_null()) continue;
        out.records.push_back(c);
        out.progress[c->get_path()] = 0;
        out.question_pool[c->get_path()] = c->question_list.duplicate();
    }
    return out;
}

bool CourseGenerator::generate(const String& table_file, const String& out_dir, int* written) const {
    if (written) *written = 0;
    print_line("start generating data");
    String text, error;
    if (!FileAccess::read_text(table_file, text, &error)) {
        Logger::error("No CSV found: %s", table_file);
        return false;
    }
    Output out = build(FileUtils::parse_csv(text));
    if (!FileAccess::make_dirs(out_dir)) {
        Logger::error("[gen-courses] cannot create %s", out_dir);
        return false;
    }
    bool ok = true;
    auto write = [&](const String& file, const String& json) {
        if (FileAccess::replace_atomically(file, json, &error)) return true;
        Logger::error("[gen-courses] cannot write %s: %s", file, error);
        ok = false;
        return false;
    };
    for (const Ref<CourseData>& c : out.records) {
        if (!usable_id(c->cid)) {
            Logger::error("[gen-courses] row \"%s\": unusable id \"%s\", skipped", c->course_name, c->cid);
            out.progress.erase(c->get_path());
            out.question_pool.erase(c->get_path());
            ok = false;
            continue;
        }
        Dictionary record = ResourceLoader::record_to_dict(*c);
        if (write(out_dir + "/course" + c->cid + ".json", JSON::stringify(record, "\t") + "\n") && written) ++*written;
    }
    write(out_dir + "/" + PROGRESS_FILE, JSON::stringify(out.progress, "\t") + "\n");
    write(out_dir + "/" + QUESTION_POOL_FILE, JSON::stringify(out.question_pool, "\t") + "\n");
    print_line("generation finished");
    return ok;
}

int run_gen_courses(const SubcommandArgs& args) {
    if (args.size() != 2) {
        Logger::error("usage: contenttool gen-courses TABLE OUTDIR");
        return 2;
    }
    CourseGenerator gen;
    int written = 0;
    bool ok = gen.generate(args[0], args[1], &written);
    Logger::info("[gen-courses] %d course records written to %s", written, args[1]);
    return ok ? 0 : 1;
}
