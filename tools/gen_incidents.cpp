/*
 * Turns incident rows into record files and collects the incidents that no other row names as a
 * child into a weighted pool. generate opens the table, settles the course folder, lets
 * write_records build and write each row through build_record, and only then trims and writes the
 * pool. build_record also checks the course ids inside the progress expressions, which is why the
 * course folder has to be set before the rows are built.
 */
#include "tools/gen_incidents.h"

#include <filesystem>

#include "engine/core/file_access.h"
#include "engine/core/print.h"
#include "engine/core/string_case.h"
#include "game/simulation/utils/expression_utils.h"
#include "tools/generator_common.h"
#include "tools/subcommands.h"

using generator_common::cell;
using generator_common::read_cell;

namespace {

constexpr const char* TOOL = "gen-incidents";
constexpr const char* COURSE_TOKEN = "courseid";

bool word_char(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

// The ids after each courseid token of an expression.
std::vector<String> course_ids(const String& expression) {
    // An id is the run of letters, digits and underscores right after the token: "courseid12 +
    // courseidA_1" gives "12" and "A_1". A token with no such character behind it adds nothing,
    // and an id used twice is listed twice.
    std::vector<String> ids;
    const String token = COURSE_TOKEN;
    for (size_t at = expression.find(token); at != String::npos; at = expression.find(token, at + 1)) {
        size_t end = at + token.size();
        while (end < expression.size() && word_char(expression[end])) ++end;
        if (end > at + token.size()) ids.push_back(expression.substr(at + token.size(), end - at - token.size()));
    }
    return ids;
}

}  // namespace

Ref<IncidentData> IncidentGenerator::build_record(const Dictionary& row) const {
    if (cell(row, "name").empty()) return Ref<IncidentData>();
    Ref<IncidentData> d = Ref<IncidentData>::make();
    d->iid = cell(row, "id");
    d->incident_name = cell(row, "name");
    d->type = cell(row, "type");
    d->description = cell(row, "description");
    if (!cell(row, "icon").empty()) d->icon = icon_path + cell(row, "icon");
    d->chance = read_cell(row, "chance", ExpressionUtils::convert_s_to_conditioned_chance);
    // Children get the same folder and prefix as the record's own path below. generate removes
    // children from the pool by that path, so the two spellings have to stay alike.
    d->child_incident =
        read_cell(row, "child_incident", ExpressionUtils::convert_id_list, generate_resource_path, FILE_PREFIX);
    for (const Variant& child : d->child_incident) print_line(child.to_string());
    d->display_text = cell(row, "display_text");
    if (!cell(row, "display_pic").empty()) d->display_pic = display_pic_path + cell(row, "display_pic");
    d->success_result = read_cell(row, "success_result", ExpressionUtils::convert_s_to_dict, 1, 1);
    d->fail_result = read_cell(row, "fail_result", ExpressionUtils::convert_s_to_dict, 1, 1);
    d->participate_result = read_cell(row, "participate_result", ExpressionUtils::convert_s_to_dict, 1, 1);
    d->not_participate_result = read_cell(row, "not_participate_result", ExpressionUtils::convert_s_to_dict, 1, 1);
    d->success_text = cell(row, "success_text");
    d->fail_text = cell(row, "fail_text");
    d->participate_text = cell(row, "participate_text");
    d->not_participate_text = cell(row, "not_participate_text");
    const Dictionary effects = read_cell(row, "course_progress_effect", ExpressionUtils::convert_s_to_dict3);
    for (const auto& [expression, bonus] : effects) {
        const String text = expression.to_string();
        // The check only warns. The effect is stored either way, and with an empty course_dir, as
        // when build_record is called on a fresh generator without generate, no file is looked up.
        if (!course_dir.empty())
            for (const String& id : course_ids(text))
                if (!FileAccess::exists(course_dir + "/course" + id + ".json"))
                    generator_common::warn_cell("course_progress_effect",
                                                String(COURSE_TOKEN) + id + " names no course");
        // The key is the expression with its course tokens rewritten against course_resource_path,
        // so the check above has to read the text before this replacement.
        d->course_progress_effect[ExpressionUtils::replace_id_tokens(text, COURSE_TOKEN, course_resource_path)] = bonus;
    }
    d->base_success_chance = generator_common::real_cell(row, "base_success_chance");
    // Case does not matter, so "TRUE" and "True" count as well; other text, including an empty
    // cell, gives false.
    d->can_select_item = ascii_lower(cell(row, "can_select_item")) == "true";
    d->set_path(ExpressionUtils::record_path(generate_resource_path, FILE_PREFIX, d->iid));
    return d;
}

bool IncidentGenerator::generate(const String& table_file, const String& out_dir, int* written) {
    if (written) *written = 0;
    print_line("start generating data");
    generator_common::Table rows;
    if (!generator_common::open_table(table_file, out_dir, TOOL, rows, {"id", "name"})) return false;
    // An out_dir of "data/incident" gives "data/course". The folder is kept in the member, so a
    // second generate on the same object goes on using the first one, and a folder set by the
    // caller is left alone.
    if (course_dir.empty()) course_dir = (std::filesystem::path(out_dir).parent_path() / "course").string();
    Dictionary pool;
    Array children;
    const bool ok = generator_common::write_records<IncidentData>(
        rows, out_dir, {TOOL, FILE_PREFIX, &IncidentData::iid, &IncidentData::incident_name},
        [this](const Dictionary& row) { return build_record(row); },
        [&](const Ref<IncidentData>& d) {
            pool[d->get_path()] = 1;
            for (const Variant& child : d->child_incident) children.push_back(child);
            if (written) ++*written;
        });
    // Children are removed after all rows are through because a child's row may come later than
    // its parent's. If row 1 names incident 2 as a child and row 2 then adds incident 2 to the
    // pool, erasing it during row 1 would have no lasting effect.
    for (const Variant& child : children) pool.erase(child);
    // The pool is written even when ok is false, so a failed record does not hold it back; the
    // failure still reaches the caller through the return value.
    if (!generator_common::write_json(pool, out_dir + "/" + POOL_FILE)) return false;
    print_line("generation finished");
    return ok;
}

int run_gen_incidents(const SubcommandArgs& args) {
    return generator_common::run_table_tool(args, TOOL, "incident",
                                            [](const String& table, const String& out_dir, int* written) {
                                                return IncidentGenerator().generate(table, out_dir, written);
                                            });
}
