/*
 * Runs the gen-dialogs and gen-investments subcommands of contenttool on fixture tables, on a
 * table written in place and on the shipped tables, then compares the JSON they leave behind with
 * the expected forms. Every test works in the same output folder and empties it before its first
 * run, so the tests must not run at the same time. Expected files are listed by name and checked
 * in turn, both sides being parsed, so layout in the text does not matter.
 */
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>

#include "engine/core/file_access.h"
#include "engine/core/json.h"

#include "tests/tools/contenttool_run.h"

namespace {

const String OUT = String(LIFESIM_BINARY_DIR) + "/test-gen-dialogs";

// An unreadable file gives nil, which is equal to no expected dictionary.
Variant read_json(const String& file) {
    String text;
    if (!FileAccess::read_text(file, text)) return Variant();
    return JSON::parse(text);
}

struct Expected {
    const char* file;
    const char* json;  // nullptr: the file must not exist; "": it exists
};

// Checks the listed files only; others in the folder are ignored. The assertion on a missing file
// leaves this helper at once, so the entries after it go unchecked while the calling test runs on.
void expect_files(const String& dir, const std::vector<Expected>& table) {
    for (const Expected& e : table) {
        SCOPED_TRACE(e.file);
        const String file = dir + "/" + e.file;
        // The null test has to come before *e.json below, which reads the first character to tell
        // the empty string from a real form.
        if (!e.json) {
            EXPECT_FALSE(FileAccess::exists(file));
            continue;
        }
        ASSERT_TRUE(FileAccess::exists(file));
        if (!*e.json) continue;
        EXPECT_EQ(read_json(file), JSON::parse(e.json));
    }
}

}  // namespace

TEST(GenDialogs, TableRowsBecomeRecordsAndTheIdleList) {
    // Without this, a dialog4.json or dialog6.json from an earlier run would look as if the
    // generator had written it.
    std::filesystem::remove_all(OUT);
    const String table = String(LIFESIM_FIXTURES_DIR) + "/tools/dialog_table.csv";
    ASSERT_EQ(run_contenttool("gen-dialogs " + table + " " + OUT), 0);
    // Dialog 2 is self_talk like dialog 1 but is not in the idle list, so the type alone does not
    // put a line there.
    expect_files(
        OUT,
        {
            {"dialog1.json", R"({"record_type": "DialogData", "did": "1", "content": "LINE_ONE", "type": "self_talk",
            "correct_answer": "", "wrong_answer": "", "can_record": true, "dialog_context": {}})"},
            {"dialog2.json", R"({"record_type": "DialogData", "did": "2", "content": "LINE_TWO", "type": "self_talk",
            "correct_answer": "", "wrong_answer": "", "can_record": false, "dialog_context": {}})"},
            {"dialog3.json", R"({"record_type": "DialogData", "did": "3", "content": "2 + 2?", "type": "question",
            "correct_answer": "4", "wrong_answer": "5", "can_record": false, "dialog_context": {}})"},
            {"dialog4.json", nullptr},  // no content
            {"dialog5.json",
             R"({"record_type": "DialogData", "did": "5", "content": "Heard of it?", "type": "chat_event",
            "correct_answer": "", "wrong_answer": "", "can_record": false,
            "dialog_context": {"mentioned_investment": "resource/investment/investment7", "mood": 3}})"},
            {"dialog6.json", nullptr},  // a row of another width
            {"idle_self_talk_list.json",
             R"({"idle_self_talk_list": ["resource/dialog_data/dialog1", "resource/dialog_data/dialog7"]})"},
        });
}

TEST(GenDialogs, ContextTokensInTextValuesBecomeOptionPaths) {
    // Only the first token of a value is replaced; the rest of the value stays.
    std::filesystem::remove_all(OUT);
    // The table is written straight into OUT, so the folder must exist first. The generator gets
    // OUT/out, which keeps its records apart from its input.
    std::filesystem::create_directories(OUT.c_str());
    const String table = OUT + "/context.csv";
    ASSERT_TRUE(FileAccess::write_text(table,
                                       "id,content,dialog_context\n"
                                       "9,x,\"tip: investmentid12, other: plain\"\n"
                                       "10,y,tip: investmentidab_3\n"));
    ASSERT_EQ(run_contenttool("gen-dialogs " + table + " " + OUT + "/out"), 0);
    // The cell is quoted because it holds a comma, which then parts the two context entries.
    // "investmentid12" becomes resource/investment/investment12, and "plain" has no token and
    // stays.
    const Dictionary nine = read_json(OUT + "/out/dialog9.json").as_dict();
    EXPECT_EQ(nine.get("dialog_context"),
              Variant(Dictionary{{"tip", "resource/investment/investment12"}, {"other", "plain"}}));
    // The id after "investmentid" need not be a number: "ab_3" is taken whole, underscore
    // included.
    EXPECT_EQ(read_json(OUT + "/out/dialog10.json").as_dict().get("dialog_context"),
              Variant(Dictionary{{"tip", "resource/investment/investmentab_3"}}));
}

TEST(GenDialogs, AMissingTableFailsAndWritesNothing) {
    std::filesystem::remove_all(OUT);
    std::filesystem::create_directories((OUT + "/keep").c_str());
    // Stands for the output of an earlier good run, which a failed run must leave as it is.
    ASSERT_TRUE(FileAccess::write_text(OUT + "/keep/idle_self_talk_list.json", R"({"idle_self_talk_list": ["a"]})"));
    for (const char* sub : {"gen-dialogs", "gen-investments"}) {
        SCOPED_TRACE(sub);
        const int rc = run_contenttool(String(sub) + " " + OUT + "/no_such_table.csv " + OUT + "/keep");
        // -1 means that the tool could not be run. It has its own assertion because it would also
        // satisfy the check for a non-zero code below.
        ASSERT_NE(rc, -1) << "contenttool not built";
        EXPECT_NE(rc, 0);
        EXPECT_NE(run_contenttool(String(sub) + " " + OUT + "/keep " + OUT + "/keep"), 0) << "a folder is no table";
        EXPECT_NE(run_contenttool(sub), 0) << "usage";
    }
    EXPECT_EQ(read_json(OUT + "/keep/idle_self_talk_list.json"), JSON::parse(R"({"idle_self_talk_list": ["a"]})"));
    // The count catches a new file beside the list; the comparison above catches a change to the
    // list itself.
    EXPECT_EQ(FileAccess::list_dir(OUT + "/keep").size(), 1u);
}

TEST(GenInvestments, NamedRowsBecomeOptionsAndTheOptionList) {
    std::filesystem::remove_all(OUT);
    const String table = String(LIFESIM_FIXTURES_DIR) + "/tools/investment_table.csv";
    ASSERT_EQ(run_contenttool("gen-investments " + table + " " + OUT), 0);
    expect_files(
        OUT,
        {
            {"investment1.json", R"({"record_type": "InvestmentData", "iid": "1", "type": "food",
            "investment_name": "INVEST_A", "icon": "resource/investment/icon/tea", "description": "DESC_A"})"},
            {"investment2.json", nullptr},  // no name
            {"investment3.json", R"({"record_type": "InvestmentData", "iid": "3", "type": "realty",
            "investment_name": "INVEST_C", "icon": "resource/investment/icon/", "description": "DESC_C"})"},
            {"available_investment.json",
             R"({"available_investment": ["resource/investment/investment1", "resource/investment/investment3"]})"},
        });

    // Emptied again, or the option list of the first run would still be there and the nullptr
    // entry would fail.
    std::filesystem::remove_all(OUT);
    ASSERT_EQ(run_contenttool("gen-investments " + table + " " + OUT + " --ignore-progress"), 0);
    // The record's contents were compared above, so here it only has to exist: --ignore-progress
    // leaves out the list and still writes the records.
    expect_files(OUT, {{"investment1.json", ""}, {"available_investment.json", nullptr}});
}

TEST(GenDialogs, ShippedContentIsWhatTheGeneratorsWrite) {
    const String content = String(LIFESIM_SOURCE_DIR) + "/content";
    struct Shipped {
        const char* subcommand;
        const char* table;
        const char* folder;
    };
    for (const Shipped& s : {Shipped{"gen-dialogs", "dialog_table.csv", "resource/dialog_data"},
                             Shipped{"gen-investments", "investment_table.csv", "resource/investment"}}) {
        SCOPED_TRACE(s.subcommand);
        // Emptied for each subcommand, so the listing below holds the files of this run alone and
        // none are looked up in the other's shipped folder.
        std::filesystem::remove_all(OUT);
        ASSERT_EQ(run_contenttool(String(s.subcommand) + " " + content + "/tables/" + s.table + " " + OUT), 0);
        const std::vector<String> written = FileAccess::list_dir(OUT);
        // With no files written, the loop below would compare nothing and the test would pass.
        ASSERT_FALSE(written.empty());
        for (const String& name : written) {
            SCOPED_TRACE(name);
            EXPECT_EQ(read_json(OUT + "/" + name), read_json(content + "/" + s.folder + "/" + name))
                << "regenerate with contenttool " << s.subcommand;
        }
    }
}
