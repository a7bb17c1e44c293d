// Text drawing falls back, character by character, to the colour emoji font where the CJK font
// has no glyph.
#include <SDL2/SDL.h>
#include <cstring>
#include <gtest/gtest.h>

#include "engine/render/font.h"
#include "engine/render/glyph_tile.h"
#include "engine/ui/label.h"

namespace {

bool fonts_present() { return !Font::find_default_path().empty() && !GlyphTile::find_font_path().empty(); }

// Pixels in columns [x0, x1) that are lit and coloured (not white or grey).
int coloured(SDL_Surface* s, int x0, int x1) {
    int n = 0;
    for (int y = 0; y < s->h; ++y)
        for (int x = x0; x < x1 && x < s->w; ++x) {
            uint32_t px;
            std::memcpy(&px, static_cast<const uint8_t*>(s->pixels) + size_t(y) * s->pitch + size_t(x) * 4, 4);
            uint8_t r, g, b, a;
            SDL_GetRGBA(px, s->format, &r, &g, &b, &a);
            const int spread = std::max({r, g, b}) - std::min({r, g, b});
            n += a > 128 && spread > 60;
        }
    return n;
}

int lit(SDL_Surface* s, int x0, int x1) {
    int n = 0;
    for (int y = 0; y < s->h; ++y)
        for (int x = x0; x < x1 && x < s->w; ++x) {
            uint32_t px;
            std::memcpy(&px, static_cast<const uint8_t*>(s->pixels) + size_t(y) * s->pitch + size_t(x) * 4, 4);
            uint8_t r, g, b, a;
            SDL_GetRGBA(px, s->format, &r, &g, &b, &a);
            n += a > 128;
        }
    return n;
}

}  // namespace

TEST(FontFallback, AnEmojiTheTextFontLacksComesFromTheEmojiFont) {
    if (!fonts_present()) GTEST_SKIP() << "no CJK or emoji font installed";
    Ref<Font> font = Font::get_default();
    const std::vector<Font::TextRun> runs = font->text_runs("📦 物品", 20);
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_TRUE(runs[0].emoji);
    EXPECT_EQ(runs[0].text, "📦");
    EXPECT_FALSE(runs[1].emoji);
    EXPECT_EQ(runs[1].text, " 物品");
    // A variation selector stays with its emoji; plain text is one run of the text font.
    const std::vector<Font::TextRun> selected = font->text_runs("📦\xEF\xB8\x8F ok", 20);
    ASSERT_EQ(selected.size(), 2u);
    EXPECT_EQ(selected[0].text, "📦\xEF\xB8\x8F");
    const std::vector<Font::TextRun> plain = font->text_runs("物品 abc", 20);
    ASSERT_EQ(plain.size(), 1u);
    EXPECT_FALSE(plain[0].emoji);

    // Measured with the emoji's own width; drawn with both glyphs, the emoji in colour.
    const Vector2 both = font->get_string_size("📦 物品", 20);
    const Vector2 text = font->get_string_size(" 物品", 20);
    EXPECT_GT(both.x, text.x + 10);
    SDL_Surface* line = font->render_line("📦 物品", 20, 255, 255, 255);
    ASSERT_TRUE(line);
    const int emoji_width = int(both.x - text.x);
    EXPECT_NEAR(line->w, both.x, 1.0);
    EXPECT_GT(coloured(line, 0, emoji_width), 20);
    EXPECT_EQ(coloured(line, emoji_width + 2, line->w), 0);
    EXPECT_GT(lit(line, emoji_width + 2, line->w), 20);
    SDL_FreeSurface(line);

    // A label holding it sizes itself to both glyphs.
    Label label("📦 物品");
    label.set_auto_translate(false);
    const int size = label.get_theme_font_size("font_size");
    EXPECT_GE(label.get_combined_minimum_size().x, font->get_string_size("📦 物品", size).x);
    EXPECT_GT(font->get_string_size("📦 物品", size).x, font->get_string_size(" 物品", size).x + size / 2);
}
