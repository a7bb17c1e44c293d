/*
 * Loads the translation fixtures into the one shared TranslationServer before each test, then
 * checks lookup, fallback, the locale signal and the reports on faulty or incomplete tables. Since
 * the server outlives every test, both ends of the fixture clear it and put the locale back to zh.
 * Warnings printed while loading are kept in the fixture, because that is the only moment the
 * row-width test can learn about them.
 */
#include "engine/core/translation.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/print.h"

class TranslationTest : public ::testing::Test {
protected:
    void SetUp() override {
        ts_ = TranslationServer::get();
        ts_->clear();
        ts_->set_locale("zh");
        // Listens only around load_dir, so warnings_ holds loading warnings alone and the exact
        // count in the row-width test stays meaningful.
        const int sink = add_print_sink([this](PrintChannel ch, const String& text) {
            if (ch == PrintChannel::WARNING) warnings_.push_back(text);
        });
        const int loaded = ts_->load_dir(LIFESIM_FIXTURES_DIR "/core/translations");
        // Comes before the ASSERT, which returns from SetUp on failure and would leave a sink
        // pointing into a dead fixture.
        remove_print_sink(sink);
        ASSERT_EQ(loaded, 3);
    }
    void TearDown() override {
        ts_->clear();
        ts_->set_locale("zh");
    }
    TranslationServer* ts_ = nullptr;
    std::vector<String> warnings_;
};

TEST_F(TranslationTest, FallsBackToEnglishThenChineseThenTheKey) {
    EXPECT_EQ(ts_->get_locale(), "zh");
    struct Case {
        const char* locale;
        const char* key;
        const char* text;
    };
    // The order is the asked locale, en, zh, then the key itself: "de" has no UI_START and gives
    // "Start", while "ja" finds neither its own nor an English UI_ZH_ONLY and gives the Chinese.
    const Case cases[] = {
        {"zh", "UI_START", "开始"},
        {"zh", "UI_ONLY_EN", "English only"},  // empty zh cell
        {"zh", "NO_SUCH_KEY", "NO_SUCH_KEY"},
        {"en", "UI_START", "Start"},
        {"en", "MSG_GOLD", "%s has %d gold, \"rich\""},
        {"de", "UI_START", "Start"},  // a table without the locale's column
        {"de", "UI_SIX", "sechs"},
        {"ko", "UI_SIX", "여섯"},
        {"ja", "UI_ZH_ONLY", "只有中文"},  // no en text either
        {"en", "UI_ZH_ONLY", "只有中文"},
        {"fr", "UI_SHORT", "short"},  // a row cut short
        {"ja", "UI_LONG", "長い"},    // a row with an extra cell
        {"zh_CN", "UI_START", "开始"},
        {"zh", "UI_LATER", "后来的"},  // second table, loaded after the first
        {"en", "UI_MULTI", "line one\nline two"},
    };
    for (const Case& c : cases) {
        ts_->set_locale(c.locale);
        EXPECT_EQ(tr(c.key), c.text) << c.locale << " " << c.key;
    }
    ts_->set_locale("en");
    EXPECT_EQ(format(tr("MSG_GOLD"), "Ann", 5), "Ann has 5 gold, \"rich\"");
}

TEST_F(TranslationTest, LocaleChangeEmitsSignalOnce) {
    int calls = 0;
    Callable counter([&](const Array&) { ++calls; });
    ts_->connect("locale_changed", counter);
    ts_->set_locale("en");
    // Setting the locale already in use changes nothing and must not emit.
    ts_->set_locale("en");
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(tr("UI_START"), "Start");
    ts_->set_locale("zh");
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(tr("UI_START"), "开始");
    // The callable refers to a local of this test, so it must not stay connected to the shared
    // server.
    ts_->disconnect("locale_changed", counter);
    EXPECT_FALSE(ts_->is_connected("locale_changed", counter));
}

TEST_F(TranslationTest, TableWithoutKeyColumnIsRefused) {
    EXPECT_FALSE(ts_->load_csv_text("id,zh,en\nA,甲,a\n"));
    EXPECT_FALSE(ts_->load_csv(LIFESIM_FIXTURES_DIR "/core/translations/missing.csv"));
}

TEST_F(TranslationTest, RowsOfTheWrongWidthAreWarnedWithTableRowAndColumn) {
    // Both fragments must occur in the same warning; a right row paired with a wrong column does
    // not pass.
    auto warned = [&](const char* row, const char* column) {
        return std::any_of(warnings_.begin(), warnings_.end(), [&](const String& w) {
            return w.find(String("c_six.csv ") + row) != String::npos && w.find(column) != String::npos;
        });
    };
    EXPECT_TRUE(warned("row 4 (UI_SHORT): 3 cells, header has 7", "column 4 (\"de\")"));
    EXPECT_TRUE(warned("row 5 (UI_LONG): 8 cells, header has 7", "column 8"));
    EXPECT_EQ(warnings_.size(), 2u);
}

TEST_F(TranslationTest, MissingTextsAreReportedOncePerKey) {
    const std::vector<String> lines = ts_->missing_texts();
    // The " (" after the key keeps a key from matching a longer one that starts the same. No line
    // gives "".
    auto line_of = [&](const String& key) {
        for (const String& l : lines)
            if (l.rfind(key + " (", 0) == 0) return l;
        return String();
    };
    EXPECT_EQ(line_of("UI_SIX"), "");
    EXPECT_NE(line_of("UI_START").find("a_ui.csv): no text in de, fr, ja, ko; shows \"en\""), String::npos);
    EXPECT_NE(line_of("UI_ZH_ONLY").find("no text in de, en, fr, ja, ko; shows \"zh\""), String::npos);
    EXPECT_NE(line_of("UI_SHORT").find("no text in de, fr, ja, ko"), String::npos);

    std::vector<String> warned;
    const int sink = add_print_sink([&](PrintChannel ch, const String& text) {
        if (ch == PrintChannel::WARNING) warned.push_back(text);
    });
    ts_->warn_missing_texts();
    // Looking texts up afterwards, frame after frame, warns no more.
    for (const char* locale : {"de", "ja"}) {
        ts_->set_locale(locale);
        // UI_START has no de or ja text, so all six lookups fall back, yet the count below must
        // still equal the lines.
        for (int frame = 0; frame < 3; ++frame) (void)tr("UI_START");
    }
    remove_print_sink(sink);
    EXPECT_EQ(warned.size(), lines.size());
}
