/*
 * Feeds markup strings to RichTextParser::parse and checks the list of runs that comes back,
 * without a scene tree or a font. A run carries its own text and its full style, so nesting is
 * judged by comparing neighbouring runs. plain_text() joins the text and line breaks of the runs,
 * which shows what the parser took as markup and what it left as text. Tests that index into the
 * runs assert their number first, since reading past the end would be undefined.
 */
#include "engine/ui/rich_text_parser.h"

#include <gtest/gtest.h>

TEST(RichTextParser, StylesNestAndMergeIntoRuns) {
    // The style changes before "b", "c" and "r", which gives four runs: plain, bold, bold with
    // italic, and red.
    RichTextDocument d = RichTextParser::parse("a[b]b[i]c[/i][/b][color=#ff0000]r[/color]");
    ASSERT_EQ(d.runs.size(), 4u);
    EXPECT_EQ(d.runs[0].text, "a");
    EXPECT_FALSE(d.runs[0].bold);
    EXPECT_TRUE(d.runs[1].bold);
    EXPECT_FALSE(d.runs[1].italic);
    EXPECT_TRUE(d.runs[2].bold && d.runs[2].italic);
    EXPECT_EQ(d.runs[2].text, "c");
    EXPECT_TRUE(d.runs[3].has_color);
    EXPECT_EQ(d.runs[3].color, Color(1, 0, 0));
    EXPECT_EQ(d.plain_text(), "abcr");
}

TEST(RichTextParser, PriceMarkupOfTheShop) {
    RichTextDocument d =
        RichTextParser::parse("[b][color=#FF3366]售罄[/color][/b] [s]120[/s] [color=white]102[/color]");
    ASSERT_GE(d.runs.size(), 4u);
    EXPECT_EQ(d.runs[0].text, "售罄");
    EXPECT_TRUE(d.runs[0].bold);
    EXPECT_EQ(d.runs[0].color, Color::from_html("#FF3366"));
    EXPECT_EQ(d.plain_text(), "售罄 120 102");
    // Found by its text rather than by index, because the spaces between the tags also take up
    // runs. The flag stays false when no run is exactly "120".
    bool struck = false;
    for (const auto& r : d.runs)
        if (r.text == "120") struck = r.strike;
    EXPECT_TRUE(struck);
}

TEST(RichTextParser, ImagesWithAndWithoutSize) {
    struct Case {
        const char* src;
        Vector2 size;
    } cases[] = {
        {"[img]res://a.png[/img]", {0, 0}},
        {"[img=32x24]res://a.png[/img]", {32, 24}},
        {"[img=20]res://a.png[/img]", {20, 0}},
        {"[img width=16 height=18]res://a.png[/img]", {16, 18}},
    };
    for (const Case& c : cases) {
        // The letters around the tag pin the image to index 1 and show that its path does not leak
        // into the plain text. A size of 0 means that the axis was not given, as in [img=20],
        // which yields {20, 0}.
        RichTextDocument d = RichTextParser::parse(String("x") + c.src + "y");
        ASSERT_EQ(d.runs.size(), 3u) << c.src;
        EXPECT_EQ(d.runs[1].kind, RichTextRun::IMAGE) << c.src;
        EXPECT_EQ(d.runs[1].image_path, "res://a.png");
        EXPECT_EQ(d.runs[1].image_size, c.size) << c.src;
        EXPECT_EQ(d.plain_text(), "xy");
    }
}

TEST(RichTextParser, UrlsCarryTheirMetaAndCenterMarksParagraphs) {
    RichTextDocument d = RichTextParser::parse("[center][url=shop]Go[/url] [url]http://x[/url][/center]\nend");
    ASSERT_GE(d.runs.size(), 4u);
    EXPECT_TRUE(d.runs[0].is_url);
    EXPECT_EQ(d.runs[0].url_meta, Variant("shop"));
    EXPECT_TRUE(d.runs[0].center);
    // Run 1 is the space between the links, so the second link is run 2. Without an argument, the
    // link's own text becomes its meta.
    EXPECT_EQ(d.runs[2].url_meta, Variant("http://x"));
    EXPECT_EQ(d.runs[3].kind, RichTextRun::NEWLINE);
    EXPECT_FALSE(d.runs.back().center);
    EXPECT_EQ(d.plain_text(), "Go http://x\nend");
}

TEST(RichTextParser, BrokenMarkupStaysVisibleAsText) {
    struct Case {
        const char* src;
        const char* plain;
    } cases[] = {
        {"[foo]x[/foo]", "[foo]x[/foo]"},
        {"a[/b]c", "a[/b]c"},
        {"[color=nonsense]x[/color]", "[color=nonsense]x[/color]"},
        {"[font_size=big]x[/font_size]", "[font_size=big]x[/font_size]"},
        {"[font_size=0]x[/font_size]", "[font_size=0]x[/font_size]"},
        {"[img]no end", "[img]no end"},
        {"open [b", "open [b"},
        {"[b]unclosed", "unclosed"},
        {"", ""},
    };
    // An unknown tag, a bad value or an unmatched end keeps every bracket as typed, the closing
    // tag included. A valid tag that is merely left open, as in "[b]unclosed", is still consumed.
    for (const Case& c : cases) EXPECT_EQ(RichTextParser::parse(c.src).plain_text(), c.plain) << c.src;
    // Closing an outer tag also ends the styles opened inside it.
    RichTextDocument d = RichTextParser::parse("[b][i]x[/b]y");
    ASSERT_EQ(d.runs.size(), 2u);
    EXPECT_FALSE(d.runs[1].bold || d.runs[1].italic);
}

TEST(RichTextParser, FontSizesNestAndEndWithTheirTag) {
    RichTextDocument d = RichTextParser::parse("[font_size=24][b]Title[/b][/font_size] body");
    ASSERT_EQ(d.runs.size(), 2u);
    EXPECT_EQ(d.runs[0].font_size, 24);
    EXPECT_TRUE(d.runs[0].bold);
    // 0 stands for "no size set by markup".
    EXPECT_EQ(d.runs[1].font_size, 0);
    EXPECT_EQ(d.plain_text(), "Title body");
}
