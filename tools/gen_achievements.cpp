/*
 * Turns a table of achievements into one record file per row and an index file keyed by api_name.
 * generate opens the table, lets write_records build and save each row through build_record, and
 * collects the index entries through a second callback. The index is written last, once the
 * records have been gone through.
 */
#include "tools/gen_achievements.h"

#include "engine/core/print.h"
#include "game/simulation/services/logger.h"
#include "tools/generator_common.h"
#include "tools/subcommands.h"

Ref<AchievementData> AchievementGenerator::build_record(const Dictionary& row) const {
    const String name = generator_common::cell(row, "name");
    // A row without a name gives a null reference in place of a record.
    if (name.empty()) return Ref<AchievementData>();
    Ref<AchievementData> a = Ref<AchievementData>::make();
    a->a_name = name;
    a->aid = generator_common::cell(row, "id");
    if (row.has("description")) a->description = generator_common::cell(row, "description");
    if (row.has("api_name")) a->api_name = generator_common::cell(row, "api_name");
    // The folder is put in front only when there is an icon, since an empty cell would otherwise
    // become a bare folder path.
    if (!generator_common::cell(row, "icon").empty())
        a->icon = icon_resource_path + generator_common::cell(row, "icon");
    a->set_path(generate_resource_path + "achievement" + a->aid);
    return a;
}

bool AchievementGenerator::generate(const String& table_file, const String& out_dir) const {
    print_line("start generating data");
    generator_common::Table rows;
    if (!generator_common::open_table(table_file, out_dir, "gen-achievements", rows, {"id", "name", "api_name"}))
        return false;
    Dictionary index;
    const bool ok = generator_common::write_records<AchievementData>(
        rows, out_dir, {"gen-achievements", "achievement", &AchievementData::aid, &AchievementData::a_name},
        [this](const Dictionary& row) { return build_record(row); },
        [&index](const Ref<AchievementData>& a) {
            index.erase(a->api_name);  // a repeated api_name keeps the later row, in its place
            index[a->api_name] = Dictionary{{"achieve_time", -1}, {"res", a->get_path()}};
        });
    // Written even when some rows failed; ok still carries that failure to the caller.
    if (!generator_common::write_json(index, out_dir + "/" + INDEX_FILE)) return false;
    print_line("generation finished");
    return ok;
}

int run_gen_achievements(const SubcommandArgs& args) {
    if (args.size() != 2) {
        Logger::error("usage: contenttool gen-achievements TABLE OUTDIR");
        return 2;
    }
    return AchievementGenerator().generate(args[0], args[1]) ? 0 : 1;
}
