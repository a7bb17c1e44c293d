// A picture path resolves to a file, else to a glyph-table tile, else to the missing box.
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <filesystem>
#include <gtest/gtest.h>

#include "engine/core/file_access.h"
#include "engine/core/paths.h"
#include "engine/render/glyph_table.h"
#include "engine/render/glyph_tile.h"
#include "engine/render/texture.h"

namespace {

// Reads four raw bytes, so the surface must hold 32-bit pixels, and decodes them through its own
// format. The coordinates are not checked.
Color pixel(const Ref<Texture>& t, int x, int y) {
    SDL_Surface* s = t->surface();
    const uint32_t px =
        *reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) + y * s->pitch + x * 4);
    uint8_t r, g, b, a;
    SDL_GetRGBA(px, s->format, &r, &g, &b, &a);
    return Color::from_rgba8(r, g, b, a);
}

// Gives each test a small content root of its own: one real PNG and a glyph table. The root, the
// table and the texture cache are reached through static calls, so whatever a test sets there
// would carry over to the next one unless it is undone.
class PictureRoot : public ::testing::Test {
protected:
    std::filesystem::path root_ = std::filesystem::path(LIFESIM_BINARY_DIR) / "picture_fixture";
    // Taken when the fixture is constructed, before SetUp switches the root, so TearDown can put
    // the old one back.
    String saved_ = Paths::content_root();

    void SetUp() override {
        std::filesystem::remove_all(root_);
        std::filesystem::create_directories(root_ / "art");
        std::filesystem::create_directories(root_ / "pics");
        // 5x3 matches no size in the glyph table, so a texture's size alone tells whether the file
        // or a glyph was used.
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 5, 3, 32, SDL_PIXELFORMAT_ARGB8888);
        SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 10, 200, 30, 255));
        ASSERT_EQ(IMG_SavePNG(s, (root_ / "pics/file.png").c_str()), 0);
        SDL_FreeSurface(s);
        FileAccess::write_text((root_ / "art/glyphs.csv").string(),
                               "path,emoji,background,size\n"
                               "pics/file,🍎,#ff0000,32\n"  // a file wins over its glyph
                               "pics/apple,🍎,#ffffff,40\n"
                               "pics/fruit/,🍊,#00ff00,24\n"       // a folder prefix
                               "pics/fruit/berry,🍓,#0000ff,48\n"  // an exact row beats the prefix
                               "pics/veg,🥕,#ffeedd,36\n"       // a prefix of pics/veg/...
                               "pics/bad,🥕,#ffeedd,9000\n"
                               "broken row\n");
        // The root has to change first: reload is given no path and must find the table just
        // written. Clearing the cache drops textures loaded earlier under the same names.
        Paths::set_content_root(root_.string());
        GlyphTable::reload();
        TextureCache::clear();
    }
    void TearDown() override {
        Paths::set_content_root(saved_);
        GlyphTable::reload();
        TextureCache::clear();
        std::filesystem::remove_all(root_);
    }
};

}  // namespace

TEST_F(PictureRoot, ResolvesFileThenGlyphThenMissing) {
    // The veg pair pins where a prefix ends: pics/veg/leek.png lies in the folder and gets 36,
    // while pics/vegetable.png only shares its first letters and is missing. The size 9000 of
    // pics/bad makes that row unusable, so its path is missing too.
    const struct {
        const char* path;
        bool exists;
        int size;  // 0: the file's 5x3
    } cases[] = {
        {"res://pics/file.png", true, 0},
        {"pics/file", true, 0},
        {"pics/apple.png", true, 40},
        {"res://pics/apple", true, 40},
        {"pics/fruit/lime.png", true, 24},
        {"pics/fruit/berry.png", true, 48},
        {"pics/veg/leek.png", true, 36},
        {"pics/vegetable.png", false, 0},
        {"pics/bad.png", false, 0},
        {"pics/none.png", false, 0},
        {"", false, 0},
        // Only pictures inside the content root are opened, whatever a save or a record names.
        {"../picture_fixture/pics/file.png", false, 0},
        {"pics/../../picture_fixture/pics/file.png", false, 0},
        {"user://file.png", false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(TextureCache::exists(c.path), c.exists);
        // A path that resolves to nothing still yields a texture, the missing box, so callers get
        // a non-null reference and tell the cases apart by is_missing().
        Ref<Texture> t = TextureCache::load(c.path);
        ASSERT_TRUE(t);
        EXPECT_EQ(t->is_missing(), !c.exists);
        if (!c.exists) continue;
        EXPECT_EQ(t->get_width(), c.size ? c.size : 5);
        EXPECT_EQ(t->get_height(), c.size ? c.size : 3);
        EXPECT_EQ(TextureCache::load(c.path), t);  // drawn once, then cached
    }
    // Green 200 is the PNG's fill, which shows the pixels come from the file and not from the red
    // tile listed for the same path.
    EXPECT_NEAR(pixel(TextureCache::load("pics/file"), 2, 1).g, 200 / 255.0, 0.01);
    // The file exists and lies inside the root, yet naming it by its absolute path is refused.
    const String absolute = (root_ / "pics/file.png").string();
    EXPECT_FALSE(TextureCache::exists(absolute));
    EXPECT_TRUE(TextureCache::load(absolute)->is_missing());
}

TEST_F(PictureRoot, AGlyphTileIsTheEmojiOnARoundedTile) {
    ASSERT_FALSE(GlyphTile::find_font_path().empty()) << "fonts-noto-color-emoji is not installed";
    // The exact row makes this tile 48x48 on #0000ff, so (24, 24) is its centre and (24, 2) lies
    // just inside the middle of the top edge.
    Ref<Texture> t = TextureCache::load("pics/fruit/berry.png");
    ASSERT_FALSE(t->is_missing());
    EXPECT_LT(pixel(t, 0, 0).a, 0.1);    // rounded corner
    const Color edge = pixel(t, 24, 2);  // tile colour at the top edge
    EXPECT_NEAR(edge.b, 1.0, 0.01);
    EXPECT_NEAR(edge.r, 0.0, 0.01);
    const Color middle = pixel(t, 24, 24);  // the strawberry is red, not the blue tile
    EXPECT_GT(middle.r, 0.5);
    EXPECT_LT(middle.b, 0.6);
}

TEST(GlyphTable, ParsesRowsAndReportsBadOnes) {
    const std::vector<GlyphEntry> rows = GlyphTable::parse(
        "path,emoji,background,size\n\"res://a/b.png\",\"🐟\",#112233,64\n\na,,#fff,32\nc,x,#fff,big\na/"
        "b,🦀,#fff,32\n"
        "d,x,#fff,1a99999999999999999999\ne,x,#fff,99999999999999999999\nf,x,#fff,\n",
        "t");
    // Only the first data row survives. The others lack an emoji, repeat a/b, or have a size that
    // is a word, has letters in it, overflows or is empty.
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].path, "a/b");
    EXPECT_EQ(rows[0].emoji, "🐟");
    EXPECT_NEAR(rows[0].background.g, 0x22 / 255.0, 1e-9);
    EXPECT_EQ(rows[0].size, 64);
}
