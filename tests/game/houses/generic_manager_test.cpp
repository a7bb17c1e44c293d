// Collision outlines traced from furniture pictures and the outline cache they share.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "engine/render/texture.h"
#include "game/houses/generic_manager.h"

namespace {

// A picture of w x h pixels, opaque where paint says so (alpha 255), transparent elsewhere.
Ref<Texture> picture(int w, int h, const std::function<bool(int, int)>& paint, const String& name) {
    std::vector<uint8_t> rgba(size_t(w) * size_t(h) * 4, 0);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (paint(x, y)) {
                uint8_t* p = &rgba[(size_t(y) * size_t(w) + size_t(x)) * 4];
                p[0] = p[1] = p[2] = 200;
                p[3] = 255;
            }
    return Texture::create_from_rgba(w, h, rgba.data(), name);
}

Rect2 bounds(const Polygon2D_Points& p) {
    Rect2 r(p[0], {});
    for (const Vector2& q : p) r = r.merge(Rect2(q, {}));
    return r;
}

TEST(GenericManagerOutline, OutlinesFollowTheOpaquePixelsAndTheCut) {
    // 40 x 40 pictures; the origin of an outline is the picture's centre (y 20 is the bottom).
    const auto nothing = [](int, int) { return false; };
    const auto block = [](int x, int y) { return x >= 10 && x < 30 && y >= 10 && y < 40; };
    // A big square with few points, a smaller staircase (4-pixel steps) with many.
    const auto islands = [](int x, int y) {
        if (x < 16 && y < 16) return true;
        return x >= 24 && y >= 24 && (x - 24) / 4 <= (y - 24) / 4;
    };
    const auto twins = [](int x, int y) { return (x < 10 || (x >= 20 && x < 30)) && y < 10; };
    const auto low = [](int x, int y) { return y >= 36 && x >= 5 && x < 35; };
    struct Case {
        const char* name;
        std::function<bool(int, int)> paint;
        double up_offset;
        Rect2 expected;
    };
    for (const Case& c : {
             Case{"transparent: the rectangle, cut", nothing, 5, Rect2(-20, -20, 40, 35)},
             Case{"transparent, no cut", nothing, 0, Rect2(-20, -20, 40, 40)},
             Case{"transparent, below the picture", nothing, -4, Rect2(-20, -20, 40, 44)},
             Case{"a block cut 5 above the bottom", block, 5, Rect2(-10, -10, 20, 25)},
             Case{"a block, up_offset 0: uncut", block, 0, Rect2(-10, -10, 20, 30)},
             Case{"a block, negative: uncut", block, -3, Rect2(-10, -10, 20, 30)},
             Case{"twins of equal points: the first met", twins, 0, Rect2(-20, -20, 10, 10)},
             Case{"only inside the cut band: uncut", low, 5, Rect2(-15, 16, 30, 4)},
         }) {
        SCOPED_TRACE(c.name);
        const Polygon2D_Points outline = GenericManager::trace_outline(picture(40, 40, c.paint, c.name), c.up_offset);
        const Rect2 b = bounds(outline);
        EXPECT_NEAR(b.position.x, c.expected.position.x, 1e-9);
        EXPECT_NEAR(b.position.y, c.expected.position.y, 1e-9);
        EXPECT_NEAR(b.size.x, c.expected.size.x, 1e-9);
        EXPECT_NEAR(b.size.y, c.expected.size.y, 1e-9);
    }
    // More points beat more area: the staircase island wins over the bigger square.
    const Polygon2D_Points won = GenericManager::trace_outline(picture(40, 40, islands, "islands"), 0);
    EXPECT_GT(bounds(won).position.x, 0) << "the small island at the bottom right";
    EXPECT_GT(won.size(), 4u);
}

TEST(GenericManagerOutline, TheCacheEmptiesWholeWhenANewKeyFindsItFull) {
    GenericManager::clear_cache();
    const Polygon2D_Points tri{{0, 0}, {1, 0}, {0, 1}};
    for (size_t i = 0; i < GenericManager::COLLISION_CACHE_MAX_SIZE; ++i)
        GenericManager::cache_store("k" + std::to_string(i), tri);
    GenericManager::cache_store("k7", {{0, 0}, {2, 0}, {0, 2}});
    EXPECT_EQ(GenericManager::cache_size(), GenericManager::COLLISION_CACHE_MAX_SIZE) << "a stored key overwrites";
    EXPECT_EQ(GenericManager::cache_find("k7")->at(1), Vector2(2, 0));
    GenericManager::cache_store("new", tri);
    EXPECT_EQ(GenericManager::cache_size(), 1u);
    EXPECT_NE(GenericManager::cache_find("new"), nullptr);

    // One entry per item, picture and up_offset; scale is not part of the key.
    GenericManager::clear_cache();
    Ref<Texture> bed = picture(8, 8, [](int, int) { return true; }, "bed");
    const Polygon2D_Points first = GenericManager::outline_for("BED", bed, 5.0);
    EXPECT_EQ(GenericManager::outline_for("BED", bed, 5.0), first);
    EXPECT_EQ(GenericManager::cache_size(), 1u);
    (void)GenericManager::outline_for("BED", bed, 2.0);
    EXPECT_EQ(GenericManager::cache_size(), 2u);
    EXPECT_EQ(GenericManager::cache_key("BED", "bed", 5.0), "BED|bed|5.000");
    GenericManager::clear_cache();
}

}  // namespace
