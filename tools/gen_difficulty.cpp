/*
 * Folds table rows into one nested object, difficulty first and variable name second, and writes
 * it as a single JSON file. generate opens the table, build makes the object through for_each_row,
 * and the file is replaced in one call. run_gen_difficulty checks the arguments itself and turns
 * the result into an exit code.
 */
#include "tools/gen_difficulty.h"

#include "engine/core/file_access.h"
#include "engine/core/json.h"
#include "engine/core/print.h"
#include "game/simulation/services/logger.h"
#include "tools/generator_common.h"
#include "tools/subcommands.h"

using generator_common::cell;
using generator_common::real_cell;

namespace {

String strip(const String& s) {
    size_t a = s.find_first_not_of(" \t\r\n");
    // Text of blanks alone has no first kept character, and substr would throw on npos.
    if (a == String::npos) return String();
    size_t b = s.find_last_not_of(" \t\r\n");
    return s.substr(a, b - a + 1);
}

// The cell with blanks removed from both ends, split at every comma; pieces are kept as they are.
Array split_paths(const String& text) {
    // "a, b," gives "a", " b" and "": blanks inside stay, and a trailing comma adds an empty
    // piece. There is at least one piece, even for blank text.
    Array out;
    const String s = strip(text);
    size_t start = 0;
    while (true) {
        size_t comma = s.find(',', start);
        out.push_back(s.substr(start, comma == String::npos ? String::npos : comma - start));
        if (comma == String::npos) break;
        start = comma + 1;
    }
    return out;
}

}  // namespace

Dictionary DifficultyGenerator::build(const generator_common::Table& rows) {
    Dictionary table;
    generator_common::for_each_row(rows, [&table](const Dictionary& row) {
        const String difficulty = cell(row, "difficulty"), name = cell(row, "v_name");
        if (difficulty.empty() || name.empty()) return;
        Dictionary entry;
        // An empty cell leaves its key out instead of storing an empty value, so a reader can tell
        // "not given" from a given value.
        if (!cell(row, "v_type").empty()) entry["v_type"] = cell(row, "v_type");
        if (!cell(row, "value").empty()) entry["value"] = real_cell(row, "value");
        if (!cell(row, "possible_path").empty()) entry["possible_path"] = split_paths(cell(row, "possible_path"));
        if (!cell(row, "property").empty()) entry["property"] = cell(row, "property");
        if (!table.has(difficulty)) table[difficulty] = Dictionary();
        // The assignment below goes through this local, so it relies on the Dictionary sharing its
        // contents with the one held in table.
        Dictionary variables = table.get(difficulty).as_dict();
        variables[name] = entry;
    });
    return table;
}

bool DifficultyGenerator::generate(const String& table_file, const String& out_dir) {
    print_line("start generating data");
    generator_common::Table rows;
    if (!generator_common::open_table(table_file, out_dir, "gen-difficulty", rows, {"difficulty", "v_name"}))
        return false;
    const Dictionary table = build(rows);
    const String file = out_dir + "/" + OUTPUT_FILE;
    String error;
    if (!FileAccess::replace_atomically(file, JSON::stringify(table, "", true), &error)) {
        Logger::error("[gen-difficulty] cannot write %s: %s", file, error);
        return false;
    }
    print_line("generation finished");
    return true;
}

int run_gen_difficulty(const SubcommandArgs& args) {
    // Exit codes: 2 for a wrong number of arguments, 1 for a failed run, 0 for success.
    if (args.size() != 2) {
        Logger::error("usage: contenttool gen-difficulty TABLE OUTDIR");
        return 2;
    }
    return DifficultyGenerator::generate(args[0], args[1]) ? 0 : 1;
}
