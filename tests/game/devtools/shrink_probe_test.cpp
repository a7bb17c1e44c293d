/*
 * Presses the probe's button in a running tree and checks where the panel comes to rest. Odd
 * presses shrink it into the lower right corner and even ones bring it back to where it began,
 * with frames stepped in between for the movement to finish.
 */
#include "game/devtools/shrink_probe.h"

#include <gtest/gtest.h>

#include "engine/scene/scene_registry.h"
#include "engine/scene/scene_tree.h"
#include "engine/ui/button.h"
#include "engine/ui/panel.h"

TEST(ShrinkProbe, TogglesBetweenTheCornerAndTheRememberedStart) {
    SceneTree tree;
    auto* probe = dynamic_cast<ShrinkProbe*>(SceneRegistry::instantiate(ShrinkProbe::SCENE_PATH));
    ASSERT_NE(probe, nullptr);
    tree.change_scene_to_node(probe);
    tree.step_frames(1, 1.0 / 60);
    const Vector2 start = probe->panel()->get_position();
    const Vector2 visible = probe->get_viewport_rect().size;
    const Vector2 size = probe->panel()->get_size();
    // At 0.3 scale the panel's lower right corner meets the view's: 200 wide in a view of 1000, it
    // stops at x = 1000 - 60 = 940.
    const Vector2 corner(visible.x - size.x * 0.3, visible.y - size.y * 0.3);

    // Three presses; the last one cut short by a fourth half-way, which still lands on the start.
    for (int press = 1; press <= 3; ++press) {
        probe->button()->press();
        tree.step_frames(30, 1.0 / 60);
        const bool shrunk = press % 2 == 1;
        EXPECT_EQ(probe->is_minimized(), shrunk) << press;
        EXPECT_EQ(probe->panel()->get_position(), shrunk ? corner : start) << press;
        EXPECT_NEAR(probe->panel()->get_scale().x, shrunk ? 0.3 : 1.0, 1e-9) << press;
        EXPECT_EQ(probe->button()->get_scale(), shrunk ? Vector2(1.5, 1.5) : Vector2(1, 1)) << press;
    }
    tree.step_frames(3, 1.0 / 60);
    probe->button()->press();
    tree.step_frames(6, 1.0 / 60);
    // Presses five and six follow six frames after the fourth. The count ends even, so the panel
    // must reach the remembered start, not a point passed on the way.
    probe->button()->press();
    probe->button()->press();
    tree.step_frames(30, 1.0 / 60);
    EXPECT_FALSE(probe->is_minimized());
    EXPECT_EQ(probe->panel()->get_position(), start);
    EXPECT_EQ(probe->button()->get_scale(), Vector2(1, 1));
}
