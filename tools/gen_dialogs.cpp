#include "tools/gen_dialogs.h"

#include <chrono>
#include <regex>

#include "engine/core/file_access.h"
#include "engine/core/json.h"
#include "engine/core/print.h"
#include "engine/scene/resource_loader.h"
#include "game/simulation/services/logger.h"
#include "game/simulation/utils/expression_utils.h"
#include "game/simulation/utils/file_utils.h"
#include "tools/generator_common.h"
#include "tools/subcommands.h"

using generator_common::cell;

Dictionary DialogGenerator::build_context(const String& text) const {
    static const std::regex token("investmentid(\\w+)");
    Dictionary context = ExpressionUtils::convert_s_to_dict2(text);
    for (const Variant& key : context.keys()) {
        const Variant value = context.get(key);
        if (!value.is_string()) continue;  // only texts carry an id token
        const String v = value.to_string();
        std::smatch m;
        if (!std::regex_search(v, m, token)) continue;
        context[key] = String(m.prefix()) + investment_resource_path + "investment" + m[1].str() + String(m.suffix());
    }
    return context;
}

Ref<DialogData> DialogGenerator::build_record(const Dictionary& row) const {
    if (cell(row, "content").empty()) return Ref<DialogData>();
    Ref<DialogData> d = Ref<DialogData>::make();
    d->did = cell(row, "id");
    d->content = cell(row, "content");
    if (row.has("type")) d->type = cell(row, "type");
    if (row.has("correct_answer")) d->correct_answer = cell(row, "correct_answer");
    if (row.has("wrong_answer")) d->wrong_answer = cell(row, "wrong_answer");
    d->can_record = generator_common::lower(cell(row, "can_record")) == "true";
    if (!cell(row, "dialog_context").empty()) d->dialog_context = build_context(cell(row, "dialog_context"));
    d->set_path(generate_resource_path + DialogData::FILE_PREFIX + d->did);
    return d;
}

bool DialogGenerator::generate(const String& table_file, const String& out_dir, int* written) const {
    if (written) *written = 0;
    print_line("start generating data");
    const auto started = std::chrono::steady_clock::now();
    Array rows;
    if (!generator_common::read_table(table_file, rows)) return false;
    if (!generator_common::make_out_dir(out_dir, "gen-dialogs")) return false;

    bool ok = true;
    Array idle_list;
    int count = 0;
    for (const Variant& r : rows) {
        Ref<DialogData> d = build_record(r.as_dict());
        if (d.is_null()) continue;
        if (!generator_common::usable_id(d->did)) {
            Logger::error("[gen-dialogs] unusable id \"%s\", row skipped", d->did);
            ok = false;
            continue;
        }
        if (d->can_record) idle_list.push_back(d->get_path());
        const String file = out_dir + "/" + DialogData::FILE_PREFIX + d->did + ".json";
        if (!generator_common::write_record(*d, file)) {
            ok = false;
            continue;
        }
        ++count;
        if (written) *written = count;
        if (count % 500 == 0) print_fmt("finished item: %d", count);
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    print_fmt("generate finished time: %.2f", seconds);
    const String list_file = out_dir + "/" + IDLE_LIST_FILE;
    if (!generator_common::write_json(Dictionary{{IDLE_LIST_KEY, idle_list}}, list_file)) return false;
    print_line("generation finished");
    return ok;
}

int run_gen_dialogs(const SubcommandArgs& args) {
    if (args.size() != 2) {
        Logger::error("usage: contenttool gen-dialogs TABLE OUTDIR");
        return 2;
    }
    DialogGenerator gen;
    int written = 0;
    const bool ok = gen.generate(args[0], args[1], &written);
    Logger::info("[gen-dialogs] %d dialogue records written to %s", written, args[1]);
    return ok ? 0 : 1;
}
