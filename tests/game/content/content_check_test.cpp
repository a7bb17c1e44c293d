// Checks the game's content: every record loads, every record path resolves, every table is well
// formed, every key a record or the code shows has its zh and en texts, and every key has its text
// in each language the player can choose. The first test runs
// the same pass over a small broken content root to show each fault is caught.
#include "tests/game/content/content_check.h"

#include <algorithm>
#include <filesystem>
#include <gtest/gtest.h>

#include "engine/core/translation.h"
#include "engine/scene/scene_registry.h"
#include "game/careers/job_constant.h"
#include "game/interface/warning_text.h"
#include "game/simulation/menu/language.h"

using namespace content_check;

namespace {

// Points the content root somewhere for one test and restores it after.
class ContentRootScope {
public:
    // The member initialiser runs before the body, so saved_ holds the old root and not the new
    // one. Scopes may nest as long as they end in reverse order, as locals do.
    explicit ContentRootScope(const String& root) : saved_(Paths::content_root()) { Paths::set_content_root(root); }
    ~ContentRootScope() { Paths::set_content_root(saved_); }

private:
    String saved_;
};

// Counts the lines that contain the text, not its occurrences: a line naming it twice counts once.
long count_in(const std::vector<String>& problems, const String& what) {
    return std::count_if(problems.begin(), problems.end(), [&](const String& p) { return p.find(what) != String::npos; });
}

// Both texts must stand in the same line. A place named in one problem and a fault named in
// another don't make a match.
bool mentions(const std::vector<String>& problems, const String& a, const String& b) {
    for (const String& p : problems)
        if (p.find(a) != String::npos && p.find(b) != String::npos) return true;
    return false;
}

// Message keys the code hands to message boxes, warning panels and job panels.
std::vector<KeyUse> code_message_keys() {
    std::vector<KeyUse> keys;
    // The origin given with each key is what untranslated prints before it, so a failure tells
    // which part of the code uses the key.
    for (const String* k : WarningText::all()) keys.push_back({"WarningText", *k});
    // Only the dictionary keys are shown as text; the rates they map to play no part here.
    for (const Dictionary* table : {&JobConstant::emotion_effect_dict, &JobConstant::sleep_effect_dict})
        for (const auto& [label, rate] : *table) keys.push_back({"JobConstant", label.to_string()});
    // Keys game code shows directly (rewards, day pass, living expenses).
    // Purchase results.
    for (const char* k : {"ITEM_BUY_FAIL", "ITEM_BUY_COUNT_MUST_HAVE", "ITEM_BUY_NOT_ENOUGH_GOLD", "HOUSE_BUY_SUCCESS",
                          "ITEM_BUY_SUCCESS"})
        keys.push_back({"ItemManager", k});
    for (const char* k : {"NEW_ITEM_TITLE", "NEW_PHOTO_TITLE", "PHOTO_SHOW_TEXT", "NEW_RECIPE_TITLE",
                          "DAY_PASS_REWARD_TEXT_1", "INFO_LIVING_EXPENSES", "DELETE_SLOT_TITLE", "DELETE_SLOT_TEXT",
                          "DIFFICULTY_BUTTON1", "DIFFICULTY_BUTTON2", "DIFFICULTY_BUTTON3", "TRANSITION_LOAD_FAILED",
                          "MENU_SLOT_NAME", "MENU_CONFIRM", "MENU_CANCEL", "MENU_DELETE"})
        keys.push_back({"game code", k});
    // Crafting and the activity buff effects.
    for (const char* k : {"CRAFT_WORK_EFFECT",
                          "FOOD_COOKING_QUALITY_POOR",
                          "FOOD_COOKING_QUALITY_NORMAL",
                          "FOOD_COOKING_QUALITY_DELICIOUS",
                          "EFFECT_HUNGER",
                          "EFFECT_EMOTION",
                          "EFFECT_HEALTH",
                          "EFFECT_SLEEP",
                          "EXTRA_QUESTION_ON_WRONG",
                          "UNIQE_EFFECT_USED",
                          "REFRESH_SCOOL_SCHEDULE",
                          "REFRESH_JOB_BOARD",
                          "NO_ACTIVE_EVENTS",
                          "SPEDD_FORCE_EFFECT_ACTIVE",
                          "REPUTATION_ADD",
                          "WAYBILL_TITLE",
                          "WAYBILL_AMOUNT",
                          "WAYBILL_BUY",
                          "WAYBILL_CLOSE",
                          "WAYBILL_TOTAL",
                          "WAYBILL_NO_OFFER"})
        keys.push_back({"crafting", k});
    // The travel menu.
    for (const char* k : {"TRAVEL_MENU_NEAR", "TRAVEL_MENU_FAR", "TRAVEL_MENU_DESTINATIONS", "TRAVEL_MENU_CLOSE", "TRAVEL_DESTINATION_NONE"})
        keys.push_back({"travel", k});
    // NPC bodies: the lover actions, and each template's greeting and bubbles.
    for (const char* k : {"NPC_ACTION_KISS", "NPC_ACTION_MAKELOVE"}) keys.push_back({"NPC bodies", k});
    for (const char* scene : {"scene/NPC/npc_template_a", "scene/NPC/npc_template_b"}) {
        // The body is built just to read its properties, and the unique_ptr deletes it at the end
        // of each round. A scene that can't be built adds no keys.
        std::unique_ptr<Node> body(SceneRegistry::instantiate(scene));
        if (!body) continue;
        keys.push_back({scene, body->get("npc_greeting_words").to_string()});
        // npc_words maps a list name to an array of lines. Each line is taken as a translation
        // key, without the key shape test that some record fields get.
        for (const auto& [list, lines] : body->get("npc_words").as_dict())
            for (const Variant& line : lines.as_array()) keys.push_back({scene, line.to_string()});
    }
    return keys;
}

// Creates the parent folders first, so a fixture file can be written at any depth. The function
// returns void because ASSERT_TRUE needs that; a failed write ends this helper but not the test
// that called it.
void write(const std::filesystem::path& file, const String& text) {
    std::filesystem::create_directories(file.parent_path());
    ASSERT_TRUE(FileAccess::write_text(file.string(), text)) << file;
}

}  // namespace

// Writes one broken example per fault, runs the checks on it, then looks for each expected line.
// The exact counts at the end make sure the sound parts of the fixture raise nothing, so a new
// fixture file or fault has to be reflected in them.
TEST(ContentCheck, CatchesEveryKindOfBrokenContent) {
    const std::filesystem::path root = std::filesystem::path(LIFESIM_BINARY_DIR) / "content_check_fixture";
    // Files left over from an interrupted run would be picked up by the checks and upset the
    // counts below.
    std::filesystem::remove_all(root);
    // Two of the three paths are broken. event2 exists, so the first child passes and the fault is
    // reported at index 1; the reward holds no path at all.
    write(root / "resource/event/event1.json",
          R"({"record_type": "EventData", "eid": "1", "child_events": ["resource/event/event2", "resource/event/gone"],
              "dialog_list": ["res://resource/dialog/missing.tres"], "reward": {"gold": 10}})");
    write(root / "resource/event/event2.json", R"({"record_type": "EventData", "eid": "2", "chance": [1, 2]})");
    // The text breaks off after the colon, so parsing fails and the record is dropped before its
    // class is looked at.
    write(root / "resource/event/broken.json", R"({"record_type": "EventData", "eid": )");
    write(root / "resource/event/typo.json", R"({"record_type": "EventData", "event_nmae": "x"})");
    // Valid JSON, but without a class name: check_records reports it and goes on without trying to
    // load it.
    write(root / "resource/event/nameless.json", R"({"eid": "3"})");
    write(root / "resource/event/alien.json", R"({"record_type": "NoSuchRecordClass"})");
    // Carries two faults that end up in different lists: the dangling path goes to the record
    // problems, while the job name becomes a text key that untranslated reports later.
    write(root / "resource/job/job1.json", R"({"record_type": "JobData", "job_name": "JOB_UNTRANSLATED",
              "self_talk_list": {"good": ["resource/dialog/talk9"]}})");
    // The content field may be plain text and has no key shape, so it is not collected. ANSWER_KEY
    // has the shape and is looked up in the tables.
    write(root / "resource/dialog/talk1.json",
          R"({"record_type": "DialogData", "content": "Just a plain line.", "correct_answer": "ANSWER_KEY"})");
    // Row numbers in the reports count the header as row 1, so SHORT_ROW is row 3 and NO_EN row 4.
    // SHORT_ROW is left out of the entries for its width; NO_EN stays in, since only an empty zh
    // cell is a fault at reading time.
    write(root / "translations/a.csv",
          "key,zh,en\nANSWER_KEY,答案,Answer\nSHORT_ROW,只有中文\nNO_EN,中文,\n"
          "ARGS,%s 和 %s,%s only\n\"QUOTED,KEY\",\"逗号,中文\",\"comma, en\"\n");
    // Repeats a key of a.csv. The entry read first is kept, so this test relies on a.csv being
    // read before b.csv. With its only row refused, b.csv owns no entry and check_locales has
    // nothing to say about it.
    write(root / "translations/b.csv", "key,zh,en\nANSWER_KEY,又一个,Again\n");
    // The first column is not "key", so the whole table is skipped after one problem line.
    write(root / "translations/bad_header.csv", "id,zh,en\nX,x,x\n");
    // After the sound first row, each row has exactly one fault in one language. In SWAPPED the
    // French text has both directives but in the order %d, %s; as directives are compared in
    // order, that differs from %s, %d in zh.
    write(root / "translations/c.csv",
          "key,zh,en,de,fr,ja,ko\n"
          "GOOD,好 %s [b]粗[/b],good %s [b]bold[/b],gut %s [b]fett[/b],bon %s [b]gras[/b],良い %s [b]太[/b],"
          "좋은 %s [b]굵게[/b]\n"
          "NO_JA,无,none,kein,aucun,,없음\n"
          "LOST_ARG,%s 与 %d,%s and %d,%s und,%s et %d,%s と %d,%s 와 %d\n"
          "SWAPPED,%s 与 %d,%s and %d,%s und %d,%d et %s,%s と %d,%s 와 %d\n"
          "LOST_TAG,[color=#FF3366]红[/color],[color=#FF3366]red[/color],[color=#FF3366]rot[/color],"
          "[color=#FF3366]rouge[/color],赤,[color=#FF3366]빨강[/color]\n"
          "LOST_NAMED,{0} 到了,{0} arrived,{0} ist da,{0} est là,{0}が来た,도착했다\n");
    write(root / "tables/t.csv", "id,a,b\n1,2,3\n4,5\n");

    // Must come before check_records, which lists, loads and resolves paths under the current
    // content root. The two table checks get their folder as an argument and don't depend on it.
    ContentRootScope scope(root.string());
    const RecordReport records = check_records();
    const TranslationTables tables = read_translation_tables((root / "translations").string());
    const std::vector<String> table_problems = check_table_widths((root / "tables").string());
    const std::vector<String> keys = untranslated(tables, records.text_keys);
    std::vector<String> locales;
    // The languages come from the game's own list, so the counts for a.csv and c.csv below depend
    // on it: one more language without a column in these tables adds a line to each.
    for (const auto& [language, name] : LANGUAGE_NAMES) locales.push_back(language_code(int64_t(language)));
    const std::vector<String> texts = check_locales(tables, locales);

    struct Case {
        const std::vector<String>* problems;
        const char* where;
        const char* what;
    };
    // Each case names the list to search, the place and the fault; the last two must appear
    // together in one line of that list.
    const Case cases[] = {
        {&records.problems, "resource/event/event1.child_events[1]", "resource/event/gone"},
        {&records.problems, "resource/event/event1.dialog_list[0]", "missing.tres"},
        {&records.problems, "resource/event/event2", "chance"},  // wrong value type, skipped by the loader
        {&records.problems, "resource/event/broken", "not a JSON object"},
        {&records.problems, "resource/event/typo", "event_nmae"},
        {&records.problems, "resource/event/nameless", "names no class"},
        {&records.problems, "resource/event/alien", "does not load"},
        {&records.problems, "resource/job/job1.self_talk_list.good[0]", "resource/dialog/talk9"},
        {&keys, "resource/job/job1.job_name", "JOB_UNTRANSLATED"},
        {&tables.problems, "a.csv row 3", "2 cells"},
        {&texts, "a.csv row 4 (NO_EN) \"en\"", "empty text"},
        {&texts, "a.csv row 5 (ARGS) \"en\"", "format directives"},
        {&texts, "a.csv", "no \"ko\" column"},
        {&texts, "c.csv row 3 (NO_JA) \"ja\"", "empty text"},
        {&texts, "c.csv row 4 (LOST_ARG) \"de\"", "format directives"},
        {&texts, "c.csv row 5 (SWAPPED) \"fr\"", "format directives"},
        {&texts, "c.csv row 6 (LOST_TAG) \"ja\"", "tags"},
        {&texts, "c.csv row 7 (LOST_NAMED) \"ko\"", "tags"},
        {&tables.problems, "b.csv row 2", "already defined"},
        {&tables.problems, "bad_header.csv", "header"},
        {&table_problems, "t.csv row 3", "2 cells"},
    };
    // A failed case prints its whole list, which shows whether the fault was missed or merely
    // worded differently.
    for (const Case& c : cases)
        EXPECT_TRUE(mentions(*c.problems, c.where, c.what)) << c.where << " / " << c.what << joined(*c.problems);

    // Sound content gives no problem: resolvable paths, plain dialogue text, quoted cells.
    auto count = [&](const char* where) {
        return std::count_if(records.problems.begin(), records.problems.end(),
                             [&](const String& p) { return p.find(where) != String::npos; });
    };
    // The two broken paths and nothing more: the link to event2 must not be reported.
    EXPECT_EQ(count("resource/event/event1"), 2) << joined(records.problems);
    EXPECT_EQ(count("resource/job/job1"), 1) << joined(records.problems);
    EXPECT_EQ(count("resource/dialog/talk1"), 0) << joined(records.problems);
    EXPECT_EQ(keys.size(), 1u) << joined(keys);  // "Just a plain line." is text; ANSWER_KEY is translated
    // The quoted comma belongs to the cell. If it split the key, the row would be too wide and
    // would never become an entry.
    EXPECT_EQ(tables.entries.count("QUOTED,KEY"), 1u);
    EXPECT_EQ(tables.entries.at("QUOTED,KEY").en, "comma, en");
    EXPECT_EQ(count_in(texts, "c.csv"), 5) << joined(texts);  // the good row gives none
    EXPECT_EQ(count_in(texts, "a.csv"), 6) << joined(texts);  // four missing columns, two bad texts
    // Six events, one job and one dialogue. Records are counted before they are read, so the
    // broken ones are included.
    EXPECT_EQ(records.records, 8u);
    // The checks above are EXPECTs, which don't stop the test, so the folder is removed even when
    // some of them fail.
    std::filesystem::remove_all(root);
}

class GameContent : public ::testing::Test {
protected:
    // A new fixture object is made for each test, so the real content root is set before the test
    // body and the former one is restored after it.
    ContentRootScope scope_{LIFESIM_CONTENT_DIR};
    const String translations_dir_ = String(LIFESIM_CONTENT_DIR) + "/translations";
};

TEST_F(GameContent, EveryRecordLoadsAndItsPathsResolve) {
    RecordReport records = check_records();
    // Without records the problem list would be empty too, and the test would pass having checked
    // nothing.
    EXPECT_GT(records.records, 0u) << "no records under " << LIFESIM_CONTENT_DIR << "/resource";
    // The NPCs name the dates they like before the date records are generated; until the date
    // folder exists those names are expected to point nowhere (a date invitation then ends).
    const String dates = "resource/npc_data/date_scene_data/";
    if (!FileAccess::dir_exists(Paths::content_path(dates)))
        std::erase_if(records.problems, [&dates](const String& p) {
            // Repeats the wording check_references uses for a dictionary key, so a change to that
            // message must be made here as well. Only these keys are forgiven: a broken path in
            // another field, or in the value beside such a key, still fails.
            return p.find(".npc_prefer_date_scene key: \"" + dates) != String::npos;
        });
    EXPECT_TRUE(records.problems.empty()) << joined(records.problems);
}

TEST_F(GameContent, TablesAreWellFormed) {
    const TranslationTables tables = read_translation_tables(translations_dir_);
    EXPECT_FALSE(tables.entries.empty());
    EXPECT_TRUE(tables.problems.empty()) << joined(tables.problems);
    const std::vector<String> table_problems = check_table_widths(String(LIFESIM_CONTENT_DIR) + "/tables");
    EXPECT_TRUE(table_problems.empty()) << joined(table_problems);

    // The glyph table: every row well formed and every path once.
    String glyphs;
    ASSERT_TRUE(FileAccess::read_text(String(LIFESIM_CONTENT_DIR) + "/" + GlyphTable::TABLE_PATH, glyphs));
    std::vector<String> glyph_problems;
    // The sink writes to a local vector by reference, so it has to be removed before that vector
    // goes away. Only warnings are kept; other output is ignored.
    const int sink = add_print_sink([&](PrintChannel ch, const String& text) {
        if (ch == PrintChannel::WARNING) glyph_problems.push_back(text);
    });
    // An EXPECT, not an ASSERT: a failure must not leave the test before the sink is removed.
    EXPECT_FALSE(GlyphTable::parse(glyphs, GlyphTable::TABLE_PATH).empty());
    remove_print_sink(sink);
    EXPECT_TRUE(glyph_problems.empty()) << joined(glyph_problems);
}

TEST_F(GameContent, KeysOfRecordsAndCodeAreTranslated) {
    const TranslationTables tables = read_translation_tables(translations_dir_);
    // Only the collected keys matter here; the problems of the same pass are judged by
    // EveryRecordLoadsAndItsPathsResolve.
    const std::vector<String> record_keys = untranslated(tables, check_records().text_keys);
    EXPECT_TRUE(record_keys.empty()) << joined(record_keys);
    const std::vector<String> code_keys = untranslated(tables, code_message_keys());
    EXPECT_TRUE(code_keys.empty()) << joined(code_keys);
    const std::vector<KeyUse> seed_keys = category_seed_keys();
    // An empty list would pass the next check without testing a single category.
    EXPECT_FALSE(seed_keys.empty());
    const std::vector<String> category_keys = untranslated(tables, seed_keys);
    EXPECT_TRUE(category_keys.empty()) << joined(category_keys);

    // The game's own loader reads the same texts in every language.
    TranslationServer server;
    EXPECT_GT(server.load_dir(translations_dir_), 0);
    for (const auto& [language, name] : LANGUAGE_NAMES) {
        const String locale = language_code(int64_t(language));
        server.set_locale(locale);
        for (const KeyUse& use : code_message_keys()) {
            auto it = tables.entries.find(use.key);
            // Keys without an entry have already failed above, and a missing locale column is left
            // to EveryKeyHasItsTextInEveryLanguage, so neither is reported twice.
            if (it == tables.entries.end() || !it->second.texts.count(locale)) continue;
            // Compares with the cell exactly as written, so spaces trimmed or escapes changed by
            // the server's reading would show up here.
            EXPECT_EQ(server.translate(use.key), it->second.texts.at(locale)) << locale << " " << use.key;
        }
    }
}

// Each key has its text in every language of the settings panel, keeping the zh text's format
// directives in order and its placeholders and tags.
TEST_F(GameContent, EveryKeyHasItsTextInEveryLanguage) {
    const TranslationTables tables = read_translation_tables(translations_dir_);
    // check_locales finds no problem in an empty table set, so the test has to stop here.
    ASSERT_FALSE(tables.entries.empty());
    std::vector<String> locales;
    for (const auto& [language, name] : LANGUAGE_NAMES) locales.push_back(language_code(int64_t(language)));
    // The zh texts are the yardstick and are not judged here; an empty one is reported by
    // read_translation_tables and fails TablesAreWellFormed.
    const std::vector<String> problems = check_locales(tables, locales);
    EXPECT_TRUE(problems.empty()) << problems.size() << " problems:" << joined(problems);
}
