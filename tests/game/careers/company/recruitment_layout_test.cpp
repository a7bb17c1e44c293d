// The recruitment board with a full deal of six candidates fits the 1280x720 screen, its close
// and refresh buttons inside it.
#include <gtest/gtest.h>

#include "engine/scene/scene_registry.h"
#include "engine/scene/scene_tree.h"
#include "engine/ui/control.h"
#include "game/careers/recruitment/recruitment_panel.h"

namespace {

// Edges count as inside: a button that ends exactly at x = 1280 still fits, and one pixel more
// fails.
bool inside(const Rect2& outer, const Rect2& r) {
    return r.position.x >= outer.position.x && r.position.y >= outer.position.y &&
           r.position.x + r.size.x <= outer.position.x + outer.size.x &&
           r.position.y + r.size.y <= outer.position.y + outer.size.y;
}

TEST(RecruitmentBoard, SixCandidatesFitTheScreenWithTheButtonsOnIt) {
    SceneTree tree;
    // A parent of fixed size gives the centre preset a known area to work in, whatever size the
    // test's root has.
    auto* screen = new Control();
    tree.get_root()->add_child(screen);
    screen->set_rect(Rect2(0, 0, 1280, 720));
    auto* board = object_cast<RecruitmentPanel>(SceneRegistry::instantiate(RecruitmentPanel::SCENE));
    ASSERT_NE(board, nullptr);
    screen->add_child(board);
    board->set_anchors_and_offsets_preset(Control::PRESET_CENTER, Control::PRESET_MODE_MINSIZE);
    // The candidates go straight into the board's list, so the layout is measured without
    // templates or a roll. Six is the number a refresh deals, and two talents apiece make the
    // cards fuller.
    for (int i = 0; i < 6; ++i) {
        Ref<Employee> e = Ref<Employee>::make();
        e->employee_name = "EMP_NAME_1";
        e->base_skin = "Man2";
        e->talent = Array{"INTERNET", "HOSPITAL"};
        board->current_candidates.push_back(e);
    }
    // The cards are built after the board was centred, so the board has to stay on the screen
    // while it grows around them.
    board->update_ui();
    // Lets a few frames pass before any rectangle is read, as sizes taken right after the cards
    // are added may not be laid out yet.
    for (int i = 0; i < 3; ++i) tree.step(1.0 / 60);
    const Rect2 on_screen(0, 0, 1280, 720);
    const Rect2 box = board->get_global_rect();
    EXPECT_TRUE(inside(on_screen, box)) << box.position.x << "," << box.position.y << " " << box.size.x << "x" << box.size.y;
    for (const char* name : {"CloseButton", "RefreshButton"}) {
        auto* b = object_cast<Control>(board->find_child(name));
        ASSERT_NE(b, nullptr) << name;
        EXPECT_TRUE(inside(on_screen, b->get_global_rect())) << name;
    }
}

}  // namespace
