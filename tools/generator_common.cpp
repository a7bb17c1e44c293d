#include "tools/generator_common.h"

#include <cctype>
#include <cstdlib>

#include "engine/core/csv.h"
#include "engine/core/file_access.h"
#include "engine/core/json.h"
#include "engine/scene/resource_loader.h"
#include "game/simulation/services/logger.h"
#include "game/simulation/utils/file_utils.h"

namespace generator_common {

String cell(const Dictionary& row, const char* column) { return row.get(column, "").to_string(); }

double to_real(const String& text) {
    const char* start = text.c_str();
    char* end = nullptr;
    const double v = std::strtod(start, &end);
    while (end && (*end == ' ' || *end == '\t')) ++end;
    return end == start || (end && *end != '\0') ? 0.0 : v;
}

bool usable_id(const String& id) {
    if (id.empty()) return false;
    for (char c : id)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-')) return false;
    return true;
}

namespace {

bool read_table_text(const String& table_file, String& text) {
    String error;
    if (!FileAccess::exists(table_file)) {
        Logger::error("No CSV found: %s", table_file);
        return false;
    }
    if (!FileAccess::read_text(table_file, text, &error)) {
        Logger::error("cannot read the table %s: %s", table_file, error);
        return false;
    }
    return true;
}

bool has_column(const String& text, const char* column) {
    const auto rows = Csv::parse_rows(text);
    if (rows.empty()) return false;
    for (const String& c : rows.front())
        if (c == column) return true;
    return false;
}

String last_segment(const String& path) {
    const size_t slash = path.find_last_of('/');
    return slash == String::npos ? path : path.substr(slash + 1);
}

}  // namespace

bool read_table(const String& table_file, Array& rows) {
    String text;
    if (!read_table_text(table_file, text)) return false;
    rows = FileUtils::parse_csv(text);
    return true;
}

bool make_out_dir(const String& out_dir, const char* tool) {
    if (FileAccess::make_dirs(out_dir)) return true;
    Logger::error("[%s] cannot create %s", tool, out_dir);
    return false;
}

bool open_table(const String& table_file, const String& out_dir, const char* tool, Array& rows,
                const char* required_column) {
    String text;
    if (!read_table_text(table_file, text)) return false;
    if (required_column && !has_column(text, required_column)) {
        Logger::error("[%s] %s: the table has no \"%s\" column", tool, table_file, required_column);
        return false;
    }
    if (!make_out_dir(out_dir, tool)) return false;
    rows = FileUtils::parse_csv(text);
    return true;
}

bool write_record(const Resource& record, const String& file) {
    String error;
    const String name = last_segment(record.get_path());
    const String json = JSON::stringify(ResourceLoader::record_to_dict(record), "\t") + "\n";
    if (!FileAccess::replace_atomically(file, json, &error)) {
        Logger::error("[%s] 保存失败，错误代码: %s", name, error);
        return false;
    }
    Logger::info("[%s] 保存成功: %s", name, file);
    return true;
}

bool write_json(const Variant& value, const String& file) {
    String error;
    if (!FileAccess::replace_atomically(file, JSON::stringify(value, "\t") + "\n", &error)) {
        Logger::error("cannot write %s: %s", file, error);
        return false;
    }
    return true;
}

void report_unusable_id(const char* tool, const String& row_name, const String& id) {
    if (row_name.empty())
        Logger::error("[%s] unusable id \"%s\", row skipped", tool, id);
    else
        Logger::error("[%s] row \"%s\": unusable id \"%s\", row skipped", tool, row_name, id);
}

int run_table_tool(const std::vector<String>& args, const char* tool, const char* what,
                   bool (*generate)(const String& table, const String& out_dir, int* written)) {
    if (args.size() != 2) {
        Logger::error("usage: contenttool %s TABLE OUTDIR", tool);
        return 2;
    }
    int written = 0;
    const bool ok = generate(args[0], args[1], &written);
    Logger::info("[%s] %d %s records written to %s", tool, written, what, args[1]);
    return ok ? 0 : 1;
}

}  // namespace generator_common
