/*
 * Pins down what the cell readers and condition helpers of ExpressionUtils return for given texts,
 * malformed ones included. The notation tables pair a cell with its expected dictionary;
 * expect_cases runs the reader and compares both sides as stringified text, so key order and the
 * difference between 1 and 1.0 count. The condition tests check truth values, the console lines
 * written and that a text is not answered from stale parsing. The last test collects the readers'
 * notes through a NotationNotes scope.
 */
#include "game/simulation/utils/expression_utils.h"

#include <functional>
#include <limits>
#include <gtest/gtest.h>

#include "engine/core/print.h"

namespace {

// Stringified text keeps key order and tells ints from reals, so it compares both.
String text_of(const Dictionary& d) { return Variant(d).stringify(); }

// The condition key is left out when empty, and the keys go in as amount, chance, condition,
// because text_of sees their order.
Dictionary entry(const Variant& amount, const Variant& chance, const String& condition = "") {
    Dictionary e{{"amount", amount}, {"chance", chance}};
    if (!condition.empty()) e["condition"] = condition;
    return e;
}

struct NotationCase {
    const char* cell;
    Dictionary expected;
};

void expect_cases(const std::vector<NotationCase>& cases, Dictionary (*convert)(const String&)) {
    for (const NotationCase& c : cases) EXPECT_EQ(text_of(convert(c.cell)), text_of(c.expected)) << "cell: " << c.cell;
}

// Default arguments are not part of a function pointer's type, so a reader with further defaulted
// parameters needs a one-argument wrapper to fit expect_cases.
Dictionary reward(const String& s) { return ExpressionUtils::convert_s_to_dict(s); }
Dictionary pick(const String& s) { return ExpressionUtils::convert_s_to_dict4(s); }

// Collects the console lines written while it lives.
struct ConsoleLines {
    std::vector<String> lines;
    int handle;
    // The sink captures this, so the object must stay where it was built until the destructor
    // removes the sink.
    ConsoleLines() {
        handle = add_print_sink([this](PrintChannel, const String& line) { lines.push_back(line); });
    }
    ~ConsoleLines() { remove_print_sink(handle); }
};

}  // namespace

// Groups come first in the result even when the cell has them last, and commas inside brackets do
// not split the group. An amount needs exactly one blank before the name: "2  gold" falls back to
// 1 and "75gold" gives nothing. A repeated name keeps its first place but takes the last value, so
// "gold, 2 hunger, 3 gold" is gold 3, then hunger 2. A dot makes the amount a real, even in "2.
// gold".
TEST(ExpressionUtilsReward, CellsGiveGroupsThenPlainEntries) {
    expect_cases(
        {
            {"50 gold, -2 hunger, 2 WP12, 0.5 health, [WP1:60, 2 WP2:30'hunger < 30', nothing:10]",
             Dictionary{{"group1", Dictionary{{"WP1", entry(1, 60.0)},
                                              {"WP2", entry(2, 30.0, "hunger < 30")},
                                              {"nothing", entry(1, 10.0)}}},
                        {"gold", 50},
                        {"hunger", -2},
                        {"WP12", 2},
                        {"health", 0.5}}},
            {"repeatable, 2 active", Dictionary{{"repeatable", 1}, {"active", 2}}},
            {"1 courseskill, 75 gold, suvernior44", Dictionary{{"courseskill", 1}, {"gold", 75}, {"suvernior44", 1}}},
            {"2  gold", Dictionary{{"gold", 1}}},
            {"75gold", Dictionary{}},
            {"gold 5", Dictionary{{"gold", 1}}},
            {"gold:5", Dictionary{}},
            {"gold:5 x", Dictionary{{"x", 5}}},
            {"3 gold, 4 gold", Dictionary{{"gold", 4}}},
            {"gold, 2 hunger, 3 gold", Dictionary{{"gold", 3}, {"hunger", 2}}},
            {"a.b.c", Dictionary{{"a.b", 1}, {"c", 1}}},
            {"1.5 gold", Dictionary{{"gold", 1.5}}},
            {"2. gold", Dictionary{{"gold", 2.0}}},
            {"2 金币, 金币", Dictionary{}},
            {"", Dictionary{}},
        },
        reward);
}

// Amounts in a group are bare digits: the sign of -2 is passed over, and 1.5 is read from after
// the dot as 5. One blank before the colon is accepted; two drop the entry but keep the empty
// group. A written chance is a real, 5.0, while a missing one takes the default, the integer 1. A
// condition after a written chance must follow without a blank, or it is lost. In "[a [b:1] c" the
// group starts at the inner bracket, and a and c are plain entries.
TEST(ExpressionUtilsReward, GroupEntriesFollowAmountNameColonChanceCondition) {
    expect_cases(
        {
            {"[-2 WP1:5]", Dictionary{{"group1", Dictionary{{"WP1", entry(2, 5.0)}}}}},
            {"[2 WP1:5]", Dictionary{{"group1", Dictionary{{"WP1", entry(2, 5.0)}}}}},
            {"[1.5 WP1:2]", Dictionary{{"group1", Dictionary{{"WP1", entry(5, 2.0)}}}}},
            {"[2  WP1:2]", Dictionary{{"group1", Dictionary{{"WP1", entry(1, 2.0)}}}}},
            {"[WP1 : 2]", Dictionary{{"group1", Dictionary{{"WP1", entry(1, 2.0)}}}}},
            {"[WP1  :2]", Dictionary{{"group1", Dictionary{}}}},
            {"[WP1:5 'x > 1']", Dictionary{{"group1", Dictionary{{"WP1", entry(1, 5.0)}}}}},
            {"[WP1: 'x > 1']", Dictionary{{"group1", Dictionary{{"WP1", entry(1, 1, "x > 1")}}}}},
            {"[WP1:-2.5]", Dictionary{{"group1", Dictionary{{"WP1", entry(1, -2.5)}}}}},
            {"[WP1:'']", Dictionary{{"group1", Dictionary{{"WP1", entry(1, 1)}}}}},
            {"[WP1, WP2:1]", Dictionary{{"group1", Dictionary{{"WP2", entry(1, 1.0)}}}}},
            {"[WP1:5, WP2:1, WP1:7]",
             Dictionary{{"group1", Dictionary{{"WP1", entry(1, 7.0)}, {"WP2", entry(1, 1.0)}}}}},
            {"[a:1][b:2]",
             Dictionary{{"group1", Dictionary{{"a", entry(1, 1.0)}}}, {"group2", Dictionary{{"b", entry(1, 2.0)}}}}},
            {"[x] y] [z:1]", Dictionary{{"group1", Dictionary{}}, {"group2", Dictionary{{"z", entry(1, 1.0)}}}}},
            {"[WP2:1", Dictionary{}},
            {"[a [b:1] c", Dictionary{{"group1", Dictionary{{"b", entry(1, 1.0)}}}, {"a", 1}, {"c", 1}}},
        },
        reward);
}

TEST(ExpressionUtilsReward, DefaultsComeFromTheCaller) {
    // The empty chance after the colon takes 0.5, and the amount 3 fills in for the plain entry as
    // well as the one in the group.
    Dictionary d = ExpressionUtils::convert_s_to_dict("gold, [WP1:]", 3, 0.5);
    EXPECT_EQ(text_of(d), text_of(Dictionary{{"group1", Dictionary{{"WP1", entry(3, 0.5)}}}, {"gold", 3}}));
}

// A group is read only with its two counts before it, at most one blank away; with two blanks, or
// no counts, there is no group. No comma is needed between groups, so "1/1 [a:1] 3/4 [b:2]" gives
// two.
TEST(ExpressionUtilsPick, GroupsNeedThePickAndDrawCounts) {
    auto group = [](int p, int t, std::initializer_list<Dictionary::Entry> entries) {
        Dictionary g{{"pick_amount", p}, {"total_amount", t}};
        for (const auto& e : entries) g[e.first] = e.second;
        return g;
    };
    expect_cases(
        {
            {"2/5 [WP7:50, 3 WP8:30, nothing:20] 10 gold",
             Dictionary{{"group1",
                         group(2, 5, {{"WP7", entry(1, 50.0)}, {"WP8", entry(3, 30.0)}, {"nothing", entry(1, 20.0)}})},
                        {"gold", 10}}},
            {"2/5[WP1:5]", Dictionary{{"group1", group(2, 5, {{"WP1", entry(1, 5.0)}})}}},
            {"1/1 [a:1] 3/4 [b:2]", Dictionary{{"group1", group(1, 1, {{"a", entry(1, 1.0)}})},
                                               {"group2", group(3, 4, {{"b", entry(1, 2.0)}})}}},
            {"2/5  [WP1:5], [WP1:5]", Dictionary{}},
            {"[WP1:5'hunger < 30']", Dictionary{{"hunger", 1}}},
        },
        pick);
}

// A run of 200000 digits without a name is no entry, and the reader must get past it without
// losing what follows: "2 gold" after the bracket and "3 a:1" after the comma are still read. A
// bracket holding only digits leaves an empty group.
TEST(ExpressionUtilsPick, LongDigitRunsEndWithTheSameResult) {
    const String run(200000, '7');
    EXPECT_TRUE(reward(run).empty());
    EXPECT_TRUE(pick(run).empty());
    EXPECT_TRUE(pick(run + "/" + run + "x").empty());
    EXPECT_EQ(text_of(reward("1." + run + "x, [" + run + "] 2 gold")),
              text_of(Dictionary{{"group1", Dictionary{}}, {"gold", 2}}));
    EXPECT_EQ(
        text_of(pick("1/2 [" + run + ", 3 a:1]")),
        text_of(Dictionary{{"group1", Dictionary{{"pick_amount", 1}, {"total_amount", 2}, {"a", entry(3, 1.0)}}}}));
}

// The key is the word right before the colon, so "x-y: 3" is filed under y. The value ends at a
// blank or comma, and further colons belong to it: "a: b:c" gives b:c. A dot or exponent makes a
// number real, so 1e2 is 100.0, while true and false stay texts. A key without a value is left
// out.
TEST(ExpressionUtilsKeyValue, PairsBecomeIntsRealsOrTexts) {
    expect_cases(
        {
            {"emotion: 5, sleep: -2.5, 场景: park, note: hello",
             Dictionary{{"emotion", 5}, {"sleep", -2.5}, {"场景", "park"}, {"note", "hello"}}},
            {"key : value with space", Dictionary{{"key", "value"}}},
            {"a: b:c", Dictionary{{"a", "b:c"}}},
            {"a:", Dictionary{}},
            {"rate: 1e2", Dictionary{{"rate", 100.0}}},
            {"x-y: 3", Dictionary{{"y", 3}}},
            {"flag: true, off: false", Dictionary{{"flag", "true"}, {"off", "false"}}},
            {"a: 1, a: 2, b:3", Dictionary{{"a", 2}, {"b", 3}}},
            {"a:1 b:2,c:x", Dictionary{{"a", 1}, {"b", 2}, {"c", "x"}}},
            {"é: 1", Dictionary{}},
        },
        ExpressionUtils::convert_s_to_dict2);
}

// The fraction is cut off, yet the value is stored as a real: 2.5 becomes 2.0. A minus sign, or
// two blanks before the colon, drops the pair. In "'a' 'b': 3" only the quote next to the colon
// becomes a key.
TEST(ExpressionUtilsConditionMap, QuotedConditionsMapToWholeNumbers) {
    expect_cases(
        {
            {"'relationship >= 50': 2, 'relationship >= 80': 5",
             Dictionary{{"relationship >= 50", 2.0}, {"relationship >= 80", 5.0}}},
            {"'x': 2.5", Dictionary{{"x", 2.0}}},
            {"'x':-1", Dictionary{}},
            {"'x'  :1", Dictionary{}},
            {"'a' 'b': 3", Dictionary{{"b", 3.0}}},
        },
        ExpressionUtils::convert_s_to_dict3);
}

// A quoted text becomes a key when a colon and a number follow it. Without them, the 3 inside "'x
// > 3'" is taken as the default. Of several bare numbers the last one stays: "5 10" gives 10.0.
// Fractions and signs are kept here, as in -7.5.
TEST(ExpressionUtilsChance, BareNumbersAreTheDefault) {
    expect_cases(
        {
            {"10, 'hunger < 30': 40, 'current_gold >= 100': 25.5",
             Dictionary{{"default", 10.0}, {"hunger < 30", 40.0}, {"current_gold >= 100", 25.5}}},
            {"5 10", Dictionary{{"default", 10.0}}},
            {"'x > 3'", Dictionary{{"default", 3.0}}},
            {"'x > 3': 7", Dictionary{{"x > 3", 7.0}}},
            {"'x > 3': -7.5", Dictionary{{"x > 3", -7.5}}},
            {"", Dictionary{}},
        },
        ExpressionUtils::convert_s_to_conditioned_chance);
}

// An empty folder means the prefix's own one, and a given folder takes its place. An id may hold
// letters, underscores and hyphens as well as digits. A prefix with nothing after it stays as
// written, and so does the text when the prefix is unknown. The file name need not repeat the
// prefix: date_sceneid2 ends in ds_data2.
TEST(ExpressionUtilsIdTokens, TokensBecomeRecordPaths) {
    struct Case {
        const char* text;
        const char* prefix;
        const char* folder;
        bool first_only;
        const char* expected;
    };
    const Case cases[] = {
        {"course_progress['courseid12'] >= 30", "courseid", "", false,
         "course_progress['resource/course/course12'] >= 30"},
        {"job_progress['jobid3'] > 1 and job_progress['jobid4'] > 2", "jobid", "", false,
         "job_progress['resource/job/job3'] > 1 and job_progress['resource/job/job4'] > 2"},
        {"travelid7", "travelid", "", false, "resource/travel/travel7"},
        {"date_sceneid2", "date_sceneid", "", false, "resource/npc_data/date_scene_data/ds_data2"},
        {"investmentid1 investmentid2", "investmentid", "", true, "resource/investment/investment1 investmentid2"},
        {"courseid5", "courseid", "content/c", false, "content/c/course5"},
        {"courseid_a-b", "courseid", "", false, "resource/course/course_a-b"},
        {"courseid courseid", "courseid", "", false, "courseid courseid"},
        {"courseid12", "unknownid", "", false, "courseid12"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ExpressionUtils::replace_id_tokens(c.text, c.prefix, c.folder, c.first_only), c.expected) << c.text;
}

// Empty pieces between commas are skipped, but blanks are kept and become part of the path, as in
// "event 2". A folder given without its closing slash gets one.
TEST(ExpressionUtilsIdLists, CommaSeparatedIdsBecomePathsUntrimmed) {
    EXPECT_EQ(ExpressionUtils::convert_id_list("1,2,,3,", "resource/event/", "event"),
              (Array{"resource/event/event1", "resource/event/event2", "resource/event/event3"}));
    EXPECT_EQ(ExpressionUtils::convert_id_list("1, 2", "resource/event", "event"),
              (Array{"resource/event/event1", "resource/event/event 2"}));
    EXPECT_TRUE(ExpressionUtils::convert_id_list("", "resource/event/", "event").empty());
}

// With the default tolerance a gap of 0.05 is equal and one of 0.5 is not. A gap of exactly the
// tolerance counts as equal; 0.5, 0.75 and 0.25 are exact in binary, so rounding cannot blur that
// case.
TEST(ExpressionUtilsCompare, FloatsWithinEpsilonAreEqual) {
    EXPECT_TRUE(ExpressionUtils::compare_float_equal(-3.5, -3.5));
    EXPECT_TRUE(ExpressionUtils::compare_float_equal(-3.5, -3.45));
    EXPECT_FALSE(ExpressionUtils::compare_float_equal(-3.0, -3.5));
    EXPECT_TRUE(ExpressionUtils::compare_float_equal(0.5, 0.75, 0.25));
    EXPECT_FALSE(ExpressionUtils::compare_float_equal(0.5, 0.75, 0.125));
}

// An empty condition holds, one made of blanks does not. Text that cannot be parsed or evaluated
// is false: unknown names, absent keys, division by zero, mixed types. A missing name fails the
// whole expression even where the other side would settle it, as in "true or hunger". A number
// holds when it is not zero, so "hunger - 20" with hunger 20 is false, and the texts tried here do
// not hold although they are not empty.
TEST(ExpressionUtilsCondition, TruthFollowsTheResult) {
    Dictionary ledger{{"resource/course/course1", 30}, {"resource/course/course2", 0}};
    Dictionary full{{"hunger", 20},
                    {"current_gold", 150.5},
                    {"is_inspired", true},
                    {"job", "resource/job/job1"},
                    {"course_progress", ledger}};
    struct Case {
        const char* condition;
        Dictionary context;
        bool expected;
    };
    const std::vector<Case> cases = {
        {"", Dictionary{}, true},
        {"   ", Dictionary{}, false},
        {"hunger < 30", full, true},
        {"hunger >= 30", full, false},
        {"hunger < 30 and current_gold >= 100 and is_inspired", full, true},
        {"job == 'resource/job/job1' && !(hunger > 50)", full, true},
        {"course_progress['resource/course/course1'] >= 30", Dictionary{{"course_progress", ledger}}, true},
        {"course_progress['resource/course/course2'] >= 30 or hunger < 30", full, true},
        {"course_progress['resource/course/course9'] >= 0", full, false},
        {"missing > 1", full, false},
        {"hunger < 30", Dictionary{}, false},
        {"true or hunger", Dictionary{}, false},
        {"0", Dictionary{}, false},
        {"2", Dictionary{}, true},
        {"0.0", Dictionary{}, false},
        {"hunger - 20", full, false},
        {"'text'", Dictionary{}, false},
        {"job", full, false},
        {"hunger < 'x'", full, false},
        {"hunger / 0 > 1", full, false},
        {"((hunger < 30)", full, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ExpressionUtils::parse_condition(c.condition, c.context), c.expected) << c.condition;
}

// A call writes the text and context first, then the result or the reason for failure. An empty
// condition is settled after the first line.
TEST(ExpressionUtilsCondition, WritesConsoleLinesNamingTheText) {
    {
        ConsoleLines out;
        EXPECT_TRUE(ExpressionUtils::parse_condition("x > 1", Dictionary{{"x", 2}}));
        ASSERT_EQ(out.lines.size(), 2u);
        EXPECT_EQ(out.lines[0], "parsing condition: x > 1 with context { \"x\": 2 }");
        EXPECT_EQ(out.lines[1], "expression result: true");
    }
    {
        ConsoleLines out;
        EXPECT_FALSE(ExpressionUtils::parse_condition("x >", Dictionary{{"x", 2}}));
        ASSERT_EQ(out.lines.size(), 2u);
        EXPECT_EQ(out.lines[1].rfind("expression parse error: ", 0), 0u) << out.lines[1];
        EXPECT_NE(out.lines[1].find("\"x >\""), String::npos) << out.lines[1];
    }
    {
        ConsoleLines out;
        EXPECT_FALSE(ExpressionUtils::parse_condition("d['k'] > 1", Dictionary{{"d", Dictionary{}}}));
        ASSERT_EQ(out.lines.size(), 2u);
        EXPECT_EQ(out.lines[1].rfind("expression failed: ", 0), 0u) << out.lines[1];
        EXPECT_NE(out.lines[1].find("\"d['k'] > 1\""), String::npos) << out.lines[1];
    }
    {
        ConsoleLines out;
        EXPECT_TRUE(ExpressionUtils::parse_condition("", Dictionary{}));
        ASSERT_EQ(out.lines.size(), 1u);
        EXPECT_EQ(out.lines[0], "parsing condition:  with context {  }");
    }
}

TEST(ExpressionUtilsCondition, SameTextWithOtherContextKeysResolvesAfresh) {
    // One text, contexts with the keys in another order: each sees its own values.
    EXPECT_TRUE(ExpressionUtils::parse_condition("a > b", Dictionary{{"a", 2}, {"b", 1}}));
    // Were values bound by their position in the first context, a would read 3 and b 2 here, and
    // the answer would be true.
    EXPECT_FALSE(ExpressionUtils::parse_condition("a > b", Dictionary{{"b", 3}, {"a", 2}}));
    EXPECT_FALSE(ExpressionUtils::parse_condition("a > b", Dictionary{{"a", 2}}));
}

TEST(ExpressionUtilsCondition, ATextChangedInPlaceIsParsedAgain) {
    // Records keep their condition texts, and a text object may be given a new condition.
    String condition = "a > 1";
    const Dictionary context{{"a", 2}};
    EXPECT_TRUE(ExpressionUtils::parse_condition(condition, context));
    // The same object with a text of the same length, so neither its address nor its size tells
    // that the condition has changed; only the content does.
    condition = "a < 1";
    EXPECT_FALSE(ExpressionUtils::parse_condition(condition, context));
    condition = "a < 3";
    EXPECT_TRUE(ExpressionUtils::parse_condition(condition, context));
}

// Each reader notes every piece it drops or reads other than written, and nothing else; the
// values read stay as they were.
TEST(ExpressionUtilsNotes, DroppedAndChangedPiecesAreNotedOncePerPiece) {
    using Read = std::function<void(const String&)>;
    // Named objects, because a Case keeps only a pointer to its reader and they must outlive the
    // table.
    const Read reward_cell = [](const String& s) { reward(s); };
    const Read pick_cell = [](const String& s) { pick(s); };
    const Read key_value = [](const String& s) { ExpressionUtils::convert_s_to_dict2(s); };
    const Read condition_map = [](const String& s) { ExpressionUtils::convert_s_to_dict3(s); };
    const Read chance = [](const String& s) { ExpressionUtils::convert_s_to_conditioned_chance(s); };
    const Read ids = [](const String& s) { ExpressionUtils::convert_id_list(s, "resource/event/", "event"); };
    struct Case {
        const Read* read;
        const char* cell;
        std::vector<String> notes;
    };
    const String largest = Variant(std::numeric_limits<double>::max()).to_string();
    // Well-formed cells leave no note, and neither does the empty piece in "1,2,,3". A piece that
    // is dropped or read differently is quoted in its note, so the expected texts repeat its inner
    // blanks.
    const std::vector<Case> cases = {
        {&reward_cell, "100 gold, -10 emotion, repeatable", {}},
        {&reward_cell, "[3 WP1:30, WP2:20'x>1']", {}},
        {&reward_cell, "2  gold", {"entry \"2  gold\" read as gold 1"}},
        {&reward_cell, "[WP1  :2], 5 wood", {"entry \"WP1  :2\" dropped"}},
        {&reward_cell, "gold:5, 3 wood, !", {"entry \"gold:5\" dropped", "entry \"!\" dropped"}},
        {&reward_cell, "[WP1:abc]", {"entry \"WP1:abc\" read as WP1 1 chance 1"}},
        {&pick_cell, "2/5 [3 WP104:30, 2 WP186:30, nothing:20]", {}},
        {&pick_cell, "[a:1]", {"entry \"[a:1]\" dropped"}},
        {&key_value, "end_state: work, rate: 0.5", {}},
        {&key_value, "a: hello world", {"entry \"a: hello world\" read as a: hello"}},
        {&key_value, "nothing here", {"entry \"nothing here\" dropped"}},
        {&condition_map, "'a, b': 3, 'c': 4", {}},
        {&condition_map, "'x':-1", {"entry \"'x':-1\" dropped"}},
        {&condition_map, "'x': 1.5", {"entry \"'x': 1.5\" read as 'x': 1.0"}},
        {&chance, "0.5, 'hunger < 20': 0.9", {}},
        {&chance, "high", {"entry \"high\" dropped"}},
        {&ids, "1,2,,3", {}},
        {&ids, "1, 2", {"entry \" 2\" read as resource/event/event 2 with its blanks"}},
        // Records are JSON: a number too large for a real is held to the largest one.
        {&key_value, "k: 1e999", {"number \"1e999\" is too large, read as " + largest}},
    };
    for (const Case& c : cases) {
        std::vector<String> notes;
        {
            // The inner block ends the scope before the notes are compared, so once the loop is
            // over no scope is current.
            ExpressionUtils::NotationNotes scope([&notes](const String& n) { notes.push_back(n); });
            (*c.read)(c.cell);
        }
        EXPECT_EQ(notes, c.notes) << "cell: " << c.cell;
    }
    // Without a scope the readers note nothing and read the same.
    EXPECT_EQ(ExpressionUtils::NotationNotes::current(), nullptr);
    EXPECT_EQ(text_of(reward("2  gold")), text_of(Dictionary{{"gold", 1}}));
}
