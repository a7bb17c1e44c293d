/*
 * Checks where a control's theme items come from and how a theme is loaded from a record on disk.
 * A lookup starts at the control's own override, goes on to a theme set on an ancestor and ends at
 * the default theme. The tests change themes in place and read through the controls again, so they
 * also show that a later change is seen by controls already in the tree.
 */
#include <gtest/gtest.h>

#include "engine/core/paths.h"
#include "engine/scene/resource.h"
#include "engine/scene/scene_tree.h"
#include "engine/ui/label.h"
#include "engine/ui/panel_container.h"
#include "engine/ui/style_box_flat.h"

// Each step adds a stronger source and leaves the weaker ones in place, so each new colour proves
// precedence: default, entry for the base class, entry for the class, type variation, override.
TEST(Theme, LookupOrderIsOverrideThenNearestThemeThenDefault) {
    SceneTree tree;
    auto* outer = new PanelContainer();
    tree.get_root()->add_child(outer);
    auto* label = new Label("x");
    outer->add_child(label);
    Color base = label->get_theme_color("font_color");
    EXPECT_EQ(base, Theme::get_default()->get_color("font_color", "Label"));

    Ref<Theme> theme = Ref<Theme>::make();
    theme->set_color("font_color", "Control", Color(0, 1, 0));  // a base class entry counts
    outer->set_theme(theme);
    EXPECT_EQ(label->get_theme_color("font_color"), Color(0, 1, 0));
    theme->set_color("font_color", "Label", Color(0, 0, 1));  // the class itself comes first
    EXPECT_EQ(label->get_theme_color("font_color"), Color(0, 0, 1));
    label->set_theme_type_variation("WarningLabel");
    theme->set_color("font_color", "WarningLabel", Color(1, 1, 0));
    EXPECT_EQ(label->get_theme_color("font_color"), Color(1, 1, 0));
    label->add_theme_color_override("font_color", Color(1, 0, 1));
    EXPECT_EQ(label->get_theme_color("font_color"), Color(1, 0, 1));
    // Items no theme names fall back to the default theme.
    EXPECT_EQ(outer->get_theme_stylebox("panel"), Theme::get_default()->get_stylebox("panel", "PanelContainer"));
}

TEST(Theme, LoadsAsARecordWithStylesByPathAndSkipsBadItems) {
    String saved = Paths::content_root();
    // The content root is shared by the whole process. It is restored straight after the load,
    // before an assertion can leave the test early.
    Paths::set_content_root(LIFESIM_FIXTURES_DIR "/ui");
    Ref<Theme> theme = ResourceLoader::load("theme/warning_theme", "Theme").cast<Theme>();
    Paths::set_content_root(saved);
    ASSERT_TRUE(theme.is_valid());
    EXPECT_EQ(theme->default_font_size, 20);
    EXPECT_EQ(theme->get_color("font_color", "Label"), Color(1, 0, 0));
    EXPECT_EQ(theme->get_font_size("font_size", "Label"), 22);
    // The bad item is dropped on its own; the values checked around it have loaded all the same.
    EXPECT_FALSE(theme->has_constant("bogus", "PanelContainer"));
    Ref<StyleBoxFlat> panel = theme->get_stylebox("panel", "PanelContainer").cast<StyleBoxFlat>();
    ASSERT_TRUE(panel.is_valid());
    EXPECT_EQ(panel->bg_color, Color::from_html("#203040"));
    EXPECT_EQ(panel->get_corner_radius(CORNER_TOP_LEFT), 6);
    EXPECT_EQ(panel->get_margin(SIDE_LEFT), 10);
    EXPECT_EQ(panel->get_margin(SIDE_BOTTOM), 3);  // the border width when no margin is set

    SceneTree tree;
    auto* box = new PanelContainer();
    box->set_theme(theme);
    tree.get_root()->add_child(box);
    auto* label = new Label("警告");
    box->add_child(label);
    EXPECT_EQ(label->get_theme_font_size("font_size"), 22);
    Control::flush_layout();
    // The x of 10 is the style's left margin, so the loaded style box also takes part in layout.
    EXPECT_EQ(label->get_position(), Vector2(10, 0));
}
