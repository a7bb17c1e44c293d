/*
 * Converts an atlas text in two passes and writes the result to a file. The first pass goes line
 * by line, drops entry lines the patterns could not read and warns about them by line number; the
 * second runs a list of regular expressions over what is left. The line pass has to come first,
 * since the patterns expect "\n" breaks and well-formed number pairs. The subcommand picks the
 * paths, joins the two passes and turns each failure into an exit code.
 */
#include "tools/atlas_convert.h"

#include <algorithm>
#include <filesystem>
#include <initializer_list>
#include <regex>

#include "engine/core/file_access.h"
#include "engine/core/paths.h"
#include "engine/core/print.h"
#include "tools/subcommands.h"

namespace atlas_convert {

namespace {

constexpr const char* TOOL = "atlas-convert";

// Each pattern's leading \s+ also takes the line break before the field, so a field line and
// the break before it go together.
struct Replacement {
    const char* pattern;
    const char* replacement;
};
// Order matters: the pattern that removes an offset of 0, 0 has to run before the last one, which
// would match the same lines and write a needless offsets field. The last one also swaps its
// groups, so offset comes before orig in the output.
constexpr Replacement REPLACEMENTS[] = {
    {R"(\s+xy: (\d+, \d+)\n\s+size: (\d+, \d+))", "\nbounds:$1,$2"},
    {R"(\s+rotate: false)", ""},
    {R"(\s+rotate: true)", "\nrotate:90"},
    {R"(\s+orig: \d+, \d+\n\s+offset: 0, 0)", ""},
    {R"(\s+index: -1)", ""},
    {R"(\s+orig: (\d+, \d+)\n\s+offset: (\d+, \d+))", "\noffsets:$2,$1"},
};

// No minus sign is allowed here because the replacements match plain digits only; a pair such as
// "-1, 0" makes its line faulty. The two patterns below do allow one, as in index -1.
const std::regex PAIR(R"(\d+, \d+)");
const std::regex WHOLE(R"(-?\d+)");
const std::regex FOUR(R"(-?\d+, -?\d+, -?\d+, -?\d+)");
// Page header fields of the older layout (unindented "key: value" lines).
const char* const PAGE_FIELDS[] = {"size", "format", "filter", "repeat", "pma", "scale"};

bool is_one_of(const String& key, std::initializer_list<const char*> names) {
    for (const char* n : names)
        if (key == n) return true;
    return false;
}

// Why an indented entry line cannot be converted, or "" when it can; *unknown gets the key of a
// field the older layout does not have.
String entry_line_fault(const String& line, String* unknown) {
    // The caller passes only indented lines that are not blank, so start is a real position. For "
    // size: 10, 20" the key is "size" and the value "10, 20"; without the space after the colon
    // the line counts as no field.
    const size_t start = line.find_first_not_of(" \t");
    const size_t colon = line.find(": ", start);
    if (colon == String::npos) return "not a \"key: value\" field";
    const String key = line.substr(start, colon - start);
    const String value = line.substr(colon + 2);
    if (is_one_of(key, {"xy", "size", "orig", "offset"}))
        return std::regex_match(value, PAIR) ? "" : "field \"" + key + "\" is not two whole numbers";
    if (key == "rotate") return value == "true" || value == "false" ? "" : "field \"rotate\" is not true or false";
    if (key == "index") return std::regex_match(value, WHOLE) ? "" : "field \"index\" is not a whole number";
    // These are checked but have no replacement, so they reach the output as they stand.
    if (key == "split" || key == "pad")
        return std::regex_match(value, FOUR) ? "" : "field \"" + key + "\" is not four whole numbers";
    *unknown = key;
    return "";
}

}  // namespace

String readable_lines(const String& text, const String& file) {
    String out;
    out.reserve(text.size());
    size_t pos = 0;
    String entry;  // the page or entry the line belongs to
    // The number goes up in the loop header, so skipped lines count too and warnings match the
    // input file. On a last line without a break, pos ends past the text and stops the loop.
    for (int number = 1; pos < text.size(); ++number) {
        size_t end = text.find('\n', pos);
        const bool last = end == String::npos;
        if (last) end = text.size();
        String line = text.substr(pos, end - pos);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        pos = end + 1;

        const bool indented = !line.empty() && (line[0] == ' ' || line[0] == '\t');
        const bool blank = line.find_first_not_of(" \t") == String::npos;
        // An unindented line without ": " is taken as a page or entry name and is kept for the
        // warnings on the lines after it.
        if (!indented && !blank && line.find(": ") == String::npos) entry = line;
        const String where = "[" + String(TOOL) + "] " + file + " line " + std::to_string(number) +
                             (entry.empty() ? String() : " (entry \"" + entry + "\")") + ": ";
        String unknown;
        if (indented && !blank) {
            const String fault = entry_line_fault(line, &unknown);
            if (!fault.empty()) {
                print_warning(where + fault + ", line skipped: " + line);
                // Skips the append below, so the line goes together with its break.
                continue;
            }
        } else if (!blank && line.find(": ") != String::npos) {
            const String key = line.substr(0, line.find(": "));
            if (std::find(std::begin(PAGE_FIELDS), std::end(PAGE_FIELDS), key) == std::end(PAGE_FIELDS)) unknown = key;
        }
        if (!unknown.empty()) print_warning(where + "unknown field \"" + unknown + "\", kept as it is: " + line);
        out += line;
        if (!last) out += '\n';
    }
    return out;
}

// Each pattern works on the result of the one before. An entry with "xy: 2, 4", "size: 10, 20",
// "orig: 12, 22" and "offset: 1, 1" ends up with "bounds:2, 4,10, 20" and "offsets:1, 1,12, 22".
String convert_text(const String& text) {
    String out = text;
    for (const Replacement& r : REPLACEMENTS) out = std::regex_replace(out, std::regex(r.pattern), r.replacement);
    return out;
}

// Returns 2 for wrong usage, 1 when the input is missing or unreadable or the output cannot be
// written, and 0 on success. The user folder is set while the arguments are read, before the
// default output path is built from it.
int run(const std::vector<String>& all_args) {
    std::vector<String> args;
    for (size_t i = 0; i < all_args.size(); ++i) {
        if (all_args[i] == "--user-dir" && i + 1 < all_args.size()) {
            Paths::set_user_dir(all_args[++i]);
        } else {
            args.push_back(all_args[i]);
        }
    }
    if (args.size() != 0 && args.size() != 2) {
        print_error("usage: contenttool atlas-convert [--user-dir DIR] [IN OUT]");
        return 2;
    }
    const String in = args.empty() ? Paths::content_path(DEFAULT_INPUT) : args[0];
    const String out = args.empty() ? Paths::user_path(DEFAULT_OUTPUT) : args[1];
    if (!FileAccess::exists(in)) {
        print_line("path not valid");
        return 1;
    }
    String text, reason;
    if (!FileAccess::read_text(in, text, &reason)) {
        print_error("[" + String(TOOL) + "] " + in + ": cannot be read: " + reason);
        return 1;
    }
    const String converted = convert_text(readable_lines(text, in));
    print_line("file string: " + converted);
    const std::filesystem::path parent = std::filesystem::path(out).parent_path();
    // A bare file name has no parent, so there is no folder to make.
    if (!parent.empty()) FileAccess::make_dirs(parent.string());
    if (!FileAccess::write_text(out, converted, &reason)) {
        print_error("[" + String(TOOL) + "] cannot write " + out + ": " + reason);
        return 1;
    }
    return 0;
}

}  // namespace atlas_convert

int run_atlas_convert(const SubcommandArgs& args) { return atlas_convert::run(args); }
