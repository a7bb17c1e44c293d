#include "tools/generator_common.h"

#include <cctype>

#include "engine/core/file_access.h"
#include "engine/core/json.h"
#include "engine/scene/resource_loader.h"
#include "game/simulation/services/logger.h"
#include "game/simulation/utils/file_utils.h"

namespace generator_common {

String cell(const Dictionary& row, const char* column) { return row.get(column, "").to_string(); }

String lower(const String& s) {
    String out = s;
    for (char& c : out) c = char(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

bool usable_id(const String& id) {
    if (id.empty()) return false;
    for (char c : id)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-')) return false;
    return true;
}

bool read_table(const String& table_file, Array& rows) {
    String text, error;
    if (!FileAccess::exists(table_file)) {
        Logger::error("No CSV found: %s", table_file);
        return false;
    }
    if (!FileAccess::read_text(table_file, text, &error)) {
        Logger::error("cannot read the table %s: %s", table_file, error);
        return false;
    }
    rows = FileUtils::parse_csv(text);
    return true;
}

bool make_out_dir(const String& out_dir, const char* tool) {
    if (FileAccess::make_dirs(out_dir)) return true;
    Logger::error("[%s] cannot create %s", tool, out_dir);
    return false;
}

bool write_record(const Resource& record, const String& file) {
    String error;
    const String json = JSON::stringify(ResourceLoader::record_to_dict(record), "\t") + "\n";
    if (!FileAccess::replace_atomically(file, json, &error)) {
        Logger::error("[%s] 保存失败，错误代码: %s", record.get_path(), error);
        return false;
    }
    Logger::info("[%s] 保存成功: %s", record.get_path(), file);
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

}  // namespace generator_common
