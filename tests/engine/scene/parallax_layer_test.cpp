/*
 * Steps a ParallaxLayer by hand, without a scene tree, and compares its position after each step.
 */
#include <gtest/gtest.h>

#include "engine/scene/parallax_layer.h"

TEST(ParallaxLayer, DriftsByItsAutoscrollAndWrapsAtItsMirroring) {
    ParallaxLayer layer;
    layer.autoscroll = {100, 10};
    layer.mirroring = {300, 0};
    const struct {
        double delta;
        Vector2 at;
    } steps[] = {{1.0, {-200, 10}}, {1.0, {-100, 20}}, {1.0, {0, 30}}, {2.5, {-50, 55}}};
    // The first second moves x to 100, which wraps by 300 to -200; later, 0 + 250 wraps to -50.
    for (const auto& s : steps) {
        layer._process(s.delta);
        EXPECT_NEAR(layer.get_position().x, s.at.x, 1e-9);
        EXPECT_NEAR(layer.get_position().y, s.at.y, 1e-9);  // no span: unbounded
    }
}
