/*
 * Rebuilds a roster's candidate list from a CSV table, taking the stats from the row and the
 * picture from the NPC record of the same name. The run loads the roster, the table and the NPC
 * records in that order, then checks and converts the rows one by one into a list held in memory.
 * The list is put on the roster and the file replaced after the last row has passed. A problem on
 * the way goes through fail, whose false result ends the run.
 */
#include "tools/import_fix_people.h"

#include <algorithm>
#include <map>

#include "engine/core/csv.h"
#include "engine/core/file_access.h"
#include "engine/core/json.h"
#include "engine/core/print.h"
#include "engine/render/texture.h"
#include "engine/scene/resource_loader.h"
#include "game/careers/recruitment/fix_recruitment_people.h"
#include "game/careers/recruitment/recruitment_people.h"
#include "game/characters/npc_data.h"
#include "game/simulation/services/logger.h"
#include "tools/generator_common.h"
#include "tools/subcommands.h"

using generator_common::trimmed;

namespace {

// Returns false so that a caller can log and leave in one statement. The line goes in as an
// argument to "%s", so a percent sign in a file name or cell is not read as a format.
bool fail(const String& line) {
    Logger::error("%s", line);
    return false;
}

// A record file of the given class, or null.
template <typename T>
Ref<T> load_record_file(const String& file) {
    String text, error;
    if (!FileAccess::read_text(file, text, &error)) return Ref<T>();
    const Variant parsed = JSON::parse(text, &error);
    // The class name must equal T's own, so a record of any other class gives null, just like an
    // unreadable file or text that is not a JSON object. Callers log their own line for it.
    if (!parsed.is_dict() || ResourceLoader::record_class(parsed.as_dict()) != T::class_info_static().name) return Ref<T>();
    Ref<T> record = Ref<T>::make();
    ResourceLoader::apply_record(record.ptr(), parsed.as_dict(), file);
    return record;
}

// The named columns and the stat each fills.
struct Column {
    const char* header;
    // Joins the steps of a run: index holds the column's position under this key, cells the row's
    // value, and the assignments to the candidate read it back by the same text.
    const char* key;
};
// Columns are found by header text, so their order in the table is free. The order here decides
// which missing or empty column is reported first.
constexpr Column STAT_COLUMNS[] = {{"领导力", "leadership"}, {"管理能力", "management"}, {"工作能力", "work"},
                                   {"潜力", "potential"},    {"态度", "attitude"},      {"工资需求", "salary"},
                                   {"天赋", "talent"}};

}  // namespace

bool FixPeopleImporter::run(const String& table_file, const String& roster_file, const String& npc_dir,
                            int* imported) const {
    if (imported) *imported = 0;
    Ref<FixRecruitmentPeople> roster = load_record_file<FixRecruitmentPeople>(roster_file);
    if (roster.is_null()) return fail(format("ImportFixPeople: 无法加载资源 %s", roster_file));
    String text;
    if (!generator_common::read_table(table_file, text)) return fail(format("ImportFixPeople: 无法打开 CSV: %s", table_file));
    const std::vector<std::vector<String>> lines = Csv::parse_rows(text);
    std::vector<String> header;
    // Headers are trimmed so that stray blanks do not hide a column. An empty file gives an empty
    // header and so fails at the first stat column.
    for (const String& h : lines.empty() ? std::vector<String>() : lines.front()) header.push_back(trimmed(h));
    std::map<String, size_t> index;
    for (const Column& c : STAT_COLUMNS) {
        auto it = std::find(header.begin(), header.end(), String(c.header));
        if (it == header.end()) return fail(format("ImportFixPeople: CSV 缺少列: %s", c.header));
        // When a header appears twice, the leftmost column is used.
        index[c.key] = size_t(it - header.begin());
    }
    if (!FileAccess::dir_exists(npc_dir)) return fail(format("ImportFixPeople: 无法打开 NPC 目录: %s", npc_dir));
    std::map<String, Ref<NPCData>> npcs;
    for (const String& name : FileAccess::list_dir(npc_dir)) {
        const String file = npc_dir + "/" + name;
        // Takes names that start with "npcd" and end in ".json": "npcd_7.json" is loaded,
        // "npc_7.json" is passed over. The length test keeps the substr start from wrapping below
        // zero.
        if (name.rfind("npcd", 0) != 0 || name.size() < 5 || name.substr(name.size() - 5) != ".json") continue;
        Ref<NPCData> npc = load_record_file<NPCData>(file);
        if (npc.is_null()) return fail(format("ImportFixPeople: 无法加载 NPCData: %s", file));
        // If two records share an npc_name, the one listed later replaces the earlier.
        npcs[npc->npc_name] = npc;
    }
    Array people;
    // Index 0 is the header, so the record at index 1 is reported as row 2.
    for (size_t i = 1; i < lines.size(); ++i) {
        const std::vector<String>& row = lines[i];
        const int64_t line = int64_t(i) + 1;
        bool blank = true;
        for (const String& c : row) blank = blank && trimmed(c).empty();
        // Blank rows are passed over but still counted, so the numbers of later rows do not shift.
        if (blank) continue;
        if (row.size() < 2) return fail(format("ImportFixPeople: 第 %d 行缺少列 %s", line, NAME_COLUMN));
        // The name is taken by position, from the second cell, unlike the stats. NAME_COLUMN only
        // words the messages, so moving the name column in the table needs a change here.
        const String name = trimmed(row[1]);
        if (name.empty()) return fail(format("ImportFixPeople: 第 %d 行列 %s 为空", line, NAME_COLUMN));
        Dictionary cells;
        for (const Column& c : STAT_COLUMNS) {
            const size_t at = index[c.key];
            // A row may be shorter than the header, so the position found there is checked against
            // this row before it is used.
            if (at >= row.size()) return fail(format("ImportFixPeople: 第 %d 行缺少列 %s", line, c.header));
            const String value = trimmed(row[at]);
            if (value.empty()) return fail(format("ImportFixPeople: 第 %d 行列 %s 为空", line, c.header));
            cells[c.key] = value;
        }
        auto npc = npcs.find(name);
        if (npc == npcs.end()) return fail(format("ImportFixPeople: 第 %d 行找不到 NPCData: %s", line, name));
        const String icon = npc->second->icon;
        if (icon.empty()) return fail(format("ImportFixPeople: 第 %d 行 NPC 图标路径为空: %s", line, name));
        // The icon must decode as a picture: an existing file that is not one would show as missing.
        if (!TextureCache::exists(icon) || TextureCache::load(icon)->is_missing())
            return fail(format("ImportFixPeople: 第 %d 行 NPC 图标无效: %s", line, icon));
        Ref<RecruitmentPeople> p = Ref<RecruitmentPeople>::make();
        String lower = name;
        // The unsigned char parameter matters: tolower is undefined for negative values, which the
        // bytes of non-ASCII names can be where char is signed.
        std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char ch) { return char(std::tolower(ch)); });
        // The row number keeps ids apart when a name occurs twice: "Anna" in row 4 becomes
        // "fixed_candidate_anna_4". Inserting a row above it therefore changes the id.
        p->candidate_id = "fixed_candidate_" + lower + "_" + std::to_string(line);
        p->name = name;
        p->candidate_type = RecruitmentPeople::FIXED;
        p->avatar = icon;
        // The cells were checked for being filled, not for being numbers: text that is no number
        // becomes 0. The cast cuts fractions, so "7.9" gives 7; talent alone keeps its fraction.
        p->leadership = int64_t(generator_common::to_real(cells.get("leadership").to_string()));
        p->management = int64_t(generator_common::to_real(cells.get("management").to_string()));
        p->work = int64_t(generator_common::to_real(cells.get("work").to_string()));
        p->potential = int64_t(generator_common::to_real(cells.get("potential").to_string()));
        p->attitude = int64_t(generator_common::to_real(cells.get("attitude").to_string()));
        p->salary = int64_t(generator_common::to_real(cells.get("salary").to_string()));
        p->talent = generator_common::to_real(cells.get("talent").to_string());
        people.push_back(Variant(static_cast<Object*>(p.ptr())));
    }
    roster->fix_people = people;
    String error;
    const String json = JSON::stringify(ResourceLoader::record_to_dict(*roster), "\t") + "\n";
    // The whole roster record is written back, so its other fields go through the load and save
    // too. The atomic replacement keeps the old file when writing fails.
    if (!FileAccess::replace_atomically(roster_file, json, &error))
        return fail(format("ImportFixPeople: 保存失败, 错误码=%s", error));
    // Set after the save, so the count stays 0 on any failure.
    if (imported) *imported = int(people.size());
    print_line(format("ImportFixPeople: 已导入 %d 条角色到 %s", int64_t(people.size()), roster_file));
    return true;
}

int run_import_fix_people(const SubcommandArgs& args) {
    if (args.size() != 3) {
        Logger::error("usage: contenttool import-fix-people TABLE ROSTER NPC_DIR");
        return 2;
    }
    return FixPeopleImporter().run(args[0], args[1], args[2]) ? 0 : 1;
}
