/*
 * Builds dialogue records from table rows and gathers the paths of the recordable ones in an idle
 * list. generate opens the table, passes build_record to write_records, and counts and sorts the
 * records in the callback before it writes the list. build_record calls build_context for the
 * context cell, which turns investment tokens into record paths. run_gen_dialogs starts this
 * through run_table_tool.
 */
#include "tools/gen_dialogs.h"

#include <chrono>
#include <regex>

#include "engine/core/print.h"
#include "engine/core/string_case.h"
#include "game/simulation/services/logger.h"
#include "game/simulation/utils/expression_utils.h"
#include "tools/generator_common.h"
#include "tools/subcommands.h"

using generator_common::cell;
using generator_common::read_cell;

// Text around the token is kept: "see investmentid12 now" becomes "see
// resource/investment/investment12 now" with the default folder. The id runs on over letters,
// digits and underscores, so it ends at the first other character.
Dictionary DialogGenerator::build_context(const String& text) const {
    static const std::regex token("investmentid(\\w+)");
    Dictionary context = ExpressionUtils::convert_s_to_dict2(text);
    for (const Variant& key : context.keys()) {
        const Variant value = context.get(key);
        if (!value.is_string()) continue;  // only texts carry an id token
        // The match object holds iterators into the searched string, so v must be a named string
        // that outlives the uses of m below.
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
    // Case is ignored, so "TRUE" and "True" count. Other text, such as "yes" or "1", and an empty
    // cell give false.
    d->can_record = ascii_lower(cell(row, "can_record")) == "true";
    if (!cell(row, "dialog_context").empty())
        d->dialog_context = read_cell(row, "dialog_context", [this](const String& text) { return build_context(text); });
    d->set_path(generate_resource_path + DialogData::FILE_PREFIX + d->did);
    return d;
}

bool DialogGenerator::generate(const String& table_file, const String& out_dir, int* written) const {
    if (written) *written = 0;
    print_line("start generating data");
    // A steady clock keeps the measured time right when the system clock is changed during the
    // run. The span covers opening the table as well as writing the records.
    const auto started = std::chrono::steady_clock::now();
    generator_common::Table rows;
    if (!generator_common::open_table(table_file, out_dir, "gen-dialogs", rows, {"id", "content"})) return false;

    Array idle_list;
    // Kept apart from written, which may be null, because the progress line needs a count in
    // either case.
    int count = 0;
    const bool ok = generator_common::write_records<DialogData>(
        rows, out_dir, {"gen-dialogs", DialogData::FILE_PREFIX, &DialogData::did},
        [this](const Dictionary& row) { return build_record(row); },
        [&](const Ref<DialogData>& d) {
            if (d->can_record) idle_list.push_back(d->get_path());
            ++count;
            if (written) *written = count;
            if (count % 500 == 0) print_fmt("finished item: %d", count);
        });
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    print_fmt("generate finished time: %.2f", seconds);
    const String list_file = out_dir + "/" + IDLE_LIST_FILE;
    // A list that cannot be written ends the run at once, whereas failed records only show in the
    // returned ok, after the list is out.
    if (!generator_common::write_json(Dictionary{{IDLE_LIST_KEY, idle_list}}, list_file)) return false;
    print_line("generation finished");
    return ok;
}

int run_gen_dialogs(const SubcommandArgs& args) {
    return generator_common::run_table_tool(args, "gen-dialogs", "dialogue",
                                            [](const String& table, const String& out_dir, int* written) {
                                                return DialogGenerator().generate(table, out_dir, written);
                                            });
}
