// Recruitment in the main world with the shipped content: the company panel's board charges for
// a refresh, a candidate's detail hires through the company panel, a hired NPC-based template is
// never offered again, and the board and the hires come back with a saved game.
#include <gtest/gtest.h>

#include "engine/ui/base_button.h"
#include "game/careers/company/company_scene.h"
#include "game/careers/company/my_company_panel.h"
#include "game/careers/recruitment/people_detail_panel.h"
#include "game/careers/recruitment/recruitment_panel.h"
#include "game/careers/recruitment/recruitment_people_card.h"
#include "game/characters/player.h"
#include "game/interface/menu_manager.h"
#include "game/interface/widget_layout.h"

#include "tests/game/simulation/menu/menu_test_world.h"

namespace {

using widget_layout::unique;

// Opens the main world and looks up the company panel, its board and the player. content is
// declared before w, so it is set up first and torn down last. The panel pointers are null if a
// lookup fails, so a test asserts them before use.
struct RecruitWorld {
    ShippedContent content;
    MenuTestWorld w;
    MyCompanyPanel* company = nullptr;
    RecruitmentPanel* board = nullptr;
    Player* player = nullptr;

    RecruitWorld() {
        // The save slot is chosen before the world opens.
        w.saving()->set_slot("1");
        w.open_world(12);
        company = object_cast<MyCompanyPanel>(MenuManager::get()->my_company_panel.get());
        board = object_cast<RecruitmentPanel>(MenuManager::get()->recruitment_panel.get());
        player = Player::current();
    }
    // Counts boxes waiting for deletion too, so compare it with a count taken just before, not
    // with a fixed number.
    int boxes() const { return int(w.tree.get_root()->find_children_of_class("OnetimeConfirmPanel").size()); }
    // Cards queued for deletion are still children until the frame ends; they are skipped so that
    // a refresh does not show old and new cards together.
    std::vector<RecruitmentPeopleCard*> cards() const {
        std::vector<RecruitmentPeopleCard*> out;
        for (Node* n : board->get_node("%candidates_parent")->get_children())
            if (auto* c = object_cast<RecruitmentPeopleCard>(n); c && !c->is_queued_for_deletion()) out.push_back(c);
        return out;
    }
    // Gives the first detail that is not on its way out, or null, which a test can use to see that
    // a detail has closed.
    PeopleDetailPanel* detail() const {
        for (Node* n : w.tree.get_root()->find_children_of_class("PeopleDetailPanel"))
            if (!n->is_queued_for_deletion()) return object_cast<PeopleDetailPanel>(n);
        return nullptr;
    }
};

TEST(RecruitmentWorld, ARefreshIsPaidAndTheDetailHiresThroughTheCompany) {
    RecruitWorld r;
    ASSERT_NE(r.company, nullptr);
    ASSERT_NE(r.board, nullptr);
    ASSERT_EQ(r.board->get_parent(), r.company);
    unique<BaseButton>(r.company, "recruit_button")->emit_signal("pressed");
    EXPECT_TRUE(r.board->is_visible());

    // One below the price of 100: the button must open a message, take no gold and deal nobody.
    // With exactly 100 the refresh goes through and leaves 0.
    r.player->set_current_gold(99);
    const int before = r.boxes();
    unique<BaseButton>(r.board, "RefreshButton")->emit_signal("pressed");
    r.w.step();
    EXPECT_EQ(r.boxes(), before + 1);
    EXPECT_EQ(r.player->current_gold(), 99);
    EXPECT_TRUE(r.board->current_candidates.empty());

    r.player->set_current_gold(100);
    unique<BaseButton>(r.board, "RefreshButton")->emit_signal("pressed");
    r.w.step();
    EXPECT_EQ(r.player->current_gold(), 0);
    ASSERT_EQ(r.board->current_candidates.size(), 6u);
    ASSERT_EQ(r.cards().size(), 6u);

    // Holds a reference of its own, as the hire below removes the employee from the board's list.
    Ref<Employee> first = r.board->current_candidates[0];
    // The first place goes to an NPC-based candidate, and the rest of the test needs one: a random
    // employee has no template to keep from being offered again.
    ASSERT_FALSE(first->generate_from.empty());
    r.cards()[0]->open_detail();
    PeopleDetailPanel* detail = r.detail();
    ASSERT_NE(detail, nullptr);
    EXPECT_EQ(detail->employee.ptr(), first.ptr());
    unique<BaseButton>(detail, "hire_button")->emit_signal("pressed");
    EXPECT_FALSE(detail->is_visible());
    ASSERT_EQ(r.company->hired_employees.size(), 1u);
    EXPECT_EQ(r.company->hired_employees[0].ptr(), first.ptr());
    EXPECT_EQ(r.company->get_hired_count(), 1);
    EXPECT_EQ(r.board->current_candidates.size(), 5u);
    // The template goes on this list at the hire already, not when the employee is fired.
    EXPECT_TRUE(r.company->fired_npc.has(first->generate_from));
    // The hire hides the detail at once but the node is removed later, so frames have to pass
    // before it is gone.
    r.w.step(70);
    EXPECT_EQ(r.detail(), nullptr);

    // The hired template is never drawn again, also once the employee is gone.
    r.company->hired_employees.clear();
    for (int i = 0; i < 15; ++i) {
        // Called directly, a refresh costs nothing; the price belongs to the button. The player
        // has 0 gold at this point.
        r.board->refresh_employee();
        for (const Ref<Employee>& e : r.board->current_candidates) EXPECT_NE(e->generate_from, first->generate_from);
    }

    // Full staff: the candidate stays and a message shows.
    r.company->max_hired_employee_count = 0;
    const size_t left = r.board->current_candidates.size();
    r.company->hire_candidate(r.board->current_candidates[0]);
    EXPECT_EQ(r.board->current_candidates.size(), left);
}

TEST(RecruitmentWorld, AnOpenCompanyShowsItsSceneWithSeatedStaffAndTheSaveKeepsThem) {
    RecruitWorld r;
    ASSERT_NE(r.company, nullptr);
    r.board->refresh_employee();
    // Keeps the employee after the hire has taken it off the board, which leaves five candidates
    // for the check after loading.
    Ref<Employee> hire = r.board->current_candidates[2];
    r.company->hire_candidate(hire);
    // Opening the company builds its scene. The 20 walkers exist twice, as the panel's own list
    // and as the scene's, and both must agree.
    r.company->register_ui("resource/start_company/company_data/company1");
    CompanyScene* scene = r.company->cache_company_scene.get();
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(r.company->company_walker.size(), 20u);
    EXPECT_EQ(scene->cache_walkers.size(), 20u);
    r.company->place_employee(hire, 1);
    EXPECT_EQ(scene->placed_employee.size(), 1u);

    // The company and the board save separately, so both dictionaries are needed to restore the
    // whole state.
    const Dictionary saved = r.company->get_save_data();
    const Dictionary board_saved = r.board->get_save_data();
    r.company->load_save_data(saved);
    r.board->load_save_data(board_saved);
    ASSERT_EQ(r.company->hired_employees.size(), 1u);
    EXPECT_EQ(r.company->hired_employees[0]->employee_id, hire->employee_id);
    EXPECT_EQ(r.company->get_hired_count(), 1);
    ASSERT_TRUE(r.company->in_desk_employee.has(1));
    // Loading makes new employee objects. The desk must point to the same object as the hired
    // list; with two copies, a change to one would not reach the other.
    EXPECT_EQ(variant_as<Employee>(r.company->in_desk_employee.get(1)), r.company->hired_employees[0].ptr());
    // Still 20, so loading replaces the walkers instead of adding a second set.
    EXPECT_EQ(r.company->company_walker.size(), 20u);
    EXPECT_EQ(r.board->current_candidates.size(), 5u);
    r.w.step();
    // The scene is fetched from the panel again, since the pointer taken before the load may no
    // longer be the current one.
    ASSERT_NE(r.company->cache_company_scene.get(), nullptr);
    EXPECT_EQ(r.company->cache_company_scene.get()->placed_employee.size(), 1u);
}

}  // namespace
