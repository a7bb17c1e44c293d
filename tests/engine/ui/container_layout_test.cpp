/*
 * Checks the rectangles that box, grid, margin, panel and center containers give their children,
 * and how anchored controls follow a plain parent. The container tests build a small tree under
 * the fixture's root, set sizes, minimum sizes and flags, and call Control::flush_layout() before
 * reading positions. Rectangles are relative to the direct parent, so nested expectations leave
 * out the outer offsets. The anchor test has no container in it and reads its rectangles without a
 * flush.
 */
#include <gtest/gtest.h>

#include "engine/scene/scene_tree.h"
#include "engine/ui/box_container.h"
#include "engine/ui/center_container.h"
#include "engine/ui/grid_container.h"
#include "engine/ui/margin_container.h"
#include "engine/ui/panel_container.h"
#include "engine/ui/style_box_flat.h"

namespace {

// The minimum is only a floor; the container decides the final rectangle from it, the flags and
// the ratio. The control comes back without a parent, so the caller has to add it to the tree.
Control* sized(Vector2 min, int h_flags = Control::SIZE_FILL, double ratio = 1.0) {
    auto* c = new Control();
    c->set_custom_minimum_size(min);
    c->set_h_size_flags(h_flags);
    c->set_stretch_ratio(ratio);
    return c;
}

class ContainerLayout : public ::testing::Test {
protected:
    SceneTree tree;
    Node* root() { return tree.get_root(); }
};

}  // namespace

TEST_F(ContainerLayout, HBoxSharesFreeSpaceByRatioAfterSeparation) {
    auto* box = new HBoxContainer();
    box->add_theme_constant_override("separation", 10);
    root()->add_child(box);
    Control* fixed = sized({50, 20});
    Control* a = sized({0, 10}, Control::SIZE_EXPAND_FILL, 1);
    Control* b = sized({0, 10}, Control::SIZE_EXPAND_FILL, 3);
    box->add_child(fixed);
    box->add_child(a);
    box->add_child(b);
    box->set_size({470, 40});
    Control::flush_layout();
    // 470 - 2*10 separation - 50 fixed = 400 shared 1:3.
    EXPECT_EQ(fixed->get_rect(), Rect2(0, 0, 50, 40));
    EXPECT_EQ(a->get_rect(), Rect2(60, 0, 100, 40));
    EXPECT_EQ(b->get_rect(), Rect2(170, 0, 300, 40));
    // Expanding children count with their minimum, here 0, not with the share they received: 50 +
    // 0 + 0 + 2*10 = 70. The height is that of the tallest child.
    EXPECT_EQ(box->get_combined_minimum_size(), Vector2(70, 20));

    // An expanding child whose share is below its minimum keeps the minimum.
    b->set_custom_minimum_size({380, 10});
    // By ratio b would get 300 of the 400 free pixels, less than its 380. It is taken out of the
    // sharing at 380, and a gets what is left: 470 - 20 - 50 - 380 = 20.
    box->set_size({470, 40});
    Control::flush_layout();
    EXPECT_EQ(b->get_size().x, 380);
    EXPECT_EQ(a->get_size().x, 20);
    // Hidden children take no room, in the layout and in the box's minimum.
    fixed->hide();
    Control::flush_layout();
    EXPECT_EQ(a->get_position().x, 0);
    // Hiding a child also removes its separation: 0 + 10 + 380 = 390. The height drops to 10
    // because the 20-high child no longer counts.
    EXPECT_EQ(box->get_combined_minimum_size(), Vector2(390, 10));
}

TEST_F(ContainerLayout, VBoxGrowsToContentAndShrinkFlagsPlaceChildren) {
    auto* box = new VBoxContainer();
    root()->add_child(box);
    Control* left = sized({30, 20}, Control::SIZE_SHRINK_BEGIN);
    Control* mid = sized({30, 20}, Control::SIZE_SHRINK_CENTER);
    Control* end = sized({30, 20}, Control::SIZE_SHRINK_END);
    box->add_child(left);
    box->add_child(mid);
    box->add_child(end);
    // The height of 0 is deliberately too small, so the box has to grow to its minimum of 3*20 +
    // 2*4 = 68. The width of 100 leaves 70 spare pixels beside each 30-wide child.
    box->set_size({100, 0});
    Control::flush_layout();
    // The box is as tall as its children with the default separation of 4.
    EXPECT_EQ(box->get_size(), Vector2(100, 68));
    EXPECT_EQ(left->get_rect(), Rect2(0, 0, 30, 20));
    // In a vertical box the horizontal flags act across the stacking direction: centred gives x =
    // (100 - 30) / 2 = 35, and shrink-end gives 100 - 30 = 70.
    EXPECT_EQ(mid->get_rect(), Rect2(35, 24, 30, 20));
    EXPECT_EQ(end->get_rect(), Rect2(70, 48, 30, 20));
    // A child's minimum growing re-lays out the box.
    mid->set_custom_minimum_size({30, 50});
    Control::flush_layout();
    // 20 + 4 + 50 + 4 = 78.
    EXPECT_EQ(end->get_position().y, 78);
}

TEST_F(ContainerLayout, GridColumnsTakeWidestChildAndExpandingColumnsShare) {
    auto* grid = new GridContainer();
    grid->set_columns(3);
    grid->add_theme_constant_override("h_separation", 2);
    grid->add_theme_constant_override("v_separation", 3);
    root()->add_child(grid);
    std::vector<Control*> cells;
    // Cells fill row by row, so five of them in three columns leave the last place of the second
    // row empty. Column 0 is max(10, 30) wide and row 0 is max(10, 10, 15) high.
    const Vector2 mins[5] = {{10, 10}, {40, 10}, {20, 15}, {30, 25}, {10, 5}};
    for (Vector2 m : mins) {
        cells.push_back(sized(m));
        grid->add_child(cells.back());
    }
    Control::flush_layout();
    // Columns 30, 40, 20; rows 15, 25.
    EXPECT_EQ(grid->get_combined_minimum_size(), Vector2(94, 43));
    EXPECT_EQ(cells[3]->get_rect(), Rect2(0, 18, 30, 25));
    EXPECT_EQ(cells[4]->get_rect(), Rect2(32, 18, 40, 25));
    EXPECT_EQ(cells[2]->get_rect(), Rect2(74, 0, 20, 15));

    // One expanding cell makes its whole column expand. The grid needs 94 of the 200 pixels, and
    // the spare 106 all go to this column: 20 + 106 = 126.
    cells[2]->set_h_size_flags(Control::SIZE_EXPAND_FILL);
    grid->set_size({200, 43});
    Control::flush_layout();
    EXPECT_EQ(cells[2]->get_rect(), Rect2(74, 0, 126, 15));
}

TEST_F(ContainerLayout, MarginPanelAndCenterKeepChildrenInside) {
    auto* margin = new MarginContainer();
    margin->add_theme_constant_override("margin_left", 5);
    margin->add_theme_constant_override("margin_top", 6);
    margin->add_theme_constant_override("margin_right", 7);
    margin->add_theme_constant_override("margin_bottom", 8);
    root()->add_child(margin);
    auto* panel = new PanelContainer();
    Ref<StyleBoxFlat> style = Ref<StyleBoxFlat>::make();
    style->set_content_margin_all(4);
    panel->add_theme_stylebox_override("panel", style);
    margin->add_child(panel);
    auto* center = new CenterContainer();
    panel->add_child(center);
    Control* inner = sized({20, 10});
    center->add_child(inner);
    margin->set_size({100, 80});
    Control::flush_layout();
    // The minimum adds up from the inside out: the inner control, then 4 on both sides for the
    // style box, then the margins 5 + 7 across and 6 + 8 down.
    EXPECT_EQ(margin->get_combined_minimum_size(), Vector2(20 + 8 + 12, 10 + 8 + 14));
    EXPECT_EQ(panel->get_rect(), Rect2(5, 6, 88, 66));
    EXPECT_EQ(center->get_rect(), Rect2(4, 4, 80, 58));
    // The center container leaves its child at minimum size and splits the rest: (80 - 20) / 2 =
    // 30 and (58 - 10) / 2 = 24.
    EXPECT_EQ(inner->get_rect(), Rect2(30, 24, 20, 10));
}

TEST_F(ContainerLayout, AnchorsFollowTheParentAndPresetsPlaceControls) {
    auto* parent = new Control();
    root()->add_child(parent);
    parent->set_size({200, 100});
    auto* full = new Control();
    parent->add_child(full);
    // The last argument is an inset on all four sides, so 200x100 becomes 180x80, and the inset
    // stays 10 when the parent grows.
    full->set_anchors_and_offsets_preset(Control::PRESET_FULL_RECT, Control::PRESET_MODE_MINSIZE, 10);
    auto* corner = new Control();
    corner->set_custom_minimum_size({20, 10});
    parent->add_child(corner);
    corner->set_anchors_and_offsets_preset(Control::PRESET_BOTTOM_RIGHT);
    auto* centred = new Control();
    centred->set_custom_minimum_size({40, 20});
    parent->add_child(centred);
    centred->set_anchors_and_offsets_preset(Control::PRESET_CENTER);
    EXPECT_EQ(full->get_rect(), Rect2(10, 10, 180, 80));
    EXPECT_EQ(corner->get_rect(), Rect2(180, 90, 20, 10));
    EXPECT_EQ(centred->get_rect(), Rect2(80, 40, 40, 20));
    // Only the parent is resized here. The stretched child grows with it, while the other two keep
    // their size and move with the corner or the middle.
    parent->set_size({400, 300});
    EXPECT_EQ(full->get_rect(), Rect2(10, 10, 380, 280));
    EXPECT_EQ(corner->get_rect(), Rect2(380, 290, 20, 10));
    EXPECT_EQ(centred->get_rect(), Rect2(180, 140, 40, 20));
    // A size below the minimum grows to it.
    corner->set_size({5, 5});
    EXPECT_EQ(corner->get_size(), Vector2(20, 10));
}
