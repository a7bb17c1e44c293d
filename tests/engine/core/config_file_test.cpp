/*
 * Tests the sectioned settings file: writing values as text, reading them back, editing sections
 * and refusing corrupt input. Most cases go through text in memory with parse and to_text; save
 * and load are tried on a temporary folder. A failed call returns false, fills the error text and
 * leaves an errno value in last_error, and a failed parse must leave the earlier contents in
 * place.
 */
#include "engine/core/config_file.h"

#include <cmath>
#include <filesystem>
#include <gtest/gtest.h>

#include "engine/core/file_access.h"

namespace {

// The process id keeps test runs going on at the same time apart. What an earlier call left under
// the same name is deleted first, so the folder starts empty.
String temp_dir(const char* name) {
    auto dir =
        std::filesystem::temp_directory_path() / ("lifesim_core_" + String(name) + "_" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir.string();
}

}  // namespace

TEST(ConfigFile, EveryValueTypeRoundTripsThroughTheFile) {
    const Variant values[] = {
        Variant(),
        true,
        false,
        0,
        -42,
        int64_t(9223372036854775807),
        1.0,
        -0.5,
        1e300,
        1e-7,
        HUGE_VAL,
        "",
        "plain",
        "quote \" backslash \\ newline \n tab \t bell \x07 中文 ; # = [x]",
        Vector2(1.25, -3),
        Vector2i(-7, 8),
        Rect2(0.5, 1, 2, 3),
        Color(1, 0.5, 0.25, 0),
        NodePath("/root/World/Player"),
        Bytes{0, 127, 255},
        Array{1, 1.0, "x", Array{}, Dictionary{}},
        Dictionary{{"b", 1}, {"a", Array{Vector2(1, 2)}}, {3, 4.5}},
    };
    ConfigFile cfg;
    int n = 0;
    // Values alternate between two sections: number 3 becomes "k3" in "odd". The counter moves on
    // after the whole call, so section and key see the same n.
    for (const Variant& v : values) cfg.set_value(n % 2 ? "odd" : "even", "k" + std::to_string(n), v), ++n;

    String dir = temp_dir("cfg");
    String path = dir + "/settings.cfg";
    String error;
    ASSERT_TRUE(cfg.save(path, &error)) << error;
    ConfigFile back;
    ASSERT_TRUE(back.load(path, &error)) << error;
    EXPECT_EQ(back.get_sections(), (std::vector<String>{"even", "odd"}));
    // The count starts over to retrace the same sections and keys.
    n = 0;
    for (const Variant& v : values) {
        Variant got = back.get_value(n % 2 ? "odd" : "even", "k" + std::to_string(n));
        // The type is checked apart from the value: 1.0 has to come back as a float, not as the
        // int 1.
        EXPECT_EQ(got.get_type(), v.get_type()) << ConfigFile::value_to_text(v);
        EXPECT_EQ(got, v) << ConfigFile::value_to_text(v);
        ++n;
    }
    // Keys a bare line could not hold are quoted.
    ConfigFile keys;
    // Each key is stored as its own value. They hold characters that otherwise mean a separator, a
    // section, a comment or a quote.
    for (const char* k : {"has = sign", "[bracket", "; semi", "\"q\"", "Guide_1", "中文键"}) keys.set_value("s", k, k);
    ConfigFile keys_back;
    ASSERT_TRUE(keys_back.parse(keys.to_text(), &error)) << error << "\n" << keys.to_text();
    EXPECT_EQ(keys_back.get_section_keys("s"), keys.get_section_keys("s"));
    EXPECT_EQ(keys_back.get_value("s", "has = sign"), Variant("has = sign"));

    Variant nan;
    // NaN is kept out of the table above because it does not equal itself, so EXPECT_EQ would fail
    // even on a correct round trip.
    ASSERT_TRUE(ConfigFile::parse_value(ConfigFile::value_to_text(std::nan("")), nan));
    EXPECT_TRUE(std::isnan(nan.to_float()));
    std::filesystem::remove_all(dir);
}

TEST(ConfigFile, ReadsHandWrittenTextAndEditsSections) {
    ConfigFile cfg;
    String error;
    ASSERT_TRUE(
        cfg.parse("; player settings\n"
                  "[audio_settings]\n"
                  "master = 0.8   ; full is 1.0\n"
                  "music=1\n"
                  "\n"
                  "[lang_setting]\n"
                  "lang=\"en\"\n"
                  "list=[1,\n  2, # two\n  3,]\n"
                  "[audio_settings]\n"
                  "sfx=0.5\n",
                  &error))
        << error;
    EXPECT_EQ(cfg.get_value("audio_settings", "master"), Variant(0.8));
    EXPECT_EQ(cfg.get_value("audio_settings", "music"), Variant(1));
    // The section header appears twice in the text; the second block adds sfx to the first instead
    // of replacing it.
    EXPECT_EQ(cfg.get_section_keys("audio_settings"), (std::vector<String>{"master", "music", "sfx"}));
    // This list runs over three lines, with a comment inside and a comma after its last item.
    EXPECT_EQ(cfg.get_value("lang_setting", "list"), Variant(Array{1, 2, 3}));
    EXPECT_EQ(cfg.get_value("lang_setting", "missing", "zh"), Variant("zh"));
    EXPECT_TRUE(cfg.get_section_keys("nope").empty());

    cfg.erase_section_key("lang_setting", "list");
    EXPECT_FALSE(cfg.has_section_key("lang_setting", "list"));
    cfg.erase_section("audio_settings");
    EXPECT_FALSE(cfg.has_section("audio_settings"));
    // The comments of the parsed text are not written back.
    EXPECT_EQ(cfg.to_text(), "[lang_setting]\nlang=\"en\"\n");
}

TEST(ConfigFile, CorruptTextFailsWithLineAndKeepsContents) {
    struct Case {
        std::string text;
        int line;
    };
    // With one level of recursion per bracket, nesting this deep could exhaust the stack. It has
    // to come back as an ordinary error.
    std::string deep_constructors = "[a]\nk=";
    for (int i = 0; i < 5000; ++i) deep_constructors += "Bytes(";
    std::string deep_mixed = "[a]\nk=";
    // Alternates the two openers, 1500 of each, so the depth is made up of both kinds together.
    for (int i = 0; i < 3000; ++i) deep_mixed += i % 2 ? "[" : "NodePath(";
    const Case cases[] = {
        {deep_constructors, 2},
        {deep_mixed, 2},
        {"[a]\nk=Vector2i(1e300, 0)\n", 2},
        {"[a]\nk=Vector2i(nan, 0)\n", 2},
        {"[a]\nkey\n", 2},
        {"[a\nk=1\n", 1},
        {"[a]\nk=\n", 2},
        {"[a]\nk=\"open\n", 2},
        {"[a]\nk=1 2\n", 2},
        {"[a]\nk=Vector2(1)\n", 2},
        {"[a]\nk=Widget(1)\n", 2},
        {"[a]\nx=1\nk=[1,\n2,\n", 5},
        {"[a]\nk={1 2}\n", 2},
        {"[a]\nk=99999999999999999999\n", 2},
        {"[a]\nk=Bytes(256)\n", 2},
    };
    for (const Case& c : cases) {
        ConfigFile cfg;
        // Set before the failing parse, to show that a failure does not clear or replace what is
        // held.
        cfg.set_value("keep", "v", 1);
        String error;
        SCOPED_TRACE(c.text.substr(0, 40));
        EXPECT_FALSE(cfg.parse(c.text, &error));
        EXPECT_EQ(error.rfind("line " + std::to_string(c.line) + ":", 0), 0u) << error;
        EXPECT_EQ(cfg.get_value("keep", "v"), Variant(1));
        EXPECT_EQ(cfg.last_error(), EINVAL);
    }
}

TEST(ConfigFile, ByteOrderMarkIsNotPartOfTheFirstLine) {
    ConfigFile cfg;
    // The three bytes are the UTF-8 byte order mark. Left in place, they would stand before the
    // bracket that opens the section.
    ASSERT_TRUE(cfg.parse("\xEF\xBB\xBF[lang_setting]\nlang=\"en\"\n"));
    EXPECT_EQ(cfg.get_value("lang_setting", "lang"), Variant("en"));
    // A lone mark counts as empty text: it parses, and the section from the parse before is gone.
    EXPECT_TRUE(cfg.parse("\xEF\xBB\xBF"));
    EXPECT_TRUE(cfg.get_sections().empty());
}

TEST(ConfigFile, MissingFileReportsNotFound) {
    ConfigFile cfg;
    String error;
    // The folder exists but is empty, so the missing file itself is what gives ENOENT.
    EXPECT_FALSE(cfg.load(temp_dir("cfg_missing") + "/none.cfg", &error));
    EXPECT_EQ(cfg.last_error(), ENOENT);
    EXPECT_FALSE(error.empty());
}
