// Designer tables through every table generator: any CSV text, its rows built into records with
// the notes of the cell readers on. A record a generator builds, written as the generator writes
// it and read back as the game reads it, is the same record.
#include "engine/core/json.h"
#include "engine/scene/resource_loader.h"
#include "game/simulation/utils/file_utils.h"
#include "tools/gen_achievements.h"
#include "tools/gen_courses.h"
#include "tools/gen_dialogs.h"
#include "tools/gen_difficulty.h"
#include "tools/gen_events.h"
#include "tools/gen_investments.h"
#include "tools/gen_jobs.h"
#include "tools/gen_npcs.h"
#include "tools/gen_time_events.h"
#include "tools/generator_common.h"

#include "../../game/fuzz/fuzz_entries.h"

using fuzz::require;

namespace {

template <typename T>
void require_reads_back(const Ref<T>& record) {
    if (record.is_null()) return;
    const Dictionary written = ResourceLoader::record_to_dict(*record);
    String error;
    const Variant parsed = JSON::parse(JSON::stringify(written, "\t"), &error);
    require(parsed.is_dict());
    Ref<T> again = Ref<T>::make();
    ResourceLoader::apply_record(again.ptr(), parsed.as_dict(), "fuzz");
    require(fuzz::same_value(Variant(ResourceLoader::record_to_dict(*again)), Variant(written)));
}

}  // namespace

void generator_rows_fuzz_one(const uint8_t* data, size_t size) {
    generator_common::Table table;
    table.tool = "fuzz";
    table.name = "table.csv";
    table.rows = FileUtils::parse_csv(String(reinterpret_cast<const char*>(data), size), &table.row_numbers,
                                      [](int64_t, size_t, size_t) {});
    require(table.rows.size() == table.row_numbers.size());
    generator_common::for_each_row(table, [](const Dictionary& row) {
        require_reads_back(JobGenerator().build_record(row));
        require_reads_back(CourseGenerator().build_record(row));
        require_reads_back(EventGenerator().build_record(row));
        require_reads_back(DialogGenerator().build_record(row));
        require_reads_back(InvestmentGenerator().build_record(row));
        require_reads_back(TimeEventGenerator().build_record(row));
        require_reads_back(AchievementGenerator().build_record(row));
        require_reads_back(NPCGenerator().build_record(row));
    });
    DifficultyGenerator::build(table);
}
