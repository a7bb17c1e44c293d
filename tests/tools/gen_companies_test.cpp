#include <filesystem>
#include <gtest/gtest.h>

#include "engine/core/file_access.h"
#include "engine/core/json.h"
#include "engine/core/paths.h"
#include "engine/scene/resource_loader.h"
#include "game/careers/company_data.h"

#include "tests/tools/contenttool_run.h"

namespace {

const String ROOT = String(LIFESIM_BINARY_DIR) + "/test-gen-companies";
const String FIXTURE = String(LIFESIM_FIXTURES_DIR) + "/companies";

// Named rows of the header's width become records and the index, in table order; the unnamed
// row, the short row and the row whose scene climbs out of the scene folder are left out, and
// every dropped or changed cell is warned with its row and column.
TEST(GenCompanies, TableBecomesTheExpectedRecordsAndIndex) {
    const String out = ROOT + "/ok";
    std::filesystem::remove_all(out);
    String log;
    const int rc = run_contenttool("gen-companies " + FIXTURE + "/company_table.csv " + out, &log);
    ASSERT_NE(rc, -1) << "contenttool not built";
    EXPECT_EQ(rc, 0) << log;
    expect_expected_output(FIXTURE + "/expected.json", out);
    for (const char* absent : {"company2", "company5", "company6"})
        EXPECT_FALSE(FileAccess::exists(out + "/" + absent + ".json")) << absent;
    for (const char* line : {"company_table.csv row 5 column cost: \"abc\" is not a number",
                             "company_table.csv row 5 column max_material_value: \"x\" is not a number",
                             "company_table.csv row 6 column material_tag", "company_table.csv row 7 column scene_path"})
        EXPECT_NE(log.find(line), String::npos) << line << "\n" << log;
}

TEST(GenCompanies, MissingTableOrArgumentsFailAndWriteNothing) {
    const String out = ROOT + "/missing";
    std::filesystem::remove_all(out);
    String log;
    EXPECT_NE(run_contenttool("gen-companies /nonexistent/company_data.csv " + out, &log), 0);
    EXPECT_NE(log.find("No CSV found: /nonexistent/company_data.csv"), String::npos) << log;
    EXPECT_FALSE(FileAccess::dir_exists(out));
    EXPECT_NE(run_contenttool("gen-companies only-one-argument"), 0);
}

// The shipped records are what the generator writes from the shipped table, and every one names
// a known type, size class and raw-material tag; all eight types are offered.
TEST(GenCompanies, ShippedContentIsWhatTheGeneratorWritesAndSound) {
    const String content = String(LIFESIM_SOURCE_DIR) + "/content";
    const String shipped = content + "/resource/start_company/company_data";
    expect_shipped_output("gen-companies", "tables/company_data.csv", "resource/start_company/company_data",
                          ROOT + "/shipped");
    const Dictionary by_type = read_json_file(shipped + "/company_pool.json").as_dict().get("by_type").as_dict();
    for (const char* type : CompanyData::TYPES) EXPECT_TRUE(by_type.has(type)) << type;
    const String saved_root = Paths::content_root();
    Paths::set_content_root(content);
    for (const Variant& path : read_json_file(shipped + "/company_pool.json").as_dict().get("total").as_array()) {
        Ref<CompanyData> data = ResourceLoader::load_as<CompanyData>(path.as_string());
        ASSERT_TRUE(data.is_valid()) << path.as_string();
        for (const String& problem : data->validate()) ADD_FAILURE() << path.as_string() << ": " << problem;
    }
    Paths::set_content_root(saved_root);
}

}  // namespace
