/*
 * Checks that the game theme reaches controls through the default theme and that its named
 * colours, sizes and button states are complete and distinct. The fixture installs the theme
 * before each test and removes it afterwards, because the default theme is shared by the whole
 * process. Some tests ask a control in a tree, which also covers the lookup; the button test asks
 * the theme itself.
 */
#include "game/interface/game_theme.h"

#include <gtest/gtest.h>

#include "engine/scene/scene_tree.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "engine/ui/progress_bar.h"
#include "engine/ui/style_box_flat.h"

namespace {
// An empty reference as the default makes lookups fall back to the plain theme, so later tests do
// not inherit the game's look.
struct InstalledGameTheme : ::testing::Test {
    void SetUp() override { GameTheme::install(); }
    void TearDown() override { Theme::set_default(Ref<Theme>()); }
};
}  // namespace

TEST_F(InstalledGameTheme, ControlsTakeItAndDiagnosticRootsMayKeepThePlainLook) {
    SceneTree tree;
    auto* label = new Label("x");
    tree.get_root()->add_child(label);
    EXPECT_EQ(label->get_theme_color("font_color"), GameTheme::palette("text"));
    // The same label changes its variation twice, so each lookup must follow the current one.
    label->set_theme_type_variation(GameTheme::TITLE);
    EXPECT_EQ(label->get_theme_font_size("font_size"), GameTheme::text_size(GameTheme::TextSize::LARGE));
    label->set_theme_type_variation(GameTheme::CAPTION);
    EXPECT_EQ(label->get_theme_font_size("font_size"), GameTheme::text_size(GameTheme::TextSize::SMALL));

    auto* plain_root = new Control();
    // A theme set on a parent wins over the default for everything below it, which lets a subtree
    // keep the plain look.
    plain_root->set_theme(Theme::get_plain());
    tree.get_root()->add_child(plain_root);
    auto* plain_label = new Label("y");
    plain_root->add_child(plain_label);
    EXPECT_EQ(plain_label->get_theme_color("font_color"), Theme::get_plain()->get_color("font_color", "Label"));

    Theme::set_default(Ref<Theme>());
    // Names the type explicitly because the label still carries the CAPTION variation.
    EXPECT_EQ(label->get_theme_color("font_color", "Label"), Theme::get_plain()->get_color("font_color", "Label"));
}

TEST_F(InstalledGameTheme, NeedsSizesAndBarsAreReachableByName) {
    SceneTree tree;
    auto* bar = new ProgressBar();
    tree.get_root()->add_child(bar);
    std::vector<Color> seen;
    for (const char* need : GameTheme::NEED_NAMES) {
        SCOPED_TRACE(need);
        // Need colours are stored under a type name of their own, so a control of another type can
        // read them by need.
        Color c = bar->get_theme_color(need, GameTheme::NEEDS);
        EXPECT_EQ(c, GameTheme::need_color(need));
        for (const Color& other : seen) EXPECT_NE(c, other);  // every need tells itself apart
        seen.push_back(c);
        // The bar variation must fill with the same colour that the need has by name.
        bar->set_theme_type_variation(GameTheme::need_bar_variation(need));
        auto fill = bar->get_theme_stylebox("fill").cast<StyleBoxFlat>();
        ASSERT_TRUE(fill.is_valid());
        EXPECT_EQ(fill->bg_color, c);
    }
    EXPECT_EQ(GameTheme::need_color("boredom"), Color(0.6, 0.6, 0.6, 1));
    EXPECT_LT(GameTheme::text_size(GameTheme::TextSize::SMALL), GameTheme::text_size(GameTheme::TextSize::NORMAL));
    EXPECT_LT(GameTheme::text_size(GameTheme::TextSize::NORMAL), GameTheme::text_size(GameTheme::TextSize::LARGE));
    EXPECT_EQ(bar->get_theme_constant("icon_small", GameTheme::SIZES),
              GameTheme::icon_size(GameTheme::IconSize::SMALL));
    EXPECT_EQ(bar->get_theme_constant("icon_large", GameTheme::SIZES),
              GameTheme::icon_size(GameTheme::IconSize::LARGE));
    EXPECT_EQ(bar->get_theme_font_size("normal", GameTheme::SIZES), GameTheme::text_size(GameTheme::TextSize::NORMAL));
}

// A state the theme forgets falls back to "normal" without a word: every button kind must look
// different when hovered, pressed and disabled.
TEST_F(InstalledGameTheme, EveryButtonKindHasItsOwnHoverPressedAndDisabledLook) {
    const Ref<Theme>& t = GameTheme::get();
    for (const char* type : {"Button", "OptionButton", GameTheme::ACCENT_BUTTON, GameTheme::ROUND_BUTTON,
                             GameTheme::FLAT_BUTTON, "CheckBox", "CheckButton"}) {
        SCOPED_TRACE(type);
        auto normal = t->get_stylebox("normal", type).cast<StyleBoxFlat>();
        ASSERT_TRUE(normal.is_valid());
        for (const char* state : {"hover", "pressed", "disabled"}) {
            SCOPED_TRACE(state);
            auto s = t->get_stylebox(state, type).cast<StyleBoxFlat>();
            ASSERT_TRUE(s.is_valid());
            // rfind with position 0 tests for a prefix. For CheckBox and CheckButton only hover
            // has to look different; pressed and disabled just need a flat style box.
            if (String(type).rfind("Check", 0) == 0 && String(state) != "hover") continue;  // the mark shows those
            String font_item = String("font_") + state + "_color";
            // One difference is enough: background, shadow size or font colour. For "hover" the
            // font entry is "font_hover_color", compared with "font_color".
            EXPECT_TRUE(s->bg_color != normal->bg_color || s->shadow_size != normal->shadow_size ||
                        t->get_color(font_item, type) != t->get_color("font_color", type));
        }
        for (const char* c : {"font_color", "font_hover_color", "font_pressed_color", "font_disabled_color"})
            EXPECT_TRUE(t->has_color(c, type)) << c;
    }
    // Texture buttons are told apart by tint, and white would leave the picture unchanged.
    for (const char* m : {"hover_modulate", "pressed_modulate", "disabled_modulate"})
        EXPECT_NE(t->get_color(m, "TextureButton"), Color(1, 1, 1, 1)) << m;
}
