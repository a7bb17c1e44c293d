/*
 * Builds course records from table rows, together with a progress ledger and a question pool that
 * are both keyed by the record's path. build_record does the conversion for both routes: build
 * keeps the results in memory, while generate hands them to write_records and fills the two
 * dictionaries from its callback. run_gen_courses reaches generate through run_table_tool.
 */
#include "tools/gen_courses.h"

#include "engine/core/print.h"
#include "game/simulation/services/logger.h"
#include "game/simulation/utils/expression_utils.h"
#include "tools/generator_common.h"
#include "tools/subcommands.h"

using generator_common::cell;
using generator_common::read_cell;

// Two kinds of optional cell are told apart. Fields guarded by row.has take the cell even when it
// is empty, while icon, bind_event, complete_achi and complete_reward keep the record's default
// unless the cell has text. For icon and bind_event this also avoids a path made of a prefix with
// no name behind it.
Ref<CourseData> CourseGenerator::build_record(const Dictionary& row) const {
    if (cell(row, "name").empty()) return Ref<CourseData>();
    Ref<CourseData> c = Ref<CourseData>::make();
    c->course_name = cell(row, "name");
    c->cid = cell(row, "id");
    if (row.has("type")) c->type = cell(row, "type");
    if (row.has("description")) c->description = cell(row, "description");
    if (!cell(row, "icon").empty()) c->icon = course_icon_path + cell(row, "icon");
    if (row.has("prerequisite")) {
        // The second pass works on the result of the first, so one condition may mix course and
        // job tokens.
        String condition =
            ExpressionUtils::replace_id_tokens(cell(row, "prerequisite"), "courseid", generate_resource_path);
        c->prerequisite = ExpressionUtils::replace_id_tokens(condition, "jobid", job_resource_path);
    }
    if (row.has("self_talk_list"))
        c->self_talk_list = read_cell(row, "self_talk_list", ExpressionUtils::convert_id_list, dialog_resource_path, "dialog");
    if (row.has("question_list"))
        c->question_list = read_cell(row, "question_list", ExpressionUtils::convert_id_list, dialog_resource_path, "dialog");
    if (!cell(row, "bind_event").empty())
        c->bind_event = ExpressionUtils::record_path(event_resource_path, "event", cell(row, "bind_event"));
    if (!cell(row, "complete_achi").empty()) c->complete_achi = cell(row, "complete_achi");
    if (!cell(row, "complete_reward").empty()) c->complete_reward = cell(row, "complete_reward");
    // Must be set before the record is handed out, since build and generate use get_path() as the
    // dictionary key.
    c->set_path(ExpressionUtils::record_path(generate_resource_path, "course", c->cid));
    return c;
}

// Rows without a record are left out. Two rows with the same id give two entries in records but
// one key in each dictionary, where the later row wins.
CourseGenerator::Output CourseGenerator::build(const Array& rows) const {
    Output out;
    for (const Variant& r : rows) {
        Ref<CourseData> c = build_record(r.as_dict());
        if (c.is_null()) continue;
        out.records.push_back(c);
        out.progress[c->get_path()] = 0;
        // The pool gets an array of its own, so changing it does not change the question_list of
        // the record.
        out.question_pool[c->get_path()] = c->question_list.duplicate();
    }
    return out;
}

bool CourseGenerator::generate(const String& table_file, const String& out_dir, int* written) const {
    if (written) *written = 0;
    print_line("start generating data");
    generator_common::Table rows;
    if (!generator_common::open_table(table_file, out_dir, "gen-courses", rows, {"id", "name"})) return false;
    Dictionary progress, question_pool;
    bool ok = generator_common::write_records<CourseData>(
        rows, out_dir, {"gen-courses", "course", &CourseData::cid, &CourseData::course_name},
        [this](const Dictionary& row) { return build_record(row); },
        [&](const Ref<CourseData>& c) {
            progress[c->get_path()] = 0;
            question_pool[c->get_path()] = c->question_list.duplicate();
            if (written) ++*written;
        });
    // write_json stands left of && so that it runs even when ok is already false. With the
    // operands swapped, one failed record would leave both index files unwritten.
    ok = generator_common::write_json(progress, out_dir + "/" + PROGRESS_FILE) && ok;
    ok = generator_common::write_json(question_pool, out_dir + "/" + QUESTION_POOL_FILE) && ok;
    print_line("generation finished");
    return ok;
}

int run_gen_courses(const SubcommandArgs& args) {
    return generator_common::run_table_tool(args, "gen-courses", "course",
                                            [](const String& table, const String& out_dir, int* written) {
                                                return CourseGenerator().generate(table, out_dir, written);
                                            });
}
