// The buff maintenance edits on a buff folder of the test's own.
#include <filesystem>
#include <gtest/gtest.h>

#include "engine/core/file_access.h"

#include "tests/tools/contenttool_run.h"

namespace {

namespace fs = std::filesystem;

// Each root used by the tests is a subfolder with its own name, so one test's records do not show
// up in another's run.
const String ROOT = String(LIFESIM_BINARY_DIR) + "/test-buff-maintenance";

// Creates missing parent folders, which lets a record name such as event/BUFF030 carry a
// subfolder. A failed ASSERT leaves only this helper; the calling test goes on and is marked as
// failed.
void write(const String& file, const String& text) {
    fs::create_directories(fs::path(file).parent_path());
    ASSERT_TRUE(FileAccess::write_text(file, text)) << file;
}

// Gives the raw text, so a comparison also notices a record that was rewritten with equal values
// but other spacing.
String text_of(const String& file) {
    String text;
    FileAccess::read_text(file, text);
    return text;
}

// A root whose buff folder holds these records (file name -> members after "record_type").
String buff_root(const String& name, const std::vector<std::pair<String, String>>& buffs) {
    const String root = ROOT + "/" + name;
    fs::remove_all(root);
    // This module lies one folder above buff_datas. The tick edit refers to it from on_tick by its
    // content path without .json.
    write(root + "/scene/scripts/data/buff/EventOnTick.json", R"({"record_type": "EventExpireOnTickModule"})");
    for (const auto& [file, members] : buffs)
        write(root + "/scene/scripts/data/buff/buff_datas/" + file + ".json",
              R"({"record_type": "BuffData", )" + members + "}");
    return root;
}

// Parses the record anew from disk on each call, so it shows what the tool has written so far.
Dictionary buff(const String& root, const String& file) {
    return read_json_file(root + "/scene/scripts/data/buff/buff_datas/" + file + ".json").as_dict();
}

}  // namespace

TEST(BuffMaintenance, TickEditGivesBuffsWithoutDurationTenSecondsUnlessExcluded) {
    // Only BUFF010 qualifies. BUFF007 is excluded by its number, BUFF020 already lasts 5 seconds,
    // event/BUFF030 lies in a subfolder, and NOTES is not named BUFF plus a number.
    const String root = buff_root("tick", {{"BUFF010", R"("id": "BUFF010", "duration": 0.0)"},
                                          {"BUFF007", R"("id": "BUFF007", "duration": 0.0)"},
                                          {"BUFF020", R"("id": "BUFF020", "duration": 5.0)"},
                                          {"event/BUFF030", R"("id": "BUFF030", "duration": 0.0)"},
                                          {"NOTES", R"("id": "NOTES", "duration": 0.0)"}});
    const String untouched[] = {"BUFF007", "BUFF020", "event/BUFF030", "NOTES"};
    // The texts are taken before the run and matched by index with untouched afterwards, so both
    // lists must keep the same order.
    std::vector<String> before;
    for (const String& f : untouched) before.push_back(text_of(root + "/scene/scripts/data/buff/buff_datas/" + f + ".json"));
    String out;
    // No --edit is given here, and the results below are those of the tick edit.
    ASSERT_EQ(run_contenttool("buff-maintenance --content " + root, &out), 0) << out;
    // The added newline lets 007 match as a whole line even when it is the first line of the
    // output.
    EXPECT_NE(("\n" + out).find("\n007\n"), String::npos) << out;
    EXPECT_NE(out.find("修改完成： count: 1"), String::npos);
    const Dictionary changed = buff(root, "BUFF010");
    EXPECT_EQ(changed.get("duration"), Variant(10.0));
    EXPECT_EQ(changed.get("tick_time"), Variant(1.0));
    EXPECT_EQ(changed.get("on_tick"), Variant("scene/scripts/data/buff/EventOnTick"));
    for (size_t i = 0; i < before.size(); ++i)
        EXPECT_EQ(text_of(root + "/scene/scripts/data/buff/buff_datas/" + untouched[i] + ".json"), before[i]) << untouched[i];

    // BUFF7 is not the excluded text 007.
    const String seven = buff_root("seven", {{"BUFF7", R"("id": "BUFF7", "duration": 0.0)"}});
    ASSERT_EQ(run_contenttool("buff-maintenance --content " + seven + " --edit tick", &out), 0) << out;
    EXPECT_EQ(buff(seven, "BUFF7").get("duration"), Variant(10.0));
    // An unknown edit name ends with exit status 2, which std::system reports as 512. A failed
    // edit, as in the key test below, gives 256, which is status 1.
    EXPECT_EQ(run_contenttool("buff-maintenance --edit sideways"), 512);
}

TEST(BuffMaintenance, TagAndDescriptionEditsCoverTheirRanges) {
    std::vector<std::pair<String, String>> buffs;
    // The numbers sit on both sides of each range end: 164 to 172 and the single 213 become
    // MakeBag, 180 to 209 become IncidentBag, while 163, 173, 179 and 210 lie just outside.
    for (int n : {163, 164, 172, 173, 179, 180, 209, 210, 213})
        buffs.push_back({"BUFF" + std::to_string(n), "\"id\": \"BUFF" + std::to_string(n) + R"(", "tags": ["old"])"});
    const String root = buff_root("tags", buffs);
    String out;
    ASSERT_EQ(run_contenttool("buff-maintenance --content " + root + " --edit tags", &out), 0) << out;
    // Five records change: 164, 172, 180, 209 and 213. The new tag replaces the old list instead
    // of joining it.
    EXPECT_NE(out.find("修改完成： count: 5"), String::npos) << out;
    const std::pair<int, Array> expected[] = {{163, {"old"}},         {164, {"MakeBag"}},     {172, {"MakeBag"}},
                                              {173, {"old"}},         {179, {"old"}},         {180, {"IncidentBag"}},
                                              {209, {"IncidentBag"}}, {210, {"old"}},         {213, {"MakeBag"}}};
    for (const auto& [n, tags] : expected)
        EXPECT_EQ(buff(root, "BUFF" + std::to_string(n)).get("tags"), Variant(tags)) << n;

    // Runs on the records the tags edit has just changed. The description becomes a text key made
    // of the id and _DESC.
    ASSERT_EQ(run_contenttool("buff-maintenance --content " + root + " --edit desc", &out), 0) << out;
    EXPECT_EQ(buff(root, "BUFF213").get("description"), Variant("BUFF213_DESC"));
}

TEST(BuffMaintenance, KeyEditsRenameEnglishNamesFromTheNameTables) {
    const String root = buff_root("keys", {
        {"BUFF050", R"("id": "BUFF050", "before_study": {"record_type": "StudyBoostModule",
                       "subject_boost_rates": {"Math": 0.2, "Unknown": 0.1, "Art": 0.3}})"},
        {"BUFF051", R"("id": "BUFF051", "before_work": {"record_type": "WorkSpeedBoostModule",
                       "job_boost_rates": {"Cashier": 0.5}})"},
    });
    // Column one holds the new key and column two the English name to look up. The blanks around
    // Math are trimmed before the lookup, and of the two rows for Art the later one wins. Only the
    // course table is written, which the work edit further down relies on.
    write(root + "/scene/utils/buff_csv/course.csv",
          "Key,en\nCOURSE_NAME_2, Math \n,Nameless\nCOURSE_OLD_ART,Art\nCOURSE_ART,Art\nkey,header again\nlonely\n");
    String out;
    ASSERT_EQ(run_contenttool("buff-maintenance --content " + root + " --edit study-keys", &out), 0) << out;
    EXPECT_NE(out.find("✅ 成功加载 3 个课程本地化映射"), String::npos) << out;
    EXPECT_NE(out.find("🔄 BUFF050 学习: 'Math' -> 'COURSE_NAME_2'"), String::npos);
    EXPECT_NE(out.find("✅ 学习速度更新完成！共更新 1 个buff文件"), String::npos);
    const Dictionary rates =
        buff(root, "BUFF050").get("before_study").as_dict().get("subject_boost_rates").as_dict();
    // A renamed key keeps its place in the record and its rate: Math with 0.2 becomes
    // COURSE_NAME_2 with 0.2. Unknown has no row in the table and stays as it is.
    EXPECT_EQ(rates.keys(), (Array{"COURSE_NAME_2", "Unknown", "COURSE_ART"}));
    EXPECT_EQ(rates.get("COURSE_NAME_2"), Variant(0.2));
    // Each row passed over or changed is named: blanks (row 2), an empty key (3), a repeated name
    // (5), a late header (6), a short row (7).
    for (const char* place : {"course.csv row 2 column 2", "course.csv row 3 column 1", "course.csv row 5 column 2",
                              "course.csv row 6 column 1", "course.csv row 7 column 2"})
        EXPECT_NE(out.find(place), String::npos) << place << "\n" << out;

    // No job table: the work edit stops before any record is touched.
    const String before = text_of(root + "/scene/scripts/data/buff/buff_datas/BUFF051.json");
    EXPECT_EQ(run_contenttool("buff-maintenance --content " + root + " --edit work-keys", &out), 256);
    EXPECT_NE(out.find("❌ 无法加载工作本地化映射"), String::npos) << out;
    EXPECT_EQ(text_of(root + "/scene/scripts/data/buff/buff_datas/BUFF051.json"), before);
}

// The committed buff folder holds no record the edits take: a run changes nothing.
TEST(BuffMaintenance, CommittedContentIsLeftAsItIs) {
    const String root = ROOT + "/content";
    // The copy below has no overwrite option and would fail on files left by an earlier run.
    fs::remove_all(root);
    fs::create_directories(root + "/scene");
    fs::copy(String(LIFESIM_CONTENT_DIR) + "/scene", root + "/scene", fs::copy_options::recursive);
    // The three edits run one after another on the same copy, so the single diff at the end covers
    // them together.
    for (const char* edit : {"tick", "study-keys", "work-keys"})
        EXPECT_EQ(run_contenttool("buff-maintenance --content " + root + " --edit " + edit), 0) << edit;
    EXPECT_EQ(std::system(("diff -r " + String(LIFESIM_CONTENT_DIR) + "/scene " + root + "/scene > /dev/null").c_str()), 0);
}
