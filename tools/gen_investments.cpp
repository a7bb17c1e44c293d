/*
 * Turns investment rows into option records plus the list of options. run_gen_investments creates
 * a generator for each table and calls generate, which opens the table and leaves both the records
 * and the list to write_records_with_list, with build_record as the step for one row.
 */
#include "tools/gen_investments.h"

#include "engine/core/print.h"
#include "game/simulation/services/logger.h"
#include "tools/generator_common.h"
#include "tools/subcommands.h"

using generator_common::cell;

Ref<InvestmentData> InvestmentGenerator::build_record(const Dictionary& row) const {
    if (cell(row, "name").empty()) return Ref<InvestmentData>();
    Ref<InvestmentData> d = Ref<InvestmentData>::make();
    d->iid = cell(row, "id");
    d->investment_name = cell(row, "name");
    d->type = cell(row, "type");
    d->description = cell(row, "description");
    d->icon = icon_path + cell(row, "icon");
    // The prefix is the one handed to write_records_with_list below, so record paths and file
    // names share it.
    d->set_path(generate_resource_path + InvestmentData::FILE_PREFIX + d->iid);
    return d;
}

bool InvestmentGenerator::generate(const String& table_file, const String& out_dir, int* written) const {
    if (written) *written = 0;
    print_line("start generating data");
    generator_common::Table rows;
    if (!generator_common::open_table(table_file, out_dir, "gen-investments", rows, {"id", "name"})) return false;
    const bool ok = generator_common::write_records_with_list<InvestmentData>(
        rows, out_dir, {"gen-investments", InvestmentData::FILE_PREFIX, &InvestmentData::iid},
        [this](const Dictionary& row) { return build_record(row); }, InvestmentData::LIST_KEY, LIST_FILE,
        ignore_progress, written);
    // Printed whether or not the records succeeded; only the return value tells the two apart.
    print_line("generation finished");
    return ok;
}

int run_gen_investments(const SubcommandArgs& args) {
    return generator_common::run_table_tool(
        args, "gen-investments", "investment",
        [](const String& table, const String& out_dir, bool ignore_progress, int* written) {
            InvestmentGenerator gen;
            // The flag is a member and not an argument of generate, so it has to be set before the
            // call.
            gen.ignore_progress = ignore_progress;
            return gen.generate(table, out_dir, written);
        });
}
