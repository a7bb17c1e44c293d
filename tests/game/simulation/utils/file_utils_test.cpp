/*
 * Runs the CSV, JSON, folder-listing and script-conversion helpers on fixture files and inline
 * text and compares the results exactly. Tests that care about logging hold an ErrorLines object,
 * which registers a print sink for its lifetime, so they can check the returned value and the
 * logged text together. Fixture paths start with kFixtures, and the same prefix returns in the
 * expected messages and listings.
 */
#include "game/simulation/utils/file_utils.h"

#include <gtest/gtest.h>
#include <vector>

#include "engine/core/print.h"
#include "game/simulation/utils/json_utils.h"
#include "game/simulation/utils/reg_ex_utils.h"

namespace {
const String kFixtures = String(LIFESIM_FIXTURES_DIR) + "/simulation/";

// Collects the error channel while alive.
struct ErrorLines {
    std::vector<String> lines;
    int handle;
    // The sink captures this, so the object must stay at one address and must not be copied while
    // registered; the handle is what ends the registration.
    ErrorLines() {
        handle = add_print_sink([this](PrintChannel c, const String& text) {
            if (c == PrintChannel::ERROR) lines.push_back(text);
        });
    }
    ~ErrorLines() { remove_print_sink(handle); }
};
}  // namespace

TEST(FileUtils, ReadCsvKeepsQuotedFieldsAndDropsRowsOfOtherWidth) {
    ErrorLines errors;
    const Array rows = FileUtils::read_csv(kFixtures + "table.csv");
    ASSERT_EQ(rows.size(), 4u);  // E3 (short), the blank line and E5 (too wide) are dropped
    EXPECT_EQ(rows[0], Variant(Dictionary{{"id", "E1"}, {"name", "plain"}, {"reward", "gold:5"}, {"note", "ok"}}));
    Dictionary quoted = rows[1].as_dict();
    EXPECT_EQ(quoted["name"], Variant("with, comma"));
    // This quoted field spans two physical lines, so rows cannot be found by cutting the text at
    // line breaks first.
    EXPECT_EQ(quoted["reward"], Variant("line one\nline two"));
    EXPECT_EQ(quoted["note"], Variant("say \"hi\""));
    // E4 has the full number of fields, all empty but the first, so it is kept, unlike the blank
    // line.
    EXPECT_EQ(rows[2], Variant(Dictionary{{"id", "E4"}, {"name", ""}, {"reward", ""}, {"note", ""}}));
    // A last line without a line break, every field quoted.
    EXPECT_EQ(rows[3].as_dict()["id"], Variant("E6"));
    EXPECT_EQ(rows[3].as_dict()["note"], Variant("y"));
    EXPECT_TRUE(errors.lines.empty());
}

TEST(FileUtils, CsvEdgeCases) {
    // A repeated column name: the later column wins.
    const Array repeated = FileUtils::read_csv(kFixtures + "repeated_columns.csv");
    ASSERT_EQ(repeated.size(), 1u);
    EXPECT_EQ(repeated[0].as_dict()["id"], Variant("B"));
    // A one-column table keeps empty quoted fields but not blank lines.
    const Array single = FileUtils::parse_csv("name\n\"\"\n\nx\n");
    // Three lines follow the header: an empty quoted field, a blank line and x. Dropping the blank
    // one leaves two rows.
    ASSERT_EQ(single.size(), 2u);
    EXPECT_EQ(single[0].as_dict()["name"], Variant(""));
    EXPECT_EQ(single[1].as_dict()["name"], Variant("x"));
    // A byte-order mark does not become part of the first column's name.
    EXPECT_EQ(FileUtils::parse_csv("\xEF\xBB\xBFid,v\n1,2\n")[0].as_dict()["id"], Variant("1"));
    EXPECT_TRUE(FileUtils::parse_csv("").empty());
}

TEST(FileUtils, MissingFilesGiveEmptyResultsWithOneErrorLine) {
    ErrorLines errors;
    EXPECT_TRUE(FileUtils::read_csv(kFixtures + "missing.csv").empty());
    ASSERT_EQ(errors.lines.size(), 1u);
    EXPECT_EQ(errors.lines[0], "No CSV found: " + kFixtures + "missing.csv");

    // The sink appends, so without this the CSV message would still be counted in the next size
    // check.
    errors.lines.clear();
    EXPECT_TRUE(FileUtils::read_json(kFixtures + "missing.json").is_nil());
    ASSERT_EQ(errors.lines.size(), 1u);
    EXPECT_EQ(errors.lines[0], "无法打开文件: " + kFixtures + "missing.json");

    EXPECT_TRUE(FileUtils::read_json(kFixtures + "records/broken.json").is_nil());
    EXPECT_TRUE(FileUtils::get_tres_files_in_folder(kFixtures + "no_such_folder").empty());
    EXPECT_EQ(FileUtils::get_random_image_from_folder(kFixtures + "records"), "");
}

TEST(FileUtils, RecordFolderListing) {
    const std::vector<String> files = FileUtils::get_tres_files_in_folder(kFixtures + "records");
    // Comparing vectors checks the order too: broken.json comes before plain.json, and both keep
    // the folder prefix.
    EXPECT_EQ(files, (std::vector<String>{kFixtures + "records/broken.json", kFixtures + "records/plain.json"}));
}

TEST(JsonUtils, ParseErrorNamesTheLine) {
    ErrorLines errors;
    EXPECT_EQ(JsonUtils::json_to_dict("{\"a\": [1, 2.5]}"), (Dictionary{{"a", Array{1, 2.5}}}));
    EXPECT_TRUE(JsonUtils::json_to_dict("{\n\"a\": }").empty());
    ASSERT_EQ(errors.lines.size(), 1u);
    // Searching backwards from position 0 can match only at the very start, which makes this a
    // prefix test.
    EXPECT_EQ(errors.lines[0].rfind("JSON 解析错误: ", 0), 0u);
    EXPECT_NE(errors.lines[0].find(" 在第 2 行"), String::npos) << errors.lines[0];
}

TEST(RegExUtils, TopLevelDeclarationsBecomeDictionaryLines) {
    // Each declaration adds a line break and then its entry, so the text begins with a break and
    // ends with a comma.
    EXPECT_EQ(RegExUtils::convert_scriptvar_to_dict(kFixtures + "script_fields.txt"),
              "\n\"job_name\": job_name,\n\"type\": type,\n\"reward\": reward,");
}
