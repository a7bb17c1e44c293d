// Rolling employees from templates and the board's candidates, on a small template set of its own:
// two NPC-based templates and one random one.
#include <gtest/gtest.h>

#include <set>

#include "engine/core/paths.h"
#include "engine/core/random.h"
#include "engine/scene/resource_loader.h"
#include "engine/scene/scene_registry.h"
#include "engine/scene/scene_tree.h"
#include "game/careers/recruitment/recruitment_panel.h"
#include "game/careers/recruitment/recruitment_people_card.h"

namespace {

const String FOLDER = "resource/start_company/employee_data/";
const String NPC_A = FOLDER + "employee1";
const String NPC_B = FOLDER + "employee2";
const String RANDOM = FOLDER + "employee3";

// Points the content root at the test's own templates for one scope. Declare it before the board
// or the tree, so that it is destroyed after them and the old root returns once they are gone.
struct FixtureRoot {
    String saved = Paths::content_root();
    FixtureRoot() {
        Paths::set_content_root(LIFESIM_FIXTURES_DIR "/recruitment");
        // The cache is emptied on the way in and on the way out, because the same resource path
        // means a different file under each root and a cached copy would hide the switch.
        ResourceLoader::clear_cache();
    }
    ~FixtureRoot() {
        Paths::set_content_root(saved);
        ResourceLoader::clear_cache();
    }
};

// Builds the list of path and chance entries that batch_generate_employee draws from.
Array pool(std::initializer_list<std::pair<String, double>> entries) {
    Array out;
    for (const auto& [path, chance] : entries) out.push_back(Dictionary{{"path", path}, {"chance", chance}});
    return out;
}

// An employee from the random template carries no generate_from, so an empty one is mapped back to
// RANDOM. The result is a set and hides repeats, which is why callers that care about the number
// check the size as well.
std::set<String> templates_of(const std::vector<Ref<Employee>>& employees) {
    std::set<String> out;
    for (const Ref<Employee>& e : employees) out.insert(e->generate_from.empty() ? RANDOM : e->generate_from);
    return out;
}

TEST(Recruitment, ValueRangesSnapToTheirStepBelowTheMaximum) {
    // With a fixed seed the 2000 draws are the same each time, so the test cannot fail by chance
    // for not having met 0 or 9.
    Random::seed(7);
    std::set<double> seen;
    const Dictionary range{{"range_min", 0}, {"range_max", 10}, {"step", 1}};
    for (int i = 0; i < 2000; ++i) {
        const double v = RecruitmentPanel::generate_value_from_dict(range);
        ASSERT_EQ(v, std::floor(v));
        seen.insert(v);
    }
    EXPECT_EQ(*seen.begin(), 0);
    // The range ends at 10, yet 9 is the highest value drawn: with a step the maximum itself is
    // left out.
    EXPECT_EQ(*seen.rbegin(), 9);
    // "fixed" wins over any range beside it. A range without its maximum is not usable and gives
    // 0, not its minimum of 3.
    EXPECT_EQ(RecruitmentPanel::generate_value_from_dict(Dictionary{{"fixed", 4.5}, {"range_min", 0}}), 4.5);
    EXPECT_EQ(RecruitmentPanel::generate_value_from_dict(Dictionary{{"range_min", 3}}), 0);
    // Without a step the value is not snapped, so just the bounds can be checked.
    const double real = RecruitmentPanel::generate_value_from_dict(Dictionary{{"range_min", 1}, {"range_max", 2}});
    EXPECT_TRUE(real >= 1 && real <= 2);
}

TEST(Recruitment, TemplatesRollNPCBasedAndRandomEmployees) {
    FixtureRoot root;
    RecruitmentPanel board;
    // The board is used without a tree or a scene here, so rolling an employee must not depend on
    // its widgets.
    Ref<Employee> npc = board.generate_employee_from_template(NPC_A);
    ASSERT_TRUE(npc.is_valid());
    EXPECT_EQ(npc->employee_name, "FX_NPC_A");
    EXPECT_EQ(npc->generate_from, NPC_A);
    EXPECT_EQ(npc->base_skin, "NPC/Adrian");
    EXPECT_EQ(npc->hair, "");
    EXPECT_EQ(npc->potential, 3);  // 2.5 rounds away from zero
    EXPECT_EQ(npc->talent, Array{"INTERNET"});
    EXPECT_EQ(npc->salary_req, 236);
    // The pay starts at what the employee asks for, with no separate roll.
    EXPECT_EQ(npc->current_salary, 236);

    Ref<Employee> random = board.generate_employee_from_template(RANDOM);
    ASSERT_TRUE(random.is_valid());
    EXPECT_EQ(random->employee_name, "FX_NAME");
    // Stays empty for a random employee. Only NPC-based ones remember their template, and the
    // blacklist works on that path.
    EXPECT_EQ(random->generate_from, "");
    const Array skins{random->base_skin, random->eye, random->hair, random->torso, random->legs, random->foot};
    EXPECT_EQ(skins, (Array{"Man2", "eye2", "hair3", "torso1", "legs2", "shoes1"}));
    // The group drew "nothing"; the plain name stays.
    EXPECT_EQ(random->talent, Array{"HOSPITAL"});

    // An empty path and a path without a resource both give a null employee, so callers have to
    // check the result.
    EXPECT_TRUE(board.generate_employee_from_template("").is_null());
    EXPECT_TRUE(board.generate_employee_from_template(FOLDER + "employee404").is_null());
}

TEST(Recruitment, BatchesDrawByWeightWithoutRepeatsBlacklistAndZeroChance) {
    FixtureRoot root;
    RecruitmentPanel board;
    // Seeded once outside the loop, so the 20 rounds draw differently from one another but repeat
    // from run to run.
    Random::seed(11);
    for (int i = 0; i < 20; ++i) {
        // The third argument says whether a template may be drawn again. Without repeats the batch
        // ends when the pool runs out, even if more were asked for.
        const auto both = board.batch_generate_employee(pool({{NPC_A, 1}, {NPC_B, 1}}), 3, false);
        ASSERT_EQ(both.size(), 2u);  // two templates give at most two
        EXPECT_EQ(templates_of(both), (std::set<String>{NPC_A, NPC_B}));
        // The blacklist takes NPC_A out before the draw, so the request for two cannot be filled
        // from it.
        const auto listed = board.batch_generate_employee(pool({{NPC_A, 1}, {NPC_B, 1}}), 2, false,
                                                          Dictionary{{"blacklist_temp", Array{NPC_A}}});
        EXPECT_EQ(templates_of(listed), std::set<String>{NPC_B});
        // With repeats a single usable template fills all five places. An entry with chance 0 is
        // never picked, though it stays in the pool.
        const auto weighted = board.batch_generate_employee(pool({{NPC_A, 0}, {RANDOM, 1}}), 5, true);
        EXPECT_EQ(weighted.size(), 5u);
        EXPECT_EQ(templates_of(weighted), std::set<String>{RANDOM});
    }
    EXPECT_TRUE(board.batch_generate_employee(Array(), 4, true).empty());
    // When the chances add up to nothing there is no one to draw, and the batch comes back empty
    // even with repeats allowed.
    EXPECT_TRUE(board.batch_generate_employee(pool({{NPC_A, 0}}), 4, true).empty());
    // The entry can be drawn, but an empty path yields no employee, and such failures are left out
    // of the batch instead of being returned as null.
    EXPECT_TRUE(board.batch_generate_employee(pool({{"", 1}}), 2, true).empty());
}

TEST(Recruitment, ABoardDealsNPCCandidatesFirstAndReloadsThemAsSaved) {
    FixtureRoot root;
    SceneTree tree;
    Node* made = SceneRegistry::instantiate(RecruitmentPanel::SCENE);
    auto* board = object_cast<RecruitmentPanel>(made);
    ASSERT_NE(board, nullptr);
    tree.get_root()->add_child(board);
    EXPECT_EQ(board->employee_template_pool.get("npc_pool", Array()).as_array().size(), 2u);
    // A deal has six places: the two NPC templates fill the first ones without repeats, and the
    // other four, from index 2 on, come from the random template.
    board->refresh_employee();
    ASSERT_EQ(board->current_candidates.size(), 6u);
    EXPECT_EQ(templates_of({board->current_candidates[0], board->current_candidates[1]}),
              (std::set<String>{NPC_A, NPC_B}));
    for (size_t i = 2; i < 6; ++i) EXPECT_EQ(board->current_candidates[i]->generate_from, "");
    Node* cards = board->get_node_or_null(NodePath("%candidates_parent"));
    ASSERT_NE(cards, nullptr);
    EXPECT_EQ(cards->get_child_count(), 6);

    const Dictionary saved = board->get_save_data();
    // Copies the references, so the dealt employees stay alive for comparison after the board
    // replaces its list.
    std::vector<Ref<Employee>> before = board->current_candidates;
    // Deals afresh between saving and loading, so a load that changed nothing would leave other
    // ids on the board and fail below.
    board->refresh_employee();
    board->load_save_data(saved);
    ASSERT_EQ(board->current_candidates.size(), before.size());
    for (size_t i = 0; i < before.size(); ++i) {
        EXPECT_EQ(board->current_candidates[i]->employee_id, before[i]->employee_id);
        EXPECT_EQ(board->current_candidates[i]->salary_req, before[i]->salary_req);
        EXPECT_EQ(board->current_candidates[i]->employee_name, before[i]->employee_name);
    }
    board->on_hired(board->current_candidates[0]);
    EXPECT_EQ(board->current_candidates.size(), 5u);
    // Hiring takes out that one candidate and the rest move up in order, so the former second is
    // now first.
    EXPECT_EQ(board->current_candidates[0]->employee_id, before[1]->employee_id);
}

}  // namespace
