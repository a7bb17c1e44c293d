/*
 * Builds employee templates from table rows and files them in two weighted pools, one for rows
 * with an NPC id and one for rows with a name pool. For each row generate calls build_record,
 * checks the id, writes the record and only then adds pool entries. build_record uses read_range
 * for the numeric columns and split_list for the comma lists, and checks skins against the shared
 * figure. A bad row makes the run return false, but the remaining rows and the pool file are still
 * handled.
 */
#include "tools/gen_employees.h"

#include <regex>

#include "engine/core/print.h"
#include "engine/runtime/figure_skeleton.h"
#include "game/simulation/services/logger.h"
#include "game/simulation/utils/expression_utils.h"
#include "tools/generator_common.h"
#include "tools/subcommands.h"

using generator_common::cell;
using generator_common::trimmed;
using generator_common::warn_cell;

namespace {

constexpr const char* TOOL = "gen-employees";
// Each name is both a table column and the property name given to d->set, so the two must stay the
// same.
constexpr const char* RANGE_COLUMNS[] = {"leadership", "management_power", "work_power",
                                         "potential",  "attitude",         "salary_req"};
// Used as column and property names too; the entries of these cells are looked up as skins of the
// figure.
constexpr const char* SKIN_POOLS[] = {"eye_pool", "hair_pool", "torso_pool", "legs_pool", "foot_pool"};

// The cell split at "," with each entry trimmed; an empty entry is left out with a warning.
Array split_list(const Dictionary& row, const char* column) {
    // "Ann, ,Bob" gives "Ann" and "Bob" with one warning. An empty cell would count as one empty
    // entry and warn as well, so the callers test for that first.
    Array out;
    const String text = cell(row, column);
    size_t start = 0;
    while (start <= text.size()) {
        const size_t end = std::min(text.find(',', start), text.size());
        const String entry = trimmed(text.substr(start, end - start));
        if (entry.empty())
            warn_cell(column, "empty entry dropped");
        else
            out.push_back(entry);
        start = end + 1;
    }
    return out;
}

// The whole text must match, so " -2.5 " is a number while "5:9" and "1e3" are not. value is left
// alone on failure. The pattern check also ensures that stod finds digits to convert.
bool is_number(const String& text, double& value) {
    static const std::regex number(R"(\s*-?\d+(\.\d+)?\s*)");
    if (!std::regex_match(text, number)) return false;
    value = std::stod(text);
    return true;
}

}  // namespace

// A blank cell succeeds with an empty dictionary, a plain number gives "fixed", and "10:50@5"
// gives range_min 10, range_max 50 and step 5. False is kept for text that holds neither form.
bool EmployeeGenerator::read_range(const Dictionary& row, const char* column, Dictionary& out) {
    out = Dictionary();
    const String text = cell(row, column);
    if (trimmed(text).empty()) return true;
    double value = 0.0;
    if (is_number(text, value)) {
        out["fixed"] = value;
        return true;
    }
    // At most one space is allowed on either side of ":" and "@". The "@" part is optional as a
    // whole, and its number is group 3.
    static const std::regex range(R"((-?\d+(?:\.\d+)?) ?: ?(-?\d+(?:\.\d+)?)(?: ?@ ?(-?\d+(?:\.\d+)?))?)");
    std::smatch m;
    // A search, not a full match, so a range inside longer text is accepted: "10:20 pts" is read
    // as "10:20", and the comparison further down warns about the difference.
    if (!std::regex_search(text, m, range)) {
        warn_cell(column, "\"" + text + "\" is neither a number nor a range, row skipped");
        return false;
    }
    out["range_min"] = std::stod(m[1].str());
    out["range_max"] = std::stod(m[2].str());
    if (m[3].matched) out["step"] = std::stod(m[3].str());
    if (trimmed(text) != m[0].str()) warn_cell(column, "\"" + text + "\" read as \"" + m[0].str() + "\"");
    return true;
}

// Null has two meanings, which failed separates: a row with neither an NPC nor names is passed
// over quietly, while an unreadable range sets the flag. It is never reset here, so the caller
// must start it at false.
Ref<EmployeeData> EmployeeGenerator::build_record(const Dictionary& row, bool* failed) const {
    const String npc = cell(row, "npc_id");
    const String names = cell(row, "name_pool");
    if (npc.empty() && names.empty()) return Ref<EmployeeData>();
    Ref<EmployeeData> d = Ref<EmployeeData>::make();
    if (!npc.empty()) d->npc_id = npc_resource_path + npc_data_prefix + npc;
    if (!names.empty()) d->name_pool = split_list(row, "name_pool");
    for (const char* column : RANGE_COLUMNS) {
        Dictionary range;
        if (!read_range(row, column, range)) {
            if (failed) *failed = true;
            return Ref<EmployeeData>();
        }
        // A blank cell stores an empty dictionary here, replacing whatever default the property
        // had.
        d->set(column, range);
    }
    if (!cell(row, "talent").empty())
        d->talent = generator_common::read_cell(row, "talent", ExpressionUtils::convert_s_to_dict, 1, 1);
    const Ref<SkeletonData>& figure = FigureSkeleton::shared();
    for (const char* column : SKIN_POOLS) {
        if (cell(row, column).empty()) continue;
        const Array pool = split_list(row, column);
        // An unknown skin is warned about but stays in the pool.
        for (const Variant& skin : pool)
            if (figure->find_skin(skin.to_string()).is_null())
                warn_cell(column, "\"" + skin.to_string() + "\" names no skin part of the figure");
        d->set(column, pool);
    }
    d->set_path(generate_resource_path + employee_data_prefix + cell(row, "id"));
    return d;
}

bool EmployeeGenerator::generate(const String& table_file, const String& out_dir, int* written) const {
    if (written) *written = 0;
    print_line("start generating data");
    generator_common::Table rows;
    if (!generator_common::open_table(table_file, out_dir, TOOL, rows, {"id", "npc_id", "name_pool", "chance"}))
        return false;
    Array npc_pool, random_pool;
    bool ok = true;
    // Each written template joins the pools its row names, with the row's chance.
    generator_common::for_each_row(rows, [&](const Dictionary& row) {
        bool failed = false;
        Ref<EmployeeData> d = build_record(row, &failed);
        if (failed) ok = false;
        if (d.is_null()) return;
        const String id = cell(row, "id");
        // The id becomes part of the file name, so it is checked before the write.
        if (!generator_common::usable_id(id)) {
            generator_common::report_unusable_id(TOOL, String(), id);
            ok = false;
            return;
        }
        if (!generator_common::write_record(*d, out_dir + "/" + employee_data_prefix + id + ".json")) {
            ok = false;
            return;
        }
        // Reached only after the record was written, so the pool does not list a template whose
        // write failed in this run.
        const Dictionary entry{{"path", d->get_path()}, {"chance", generator_common::real_cell(row, "chance")}};
        if (!cell(row, "npc_id").empty()) npc_pool.push_back(entry);
        // A row with both cells joins both pools. The copy keeps the two entries independent, so a
        // change to one does not show in the other.
        if (!cell(row, "name_pool").empty()) random_pool.push_back(entry.duplicate());
        if (written) ++*written;
    });
    const Dictionary pool{{EmployeeData::NPC_POOL, npc_pool}, {EmployeeData::RANDOM_POOL, random_pool}};
    if (!generator_common::write_json(pool, out_dir + "/" + POOL_FILE)) return false;
    print_line("generation finished");
    return ok;
}

int run_gen_employees(const SubcommandArgs& args) {
    return generator_common::run_table_tool(args, TOOL, "employee template",
                                            [](const String& table, const String& out_dir, int* written) {
                                                return EmployeeGenerator().generate(table, out_dir, written);
                                            });
}
