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
    d->set_path(generate_resource_path + InvestmentData::FILE_PREFIX + d->iid);
    return d;
}

bool InvestmentGenerator::generate(const String& table_file, const String& out_dir, int* written) const {
    if (written) *written = 0;
    print_line("start generating data");
    generator_common::Table rows;
    if (!generator_common::open_table(table_file, out_dir, "gen-investments", rows, {"id", "name"})) return false;
    Array list;
    const bool ok = generator_common::write_records<InvestmentData>(
        rows, out_dir, {"gen-investments", InvestmentData::FILE_PREFIX, &InvestmentData::iid},
        [this](const Dictionary& row) { return build_record(row); },
        [&](const Ref<InvestmentData>& d) {
            list.push_back(d->get_path());
            if (written) ++*written;
        });
    if (!ignore_progress &&
        !generator_common::write_json(Dictionary{{InvestmentData::LIST_KEY, list}}, out_dir + "/" + LIST_FILE))
        return false;
    print_line("generation finished");
    return ok;
}

int run_gen_investments(const SubcommandArgs& args) {
    InvestmentGenerator gen;
    SubcommandArgs paths;
    for (const String& a : args) {
        if (a == "--ignore-progress")
            gen.ignore_progress = true;
        else
            paths.push_back(a);
    }
    if (paths.size() != 2) {
        Logger::error("usage: contenttool gen-investments TABLE OUTDIR [--ignore-progress]");
        return 2;
    }
    int written = 0;
    const bool ok = gen.generate(paths[0], paths[1], &written);
    Logger::info("[gen-investments] %d investment records written to %s", written, paths[1]);
    return ok ? 0 : 1;
}
