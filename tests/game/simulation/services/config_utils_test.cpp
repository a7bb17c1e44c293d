/*
 * Tests the settings store against real files in a temporary user folder. ConfigUtils keeps one
 * static copy of the file in memory: a first access loads it, set_setting changes it and by
 * default writes it out, reload reads it again and unload drops it. The fixture redirects the
 * folder, drops that copy around each test and collects printed errors and warnings, so the tests
 * can follow both the file and the messages.
 */
#include "game/simulation/services/config_utils.h"

#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>

#include "engine/core/file_access.h"
#include "engine/core/paths.h"
#include "engine/core/print.h"

namespace {
class ConfigUtilsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A writable array, since mkdtemp puts the chosen name in place of the X characters.
        char tmpl[] = "/tmp/lifesim-config-XXXXXX";
        dir_ = mkdtemp(tmpl);
        previous_user_dir_ = Paths::user_dir();
        Paths::set_user_dir(dir_);
        // The copy is static and outlives a test; without this the values of an earlier folder
        // would still be served.
        ConfigUtils::unload();
        sink_ = add_print_sink([this](PrintChannel c, const String& text) {
            if (c == PrintChannel::ERROR) errors_.push_back(text);
            if (c == PrintChannel::WARNING) warnings_.push_back(text);
        });
    }
    void TearDown() override {
        // The sink captures this fixture, so it has to go before the fixture does.
        remove_print_sink(sink_);
        ConfigUtils::unload();
        Paths::set_user_dir(previous_user_dir_);
        std::filesystem::remove_all(dir_);
    }
    String file() const { return dir_ + "/settings.cfg"; }
    // Gives empty text when the file cannot be read, as the result of the read is not looked at.
    String read_file() const {
        String text;
        FileAccess::read_text(file(), text);
        return text;
    }
    std::vector<String> files_in_dir() const { return FileAccess::list_dir(dir_); }

    String dir_;
    String previous_user_dir_;
    int sink_ = 0;
    std::vector<String> errors_;
    std::vector<String> warnings_;
};
}  // namespace

TEST_F(ConfigUtilsTest, EveryValueTypeReadsBackWithItsType) {
    // Picked for what a text format loses easily: quotes, brackets, a line break and non-ASCII
    // text, an empty text, 1.0 that could come back as the integer 1, and nested containers.
    const struct {
        const char* key;
        Variant value;
    } values[] = {
        {"lang", "zh"},
        {"tricky_text", "a=b [c] ; \"q\" \\ 中文\nnext line"},
        {"empty_text", ""},
        {"fullscreen", true},
        {"off", false},
        {"count", int64_t(-42)},
        {"big", int64_t(1) << 53},
        {"whole_real", 1.0},
        {"volume", 0.35},
        {"list", Array{1, 2.5, "x", Array{}}},
        {"table", Dictionary{{"level", 3}, {"done", true}}},
        {"pos", Vector2(1.5, -2)},
        {"tint", Color(0.25, 0.5, 1.0, 0.75)},
    };
    // Auto-save is off, so the single save below writes all values at once.
    for (const auto& v : values) ConfigUtils::set_setting("Guide_1", v.key, v.value, false);
    ASSERT_EQ(ConfigUtils::save(), ConfigUtils::OK);

    ConfigUtils::reload();
    for (const auto& v : values) {
        const Variant back = ConfigUtils::get_setting("Guide_1", v.key);
        // The type is compared on its own, so a number that returns equal but as another type is
        // still caught.
        EXPECT_EQ(back.get_type(), v.value.get_type()) << v.key;
        EXPECT_EQ(back, v.value) << v.key;
    }
    EXPECT_EQ(ConfigUtils::get_section_keys("Guide_1").size(), std::size(values));
    // The file is plain text a player can read.
    EXPECT_NE(read_file().find("[Guide_1]"), String::npos);
    EXPECT_NE(read_file().find("lang"), String::npos);
    EXPECT_TRUE(errors_.empty());
}

TEST_F(ConfigUtilsTest, MissingFileDefaultsAndAutoSave) {
    EXPECT_EQ(ConfigUtils::get_setting("lang_setting", "lang", "zh"), Variant("zh"));
    EXPECT_TRUE(ConfigUtils::get_section_keys("nowhere").empty());
    EXPECT_FALSE(ConfigUtils::has_setting("lang_setting", "lang"));
    // Erasing what is not there writes nothing.
    ConfigUtils::erase_section("nowhere");
    ConfigUtils::erase_setting("lang_setting", "lang");
    EXPECT_FALSE(FileAccess::exists(file()));

    ConfigUtils::set_setting("lang_setting", "lang", "en");
    EXPECT_TRUE(FileAccess::exists(file()));
    // Kept to show that the next call, with auto-save off, does not touch the file.
    const String saved = read_file();

    // Without auto-save the file stays as it was, and a reload loses the value.
    ConfigUtils::set_setting("audio_settings", "music", 0.5, false);
    EXPECT_EQ(read_file(), saved);
    ConfigUtils::reload();
    EXPECT_FALSE(ConfigUtils::has_setting("audio_settings", "music"));
    EXPECT_EQ(ConfigUtils::get_setting("lang_setting", "lang"), Variant("en"));

    // Both calls save by themselves, so after the reload the erased section must be gone from the
    // file too.
    ConfigUtils::set_setting("Difficulty_2", "current_difficulty", "hard");
    ConfigUtils::erase_section("Difficulty_2");
    ConfigUtils::reload();
    EXPECT_FALSE(ConfigUtils::has_setting("Difficulty_2", "current_difficulty"));
    EXPECT_TRUE(errors_.empty());
    EXPECT_EQ(files_in_dir(), std::vector<String>{"settings.cfg"});  // no temporary file left
}

TEST_F(ConfigUtilsTest, SaveWithoutCopyReportsMissing) {
    // Nothing has been read or set since unload, so there is no copy to write; save reports this
    // and creates no file.
    EXPECT_EQ(ConfigUtils::save(), ConfigUtils::ERR_DOES_NOT_EXIST);
    EXPECT_FALSE(FileAccess::exists(file()));
}

TEST_F(ConfigUtilsTest, CorruptFileIsKeptAsideBeforeANewOneIsWritten) {
    // The first section is valid, the text after step never closes and neither does the last
    // header. The read below must give the default 0 and not 3: nothing is taken from a file that
    // fails to parse.
    const String corrupt = "[Guide_1]\npage=3\n[Task_1]\nstep = \"unterminated\n[Difficulty_1\n";
    ASSERT_TRUE(FileAccess::write_text(file(), corrupt));

    EXPECT_EQ(ConfigUtils::get_setting("Guide_1", "page", 0), Variant(0));
    ASSERT_EQ(errors_.size(), 1u);
    // rfind with position 0 finds a match only at the start, so this tests the beginning of the
    // line and leaves the code after it open.
    EXPECT_EQ(errors_[0].rfind("[SettingsManager] 加载配置失败，错误码: ", 0), 0u) << errors_[0];
    ASSERT_EQ(warnings_.size(), 1u);

    // The read alone has already moved the file aside; no settings.cfg is left until the next set
    // writes one.
    std::vector<String> files = files_in_dir();
    ASSERT_EQ(files.size(), 1u);
    EXPECT_EQ(files[0].rfind("settings.cfg.corrupt-", 0), 0u) << files[0];
    EXPECT_NE(warnings_[0].find(files[0]), String::npos) << warnings_[0];

    ConfigUtils::set_setting("lang_setting", "lang", "fr");
    files = files_in_dir();
    ASSERT_EQ(files.size(), 2u);
    String kept;
    // Index 1 relies on the listing being sorted: "settings.cfg" is a prefix of the other name and
    // so comes first.
    ASSERT_TRUE(FileAccess::read_text(dir_ + "/" + files[1], kept));
    EXPECT_EQ(kept, corrupt);  // the unreadable file survives untouched
    ConfigUtils::reload();
    EXPECT_EQ(ConfigUtils::get_setting("lang_setting", "lang"), Variant("fr"));
}

TEST_F(ConfigUtilsTest, DeeplyNestedValuesAreSetAsideAndAByteOrderMarkIsRead) {
    String deep = "[audio_settings]\nmaster=";
    // 4000 levels, none of them closed. A parser that calls itself for each level without a limit
    // could run out of stack here instead of reporting an error.
    for (int i = 0; i < 4000; ++i) deep += "Bytes(";
    ASSERT_TRUE(FileAccess::write_text(file(), deep));
    EXPECT_EQ(ConfigUtils::get_setting("audio_settings", "master", 1.0), Variant(1.0));
    std::vector<String> files = files_in_dir();
    ASSERT_EQ(files.size(), 1u);
    EXPECT_EQ(files[0].rfind("settings.cfg.corrupt-", 0), 0u) << files[0];

    // Without this the copy in memory would answer and the new file would not be read.
    ConfigUtils::unload();
    std::filesystem::remove(dir_ + "/" + files[0]);
    // The three bytes are the UTF-8 byte order mark; taken as text they would stand before the
    // bracket and spoil the section header.
    ASSERT_TRUE(FileAccess::write_text(file(), "\xEF\xBB\xBF[lang_setting]\nlang=\"en\"\n"));
    errors_.clear();
    EXPECT_EQ(ConfigUtils::get_setting("lang_setting", "lang"), Variant("en"));
    EXPECT_TRUE(errors_.empty());
    EXPECT_EQ(files_in_dir(), std::vector<String>{"settings.cfg"});
}

TEST_F(ConfigUtilsTest, FailedWriteKeepsTheValuesInMemory) {
    // The per-user folder lies under a plain file, so nothing can be written there.
    ASSERT_TRUE(FileAccess::write_text(dir_ + "/blocker", "x"));
    Paths::set_user_dir(dir_ + "/blocker/user");
    ConfigUtils::unload();
    // Sets up a copy in memory, so that save gets as far as the write and does not stop at
    // ERR_DOES_NOT_EXIST.
    ConfigUtils::set_setting("audio_settings", "sfx", 0.25, false);
    // Drops whatever the setup printed, so the message checked below comes from save.
    errors_.clear();
    const int code = ConfigUtils::save();
    EXPECT_NE(code, ConfigUtils::OK);
    ASSERT_FALSE(errors_.empty());
    EXPECT_EQ(errors_.back(), "[SettingsManager] 保存配置失败，错误码: " + std::to_string(code));
    EXPECT_EQ(ConfigUtils::get_setting("audio_settings", "sfx"), Variant(0.25));
}
