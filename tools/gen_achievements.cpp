#include "tools/gen_achievements.h"

#include "engine/core/csv.h"
#include "engine/core/file_access.h"
#include "engine/core/json.h"
#include "engine/core/print.h"
#include "game/simulation/services/logger.h"
#include "game/simulation/utils/file_utils.h"
#include "tools/gen_record_files.h"
#include "tools/subcommands.h"

Ref<AchievementData> AchievementGenerator::build_record(const Dictionary& row) const {
    const String name = gen_records::cell(row, "name");
    if (name.empty()) return Ref<AchievementData>();
    Ref<AchievementData> a = Ref<AchievementData>::make();
    a->a_name = name;
    a->aid = gen_records::cell(row, "id");
    if (row.has("description")) a->description = gen_records::cell(row, "description");
    if (row.has("api_name")) a->api_name = gen_records::cell(row, "api_name");
    if (!gen_records::cell(row, "icon").empty()) a->icon = icon_resource_path + gen_records::cell(row, "icon");
    a->set_path(generate_resource_path + "achievement" + a->aid);
    return a;
}

bool AchievementGenerator::generate(const String& table_file, const String& out_dir) const {
    String text, error;
    if (!FileAccess::read_text(table_file, text, &error)) {
        Logger::error("[gen-achievements] cannot read the table %s: %s", table_file, error);
        return false;
    }
    print_line("start generating data");
    const auto rows = Csv::parse_rows(text);
    bool has_api_name = false;
    if (!rows.empty())
        for (const String& column : rows.front()) has_api_name = has_api_name || column == "api_name";
    if (!has_api_name) {
        Logger::error("[gen-achievements] %s: the table has no \"api_name\" column", table_file);
        return false;
    }
    if (!FileAccess::make_dirs(out_dir)) {
        Logger::error("[gen-achievements] cannot create %s", out_dir);
        return false;
    }
    bool ok = true;
    Dictionary index;
    for (const Variant& r : FileUtils::parse_csv(text)) {
        Ref<AchievementData> a = build_record(r.as_dict());
        if (a.is_null()) continue;
        if (!gen_records::usable_id(a->aid)) {
            Logger::error("[gen-achievements] row \"%s\": unusable id \"%s\", skipped", a->a_name, a->aid);
            ok = false;
            continue;
        }
        if (!gen_records::write_record(*a, out_dir + "/achievement" + a->aid + ".json")) {
            ok = false;
            continue;
        }
        index.erase(a->api_name);  // a repeated api_name keeps the later row, in its place
        index[a->api_name] = Dictionary{{"achieve_time", -1}, {"res", a->get_path()}};
    }
    const String file = out_dir + "/" + INDEX_FILE;
    if (!FileAccess::replace_atomically(file, JSON::stringify(index, "\t") + "\n", &error)) {
        Logger::error("[gen-achievements] cannot write %s: %s", file, error);
        return false;
    }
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
