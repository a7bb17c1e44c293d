// An icon shows its own picture, cached for the run, or its fallback.
#include "game/items/ui_icon.h"

#include <gtest/gtest.h>

#include "engine/render/texture.h"

#include "tests/game/items/item_fixture.h"

TEST(UiIcon, LoadsItsPictureOrFallsBack) {
    ItemContentRoot root("icons");
    // The two pictures differ in width, 40 for the apple and 32 for the default, so the width of
    // the loaded texture tells which was used. The table names them without the extension that the
    // icon paths carry.
    root.write("art/glyphs.csv",
               "path,emoji,background,size\nresource/pictureRes/default,📦,#eeeeee,32\npics/apple,🍎,#ffffff,40\n");
    // Both caches outlive a single test, so they are emptied before the cases and again at the
    // end.
    TextureCache::clear();
    UiIcon::clear_cache();

    const struct {
        const char* what;
        int64_t type;
        const char* path;
        const char* fallback;
        int size;  // 0: no picture
    } cases[] = {
        {"local picture", UiIcon::LOCAL, "pics/apple.png", UiIcon::DEFAULT_FALLBACK, 40},
        {"missing picture", UiIcon::LOCAL, "pics/pear.png", UiIcon::DEFAULT_FALLBACK, 32},
        {"empty path", UiIcon::LOCAL, "", UiIcon::DEFAULT_FALLBACK, 32},
        {"remote icons are not fetched", UiIcon::REMOTE, "https://example.invalid/a.png", UiIcon::DEFAULT_FALLBACK, 32},
        {"no fallback either", UiIcon::LOCAL, "pics/pear.png", "pics/none", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Ref<UiIcon> icon = UiIcon::from_dict(Dictionary{{"type", c.type}, {"path", c.path}, {"fallback", c.fallback}});
        ASSERT_TRUE(icon);
        // Earlier log lines are dropped so that the fallback message found below belongs to this
        // case.
        root.lines.clear();
        Ref<Texture> t = icon->load_texture();
        EXPECT_EQ(t.is_valid(), c.size != 0);
        if (t) EXPECT_EQ(t->get_width(), c.size);
        if (!t) EXPECT_TRUE(root.logged("Fallback texture could not be loaded from path: pics/none"));
    }
    // Once loaded, a path is served from the cache whatever the icon's type.
    Ref<UiIcon> remote = UiIcon::from_dict(Dictionary{{"type", UiIcon::REMOTE}, {"path", "pics/apple.png"}});
    EXPECT_EQ(remote->load_texture()->get_width(), 40);
    EXPECT_FALSE(UiIcon::from_dict("not a dictionary"));
    EXPECT_EQ(UiIcon::from_dict(Dictionary())->fallback, UiIcon::DEFAULT_FALLBACK);
    UiIcon::clear_cache();
    TextureCache::clear();
}
