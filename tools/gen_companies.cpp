/*
 * Builds company records from table rows and files their paths in a pool index. run_gen_companies
 * goes through run_table_tool, whose callback runs generate on a default CompanyGenerator. There
 * write_records gets build_record to make the records, and a second callback collects the path of
 * each record it is given into three groupings. These become one JSON object, written after the
 * records. Scene cells are checked before they are joined to a folder, and an unusable one drops
 * its row.
 */
#include "tools/gen_companies.h"

#include "engine/core/print.h"
#include "game/simulation/services/logger.h"
#include "tools/generator_common.h"
#include "tools/subcommands.h"

using generator_common::cell;

namespace {

constexpr const char* TOOL = "gen-companies";

// A scene cell names a scene inside the scene folder: relative and never climbing out of it.
bool usable_scene_cell(const String& text) {
    // A backslash refuses the cell outright, so '/' is the one separator the loop has to split at.
    if (text.empty() || text.front() == '/' || text.find('\\') != String::npos) return false;
    size_t start = 0;
    // The <= lets the loop see the empty part after a trailing slash. "a/b/" has size 4 and start
    // reaches 4, so the empty part refuses it; for "a/b" start goes 0, 2, 4 and passes size 3.
    while (start <= text.size()) {
        const size_t end = std::min(text.find('/', start), text.size());
        const String part = text.substr(start, end - start);
        if (part.empty() || part == "." || part == "..") return false;
        start = end + 1;
    }
    return true;
}

// The cell made a scene path under folder; false (with a warning) for a cell that is not usable.
bool scene_cell(const Dictionary& row, const char* column, const String& folder, String& out) {
    const String text = cell(row, column);
    // An empty cell is a success that leaves out untouched, so the record keeps its default path.
    if (text.empty()) return true;
    if (!usable_scene_cell(text)) {
        generator_common::warn_cell(column, "\"" + text + "\" is not a relative scene path, row skipped");
        return false;
    }
    out = folder + text;
    return true;
}

// Creates the list on first use, because push_back needs an array under key. A company with an
// empty type or key cell is filed under the empty key.
void append_to(Dictionary& lists, const String& key, const String& path) {
    if (!lists.has(key)) lists[key] = Array();
    lists[key].as_array().push_back(path);
}

}  // namespace

Ref<CompanyData> CompanyGenerator::build_record(const Dictionary& row) const {
    if (cell(row, "name").empty()) return Ref<CompanyData>();
    Ref<CompanyData> c = Ref<CompanyData>::make();
    c->cid = cell(row, "id");
    c->company_name = cell(row, "name");
    c->type = cell(row, "type");
    c->require_key_type = cell(row, "require_key_type");
    c->description = cell(row, "description");
    // The cell is read as a real number and the cast drops the fraction, so 99.9 becomes 99.
    c->cost = int64_t(generator_common::real_cell(row, "cost"));
    c->material_tag = cell(row, "material_tag");
    c->max_material_value = generator_common::real_cell(row, "max_material_value");
    // The || stops at the first unusable cell, so when both are bad only scene_path is warned
    // about.
    if (!scene_cell(row, "scene_path", company_scene_path, c->scene_path) ||
        !scene_cell(row, "emp_scene_path", emp_scene_path, c->emp_scene_path))
        return Ref<CompanyData>();
    c->set_path(generate_resource_path + data_prefix + c->cid);
    return c;
}

bool CompanyGenerator::generate(const String& table_file, const String& out_dir, int* written) const {
    if (written) *written = 0;
    print_line("start generating data");
    generator_common::Table rows;
    if (!generator_common::open_table(table_file, out_dir, TOOL, rows, {"id", "name", "type", "require_key_type"}))
        return false;
    Array total;
    Dictionary by_type, by_key;
    const bool ok = generator_common::write_records<CompanyData>(
        rows, out_dir, {TOOL, data_prefix, &CompanyData::cid, &CompanyData::company_name},
        [this](const Dictionary& row) { return build_record(row); },
        [&](const Ref<CompanyData>& c) {
            total.push_back(c->get_path());
            append_to(by_type, c->type, c->get_path());
            append_to(by_key, c->require_key_type, c->get_path());
            if (written) ++*written;
        });
    // Built even when ok is false, so the pool still lists the companies that were collected; ok
    // is returned at the end.
    const Dictionary pool{{"total", total}, {"by_type", by_type}, {"by_key", by_key}};
    if (!generator_common::write_json(pool, out_dir + "/" + CompanyData::POOL_FILE)) return false;
    print_line("generation finished");
    return ok;
}

int run_gen_companies(const SubcommandArgs& args) {
    return generator_common::run_table_tool(args, TOOL, "company",
                                            [](const String& table, const String& out_dir, int* written) {
                                                return CompanyGenerator().generate(table, out_dir, written);
                                            });
}
