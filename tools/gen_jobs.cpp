/*
 * Turns the rows of a job table into job records plus a progress index. The command hands
 * run_table_tool a callback that makes a JobGenerator with its default paths and calls generate.
 * That opens the table, then gives write_records two callbacks: build_record for making a job from
 * a row, and one that adds the job to the index and raises the caller's count. The index is
 * therefore saved only after the rows are done. build_record itself writes no file and depends
 * only on the row and the generator's path fields.
 */
#include "tools/gen_jobs.h"

#include "game/simulation/services/logger.h"
#include "game/simulation/utils/expression_utils.h"
#include "tools/generator_common.h"
#include "tools/subcommands.h"

using generator_common::cell;
using generator_common::read_cell;

namespace {

// A numeric cell; an empty one counts 0.
double real_cell(const Dictionary& row, const char* column) {
    String text = cell(row, column);
    return text.empty() ? 0.0 : Variant(text).to_float();
}

// The whole-number counterpart of real_cell. An empty cell gives 0 here too, so a column that is
// present but blank stores 0 over whatever the new record held.
int64_t whole_cell(const Dictionary& row, const char* column) {
    String text = cell(row, column);
    return text.empty() ? 0 : Variant(text).to_int();
}

}  // namespace

// Two kinds of test guard the optional cells. has(column) accepts a column that is present but
// blank, so the blank is converted and stored; the later tests on the cell's text leave the
// record's own value alone when there is nothing in it. Swapping one for the other changes what a
// blank cell means.
Ref<JobData> JobGenerator::build_record(const Dictionary& row) const {
    if (cell(row, "name").empty()) return Ref<JobData>();
    Ref<JobData> job = Ref<JobData>::make();
    job->job_name = cell(row, "name");
    job->jid = cell(row, "id");
    auto has = [&row](const char* column) { return row.has(column); };
    if (has("type")) job->type = cell(row, "type");
    if (has("description")) job->description["requirement"] = cell(row, "description");
    if (has("skill_description")) job->description["skill"] = cell(row, "skill_description");
    if (has("icon")) job->icon = job_icon_path + cell(row, "icon");
    if (has("appear_chance")) job->appear_chance = real_cell(row, "appear_chance");
    if (has("emotion_rate")) job->emotion_rate = real_cell(row, "emotion_rate");
    if (has("sleep_rate")) job->sleep_rate = real_cell(row, "sleep_rate");
    if (has("efficient_gold_reward")) job->efficient_gold_reward = whole_cell(row, "efficient_gold_reward");
    if (has("inspired_gold_reward")) job->inspired_gold_reward = whole_cell(row, "inspired_gold_reward");
    // The rating serves as key and as column prefix: "normal" reads "normal_working_time" and
    // stores it under working_time["normal"].
    for (const char* rating : {"effective", "normal", "inefficient"}) {
        String column = String(rating) + "_working_time";
        if (has(column.c_str())) job->working_time[rating] = real_cell(row, column.c_str());
    }
    for (const char* level : {"level1", "level2", "level3"}) {
        String column = String(level) + "_gold_reward";
        if (has(column.c_str())) job->level_salary[level] = whole_cell(row, column.c_str());
    }
    // There is no level1 here, so this loop adds at most the keys "level2" and "level3".
    for (const char* level : {"level2", "level3"}) {
        String column = String(level) + "_req_exp";
        if (has(column.c_str())) job->levelup_req[level] = whole_cell(row, column.c_str());
    }
    // The result of the first replacement is the input of the second, so a condition that mentions
    // both courses and jobs has both kinds of id token turned into paths.
    if (has("prerequisite")) {
        String condition =
            ExpressionUtils::replace_id_tokens(cell(row, "prerequisite"), "courseid", course_resource_path);
        job->prerequisite = ExpressionUtils::replace_id_tokens(condition, "jobid", generate_resource_path);
    }
    if (has("reward")) job->reward = read_cell(row, "reward", ExpressionUtils::convert_s_to_dict, 1, 1);
    if (has("reward2")) job->reward2 = read_cell(row, "reward2", ExpressionUtils::convert_s_to_dict, 1, 1);
    // The kinds differ from the working-time loop above: "inspired" has a talk list but no
    // working-time column.
    for (const char* kind : {"effective", "normal", "inefficient", "inspired"}) {
        String column = String(kind) + "_talk_list";
        if (has(column.c_str()))
            job->self_talk_list[kind] =
                read_cell(row, column.c_str(), ExpressionUtils::convert_id_list, dialog_resource_path, "dialog");
    }
    if (!cell(row, "bind_event").empty())
        job->bind_event = ExpressionUtils::record_path(event_resource_path, "event", cell(row, "bind_event"));
    if (!cell(row, "min_consecutive").empty()) job->min_consecutive = whole_cell(row, "min_consecutive");
    if (!cell(row, "player_skin").empty()) job->player_skin = cell(row, "player_skin");
    if (!cell(row, "player_animation").empty()) job->player_animation = cell(row, "player_animation");
    // The folder is put in front of the cell, so "cafe" becomes "scene/job/background_scene/cafe".
    // Testing the text first keeps a bare folder path out of the record.
    if (!cell(row, "job_background").empty()) job->job_background = job_scene_path + cell(row, "job_background");
    if (has("job_context")) job->job_context = read_cell(row, "job_context", ExpressionUtils::convert_s_to_dict2);
    // Must be set before the job is returned, because generate uses get_path() as the key of the
    // index.
    job->set_path(ExpressionUtils::record_path(generate_resource_path, "job", job->jid));
    return job;
}

bool JobGenerator::generate(const String& table_file, const String& out_dir, int* written) const {
    // Zeroed before anything can fail, so the caller reads 0 when the table does not open.
    if (written) *written = 0;
    Logger::info("start generating data");
    generator_common::Table rows;
    if (!generator_common::open_table(table_file, out_dir, "gen-jobs", rows, {"id", "name"})) return false;
    Dictionary index;
    bool ok = generator_common::write_records<JobData>(
        rows, out_dir, {"gen-jobs", "job", &JobData::jid, &JobData::job_name},
        [this](const Dictionary& row) { return build_record(row); },
        [&](const Ref<JobData>& job) {
            index[job->get_path()] = 0;
            if (written) ++*written;
        });
    // write_json stands left of && so that the index is written even after a record has failed;
    // the other order would skip it.
    ok = generator_common::write_json(index, out_dir + "/job_progress.json") && ok;
    Logger::info("generation finished");
    return ok;
}

int run_gen_jobs(const SubcommandArgs& args) {
    return generator_common::run_table_tool(args, "gen-jobs", "job",
                                            [](const String& table, const String& out_dir, int* written) {
                                                return JobGenerator().generate(table, out_dir, written);
                                            });
}
