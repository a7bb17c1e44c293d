#include "engine/core/translation.h"

#include <gtest/gtest.h>

class TranslationTest : public ::testing::Test {
protected:
    void SetUp() override {
        ts_ = TranslationServer::get();
        ts_->clear();
        ts_->set_locale("zh");
        ASSERT_EQ(ts_->load_dir(LIFESIM_FIXTURES_DIR "/core/translations"), 2);
    }
    void TearDown() override {
        ts_->clear();
        ts_->set_locale("zh");
    }
    TranslationServer* ts_ = nullptr;
};

TEST_F(TranslationTest, FallsBackToEnglishThenTheKey) {
    EXPECT_EQ(ts_->get_locale(), "zh");
    struct Case {
        const char* locale;
        const char* key;
        const char* text;
    };
    const Case cases[] = {
        {"zh", "UI_START", "开始"},
        {"zh", "UI_ONLY_EN", "English only"},  // empty zh cell
        {"zh", "NO_SUCH_KEY", "NO_SUCH_KEY"},
        {"en", "UI_START", "Start"},
        {"en", "MSG_GOLD", "%s has %d gold, \"rich\""},
        {"de", "UI_START", "Start"},  // locale with no column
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
    ts_->set_locale("en");
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(tr("UI_START"), "Start");
    ts_->set_locale("zh");
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(tr("UI_START"), "开始");
    ts_->disconnect("locale_changed", counter);
    EXPECT_FALSE(ts_->is_connected("locale_changed", counter));
}

TEST_F(TranslationTest, TableWithoutKeyColumnIsRefused) {
    EXPECT_FALSE(ts_->load_csv_text("id,zh,en\nA,甲,a\n"));
    EXPECT_FALSE(ts_->load_csv(LIFESIM_FIXTURES_DIR "/core/translations/missing.csv"));
}
