// A picture's silhouette: its shape in one colour, made once per colour.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include "engine/render/texture.h"

TEST(TextureSilhouette, KeepsTheShapeInOneColourAndIsMadeOncePerColour) {
    // Two pixels: opaque red, half-transparent blue.
    const uint8_t px[] = {255, 0, 0, 255, 0, 0, 255, 128};
    Ref<Texture> t = Texture::create_from_rgba(2, 1, px);
    Ref<Texture> gold = t->silhouette(Color(1, 0.8, 0, 1));
    ASSERT_TRUE(gold.is_valid());
    EXPECT_EQ(gold.ptr(), t->silhouette(Color(1, 0.8, 0, 1)).ptr());
    EXPECT_NE(gold.ptr(), t->silhouette(Color(0, 0, 0, 1)).ptr());
    const auto* row = static_cast<const uint32_t*>(gold->surface()->pixels);
    EXPECT_EQ(row[0], 0xFFFFCC00u);
    EXPECT_EQ(row[1] >> 24, 128u);
    EXPECT_EQ(row[1] & 0xFFFFFF, 0xFFCC00u);
    EXPECT_TRUE(Ref<Texture>(Ref<Texture>::make())->silhouette(Color(1, 1, 1, 1)).is_null());
}
