/*
 * Builds date scene records from table rows and has write_records_with_list store them along with
 * the list of available scenes. build_record fills the fields whose columns exist, and whole_cell
 * reads the cost with a warning for odd text. The ignore_progress flag travels from the command
 * through run_table_tool and the generator's member to that helper.
 */
#include "tools/gen_dates.h"

#include <cctype>

#include "engine/core/print.h"
#include "game/simulation/services/logger.h"
#include "game/simulation/utils/expression_utils.h"
#include "tools/generator_common.h"
#include "tools/subcommands.h"

using generator_common::cell;
using generator_common::read_cell;

namespace {

// Accepts blanks at both ends, one optional sign and at least one digit. " -12 " passes, "1.5"
// fails at the dot, and "-" fails because i moves past end once the sign is skipped.
bool is_whole_number(const String& text) {
    size_t i = text.find_first_not_of(" \t");
    const size_t end = text.find_last_not_of(" \t");
    // Text of blanks alone has no first character to look at, so this must come before text[i].
    if (i == String::npos) return false;
    if (text[i] == '+' || text[i] == '-') ++i;
    if (i > end) return false;
    // isdigit is undefined for negative values other than EOF, and bytes outside ASCII are
    // negative where char is signed, hence the cast.
    for (; i <= end; ++i)
        if (!std::isdigit(static_cast<unsigned char>(text[i]))) return false;
    return true;
}

// The cell as an integer the way a record reads it; anything but a whole number is warned.
int64_t whole_cell(const Dictionary& row, const char* column) {
    const String text = cell(row, column);
    // A missing cost is ordinary and gives 0 without a warning.
    if (text.find_first_not_of(" \t") == String::npos) return 0;
    // This value is used even if the check below fails; the warning then shows the number that
    // went into the record.
    const int64_t value = Variant(text).to_int();
    if (!is_whole_number(text))
        generator_common::warn_cell(column, "\"" + text + "\" is not a whole number, read as " + std::to_string(value));
    return value;
}

}  // namespace

Ref<DateSceneData> DateGenerator::build_record(const Dictionary& row) const {
    if (cell(row, "name").empty()) return Ref<DateSceneData>();
    Ref<DateSceneData> d = Ref<DateSceneData>::make();
    d->ds_name = cell(row, "name");
    d->did = cell(row, "id");
    auto has = [&row](const char* column) { return row.has(column); };
    if (has("type")) d->type = cell(row, "type");
    if (has("description")) d->description = cell(row, "description");
    if (has("player_animation")) d->player_animation = cell(row, "player_animation");
    if (has("npc_animation")) d->npc_animation = cell(row, "npc_animation");
    if (has("icon")) d->icon = icon_path + cell(row, "icon");
    if (has("date_scene_background")) d->date_scene_background = date_scene_path + cell(row, "date_scene_background");
    if (has("reward")) d->reward = read_cell(row, "reward", ExpressionUtils::convert_s_to_dict, 1, 1);
    if (has("cost")) d->cost = whole_cell(row, "cost");
    d->set_path(generate_resource_path + DateSceneData::FILE_PREFIX + d->did);
    return d;
}

bool DateGenerator::generate(const String& table_file, const String& out_dir, int* written) const {
    if (written) *written = 0;
    print_line("start generating data");
    generator_common::Table rows;
    if (!generator_common::open_table(table_file, out_dir, TOOL, rows, {"id", "name"})) return false;
    // The helper takes written directly, so the counting is left to it and needs no callback here.
    const bool ok = generator_common::write_records_with_list<DateSceneData>(
        rows, out_dir, {TOOL, DateSceneData::FILE_PREFIX, &DateSceneData::did, &DateSceneData::ds_name},
        [this](const Dictionary& row) { return build_record(row); }, DateSceneData::LIST_KEY, LIST_FILE,
        ignore_progress, written);
    print_line("generation finished");
    return ok;
}

int run_gen_dates(const SubcommandArgs& args) {
    return generator_common::run_table_tool(
        args, DateGenerator::TOOL, "date",
        [](const String& table, const String& out_dir, bool ignore_progress, int* written) {
            DateGenerator gen;
            // generate reads the flag from the member, so it has to be set before the call.
            gen.ignore_progress = ignore_progress;
            return gen.generate(table, out_dir, written);
        });
}
