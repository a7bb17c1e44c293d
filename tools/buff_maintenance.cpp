/*
 * Applies one chosen bulk edit to the buff records of the content folder and saves them in place.
 * The subcommand reads the options and hands the edit to BuffMaintenance::run, which picks one of
 * the edit functions. Each of these walks the buffs that load, in number order, changes them in
 * memory and writes them back one at a time. A failed save is logged and remembered while the loop
 * goes on, so the result can be false although other records were already changed. The two key
 * edits share one function and differ in their table, messages and the map they reach.
 */
#include "tools/buff_maintenance.h"

#include <algorithm>
#include <cctype>
#include <functional>

#include "engine/core/csv.h"
#include "engine/core/file_access.h"
#include "engine/core/paths.h"
#include "engine/core/print.h"
#include "engine/core/string_case.h"
#include "game/items/buff_data.h"
#include "game/items/buff_modules/study_boost_module.h"
#include "game/items/buff_modules/work_speed_boost_module.h"
#include "game/simulation/services/logger.h"
#include "tools/generator_common.h"
#include "tools/subcommands.h"

namespace {

const char* const TOOL = "buff-maintenance";

// Compared as text with the digits of a buff's id, so the leading zeros matter: "001" is matched,
// "1" is not.
const char* const EXCLUDED_IDS[] = {"001", "002", "003", "004", "005", "006", "007", "008", "019", "020", "021",
                                    "164", "165", "166", "167", "168", "169", "170", "171", "172", "178", "179"};

// The first run of digits in text, "" when it has none.
String first_digits(const String& text, size_t from = 0) {
    const size_t start = text.find_first_of("0123456789", from);
    if (start == String::npos) return "";
    const size_t end = text.find_first_not_of("0123456789", start);
    return text.substr(start, end == String::npos ? String::npos : end - start);
}

// The digits after "BUFF" in a file name, "" when it holds no "BUFF" followed by a digit.
String buff_digits(const String& name) {
    // Goes on to the next "BUFF" when no digit follows, so "BUFF_BUFF7" gives "7". The cast is
    // needed because isdigit is undefined for negative char values.
    for (size_t at = name.find("BUFF"); at != String::npos; at = name.find("BUFF", at + 1))
        if (at + 4 < name.size() && std::isdigit(static_cast<unsigned char>(name[at + 4])))
            return first_digits(name, at + 4);
    return "";
}

// number comes from the file name, while the tick and tag edits go by the digits in the buff's own
// id; the two need not agree.
struct Listed {
    int64_t number;
    String path;
    Ref<BuffData> buff;
};

// The listed buffs that load, in number order.
std::vector<Listed> loaded_buffs() {
    std::vector<Listed> out;
    // A record that does not load, or is not a BuffData, gives a null reference and is left out
    // without changing the edit's result.
    for (const auto& [number, path] : BuffMaintenance::buff_list())
        if (Ref<BuffData> b = ResourceLoader::load(path, "BuffData", false).cast<BuffData>()) out.push_back({number, path, b});
    return out;
}

// Logs the failure itself, so callers only have to keep the flag and leave the record out of their
// count.
bool save(const Listed& l) {
    if (generator_common::write_record(*l.buff, ResourceLoader::record_file(l.path))) return true;
    Logger::error("[%s] %s could not be saved and is not counted", TOOL, l.path);
    return false;
}

// The id digits of a buff, or "" with a warning when its id has none.
String id_digits(const Listed& l) {
    const String digits = first_digits(l.buff->id);
    if (digits.empty()) Logger::warn("[%s] %s: the id \"%s\" holds no digits; left alone", TOOL, l.path, l.buff->id);
    return digits;
}

bool tick_edit() {
    // Loaded once, so every edited buff refers to the same module object.
    const Ref<BaseBuffModule> tick = ResourceLoader::load(BuffMaintenance::TICK_MODULE).cast<BaseBuffModule>();
    int64_t count = 0;
    bool ok = true;
    for (const Listed& l : loaded_buffs()) {
        // Also makes a second run harmless: buffs edited before now have a duration of 10 and are
        // passed over.
        if (l.buff->duration > 0) continue;
        const String digits = id_digits(l);
        if (digits.empty()) continue;
        if (std::count(std::begin(EXCLUDED_IDS), std::end(EXCLUDED_IDS), digits)) {
            print_line(digits);
            continue;
        }
        l.buff->duration = 10.0;
        l.buff->on_tick = tick;
        l.buff->tick_time = 1.0;
        if (save(l))
            ++count;
        else
            ok = false;
    }
    print_fmt("修改完成： count: %d", count);
    return ok;
}

bool desc_edit() {
    bool ok = true;
    for (const Listed& l : loaded_buffs()) {
        l.buff->description = l.buff->id + "_DESC";
        // save stands on the left of && so that it still runs after an earlier failure. Every
        // loaded buff is written here, whether or not its description changed.
        ok = save(l) && ok;
    }
    return ok;
}

bool tags_edit() {
    int64_t count = 0;
    bool ok = true;
    for (const Listed& l : loaded_buffs()) {
        const String digits = id_digits(l);
        // -1 lies outside both ranges, so a buff without id digits keeps its tags. For example,
        // 165 and 213 get MakeBag, 180 gets IncidentBag, and 173 is left as it is.
        const int64_t value = digits.empty() ? -1 : Variant(digits).to_int();
        bool changed = true;
        if (value >= 180 && value <= 209)
            l.buff->tags = Array{"IncidentBag"};
        else if ((value >= 164 && value <= 172) || value == 213)
            l.buff->tags = Array{"MakeBag"};
        else
            changed = false;
        // Runs for untagged buffs too, so each loaded record is written again; the count takes in
        // just those that fell into a range.
        if (!save(l)) {
            ok = false;
            continue;
        }
        if (changed) ++count;
    }
    print_fmt("修改完成： count: %d", count);
    return ok;
}

// What sets the course edit apart from the job edit. closing is a format with one %d for the
// number of saved files, and rates returns the map inside the buff's module, or null when the buff
// has no such module.
struct KeyEdit {
    const char* table;
    const char* what;  // 课程 or 工作
    const char* verb;  // 学习 or 工作
    const char* closing;
    std::function<Dictionary*(BuffData&)> rates;
};

bool key_edit(const KeyEdit& e) {
    const Dictionary names = BuffMaintenance::read_name_table(e.table);
    // An empty table stops the edit before any record is loaded or changed.
    if (names.empty()) {
        Logger::error("❌ 无法加载%s本地化映射", e.what);
        return false;
    }
    print_fmt("✅ 成功加载 %d 个%s本地化映射", int64_t(names.size()), e.what);
    int64_t count = 0;
    bool ok = true;
    for (const Listed& l : loaded_buffs()) {
        Dictionary* rates = e.rates(*l.buff);
        if (!rates || rates->empty()) continue;
        // A new map is filled in the old order, so renamed entries keep their places and the map
        // is not changed while it is being walked. If two names lead to the same key, the later
        // rate stays.
        Dictionary renamed;
        bool replaced = false;
        for (const auto& [name, rate] : *rates) {
            const Variant key = names.get(name);
            // A name the table does not know, such as one already turned into its key, is copied
            // over unchanged.
            if (key.is_nil()) {
                renamed[name] = rate;
                continue;
            }
            renamed[key] = rate;
            replaced = true;
            print_line(format("🔄 BUFF%03d ", l.number) + e.verb + ": '" + name.to_string() + "' -> '" +
                       key.to_string() + "'");
        }
        // Buffs without a replaced name are not written. For the others the new map is put into
        // the module first, because save writes the buff as it stands in memory.
        if (!replaced) continue;
        *rates = renamed;
        if (save(l))
            ++count;
        else
            ok = false;
    }
    print_fmt(e.closing, count);
    return ok;
}

}  // namespace

// The number is the map's key, so the list comes out in numeric order and two files with the same
// number, such as "BUFF7" and "BUFF007", leave the one listed later.
std::map<int64_t, String> BuffMaintenance::buff_list() {
    std::map<int64_t, String> list;
    const String dir = Paths::content_path(BUFF_FOLDER);
    if (!FileAccess::dir_exists(dir)) {
        Logger::error("❌ 无法打开目录: %s", dir);
        return list;
    }
    for (const String& name : FileAccess::list_dir(dir)) {
        // The length test also turns away a file named just ".json".
        if (name.size() <= 5 || name.compare(name.size() - 5, 5, ".json") != 0) continue;
        const String digits = buff_digits(name.substr(0, name.size() - 5));
        if (digits.empty()) continue;
        // The path is kept without its ending: "BUFF012_a.json" is stored under 12 as the folder
        // path plus "/BUFF012_a".
        list[Variant(digits).to_int()] = String(BUFF_FOLDER) + "/" + name.substr(0, name.size() - 5);
    }
    return list;
}

Dictionary BuffMaintenance::read_name_table(const String& table) {
    Dictionary names;
    const String file = Paths::content_path(table);
    String text;
    if (!generator_common::read_table(file, text)) {
        Logger::error("❌ 无法打开语言文件: %s", file);
        return names;
    }
    // When the path has no slash, npos + 1 wraps to 0 and the whole text becomes the table's name.
    generator_common::Table t{TOOL, table.substr(table.find_last_of('/') + 1), {}, {}, {}};
    const auto rows = Csv::parse_rows(text);
    // Rows are numbered from 1, and this has to be done before the first RowScope, which is given
    // the table and a row index. The warnings below name just the column.
    for (size_t i = 0; i < rows.size(); ++i) t.row_numbers.push_back(int64_t(i) + 1);
    for (size_t i = 0; i < rows.size(); ++i) {
        generator_common::RowScope scope(t, i);
        const std::vector<String>& row = rows[i];
        if (row.size() < 2) {
            generator_common::warn_cell("2", "the row has no English text; passed over");
            continue;
        }
        const String key = generator_common::trimmed(row[0]), name = generator_common::trimmed(row[1]);
        if (key != row[0]) generator_common::warn_cell("1", "blanks around \"" + key + "\" are trimmed");
        if (name != row[1]) generator_common::warn_cell("2", "blanks around \"" + name + "\" are trimmed");
        if (ascii_lower(key) == "key") {
            // A "key" cell is taken as the header in the first row alone; further down it is
            // warned about and then read like any other row.
            if (i == 0) continue;
            generator_common::warn_cell("1", "a \"key\" header after the first row is read as a name");
        }
        if (key.empty() || name.empty()) {
            generator_common::warn_cell(key.empty() ? "1" : "2", "empty; the row is passed over");
            continue;
        }
        if (names.has(name))
            generator_common::warn_cell("2", "\"" + name + "\" came before; this row's key replaces it");
        // Stored from text to key, the reverse of the column order. With the rows "A,Math" and
        // "B,Math" the result for "Math" is "B".
        names[name] = key;
    }
    return names;
}

bool BuffMaintenance::run(Edit edit) {
    switch (edit) {
        case TICK:
            return tick_edit();
        case DESC:
            return desc_edit();
        case TAGS:
            return tags_edit();
        case STUDY_KEYS:
            return key_edit({COURSE_TABLE, "课程", "学习", "✅ 学习速度更新完成！共更新 %d 个buff文件",
                             [](BuffData& b) -> Dictionary* {
                                 // The cast gives null both for an empty reference and for another
                                 // kind of module, and key_edit then passes the buff over.
                                 auto* m = dynamic_cast<StudyBoostModule*>(b.before_study.ptr());
                                 return m ? &m->subject_boost_rates : nullptr;
                             }});
        case WORK_KEYS:
            return key_edit({JOB_TABLE, "工作", "工作", "✅ 工作速度更新完成！共更新 %d 个buff文件",
                             [](BuffData& b) -> Dictionary* {
                                 auto* m = dynamic_cast<WorkSpeedBoostModule*>(b.before_work.ptr());
                                 return m ? &m->job_boost_rates : nullptr;
                             }});
    }
    // Reached only by a value outside the enum, since each case returns.
    return false;
}

int run_buff_maintenance(const SubcommandArgs& args) {
    static const std::pair<const char*, BuffMaintenance::Edit> EDITS[] = {
        {"tick", BuffMaintenance::TICK},
        {"desc", BuffMaintenance::DESC},
        {"tags", BuffMaintenance::TAGS},
        {"study-keys", BuffMaintenance::STUDY_KEYS},
        {"work-keys", BuffMaintenance::WORK_KEYS}};
    // Used when no --edit is given, so a call without options already changes records.
    BuffMaintenance::Edit edit = BuffMaintenance::TICK;
    for (size_t i = 0; i < args.size(); ++i) {
        bool known = false;
        if (args[i] == "--content" && i + 1 < args.size()) {
            Paths::set_content_root(args[++i]);
            known = true;
        } else if (args[i] == "--edit" && i + 1 < args.size()) {
            // An unknown edit name leaves known false, so the usage error returns 2 before any
            // record is touched.
            for (const auto& [name, e] : EDITS)
                if (args[i + 1] == name) edit = e, known = true;
            ++i;
        }
        if (!known) {
            Logger::error("usage: contenttool buff-maintenance [--content DIR] [--edit tick|desc|tags|study-keys|work-keys]");
            return 2;
        }
    }
    return BuffMaintenance::run(edit) ? 0 : 1;
}
