/*
 * Presses the two developer launchers that open company panels and watches the panels and the
 * printed lines. LauncherWorld gives them a current scene, and add_main_ui adds the CanvasLayer
 * they need as parent only when a test wants it. A print sink sorts output into errors and
 * ordinary lines, which the tests compare or count. The panels are opened, closed and opened again
 * to show what a launcher keeps between presses.
 */
#include <gtest/gtest.h>

#include "engine/core/print.h"
#include "engine/scene/canvas_layer.h"
#include "engine/scene/scene_tree.h"
#include "game/careers/company/raw_material_panel.h"
#include "game/careers/company/settlement_list.h"
#include "game/devtools/company_panel_launcher.h"
#include "game/simulation/simulation_autoloads.h"

namespace {

// The world starts without main_ui, so the failing lookup can be tested before the layer exists.
class LauncherWorld : public ::testing::Test {
protected:
    void SetUp() override {
        register_simulation_autoloads(&tree);
        world = new Node();
        world->set_name("World");
        tree.get_root()->add_child(world);
        tree.set_current_scene(world);
        // The sink writes into this fixture's vectors, errors apart from all other channels, so an
        // error never enters count().
        sink = add_print_sink([this](PrintChannel channel, const String& text) {
            (channel == PrintChannel::ERROR ? errors : lines).push_back(text);
        });
    }
    // The vectors are declared last and so destroyed first. The sink must be gone by then, or a
    // line printed while the tree is torn down would be written into dead storage.
    void TearDown() override { remove_print_sink(sink); }

    // Builds main_ui/CanvasLayer under the world, the path named in the launchers' error text.
    CanvasLayer* add_main_ui() {
        auto* ui = world->create_child<Control>("main_ui");
        return ui->create_child<CanvasLayer>("CanvasLayer");
    }
    // Two frames follow the press, so work put off to a later frame is done before a check looks
    // at the panel.
    void press(CompanyPanelLauncher* launcher) {
        launcher->press();
        tree.step(1.0 / 60);
        tree.step(1.0 / 60);
    }
    // Counts lines that begin with start; the same text further along a line does not count. Lines
    // pile up over the whole test, so expected counts grow with each opening.
    int count(const String& start) const {
        int n = 0;
        for (const String& line : lines)
            if (line.rfind(start, 0) == 0) ++n;
        return n;
    }

    SceneTree tree;
    Node* world = nullptr;
    int sink = 0;
    std::vector<String> lines, errors;
};

TEST_F(LauncherWorld, WithoutTheCanvasLayerAPressLogsAndMakesNothing) {
    auto* materials = world->create_child<RawMaterialLauncher>();
    auto* settlements = world->create_child<SettlementLauncher>();
    press(materials);
    press(settlements);
    EXPECT_EQ(materials->panel(), nullptr);
    EXPECT_EQ(settlements->panel(), nullptr);
    // One error for each press, in the order pressed, and no others.
    EXPECT_EQ(errors, (std::vector<String>{"test_materials: 未找到 main_ui/CanvasLayer",
                                           "test_settlement: 未找到 main_ui/CanvasLayer"}));
    // The next press tries again.
    CanvasLayer* layer = add_main_ui();
    press(settlements);
    ASSERT_NE(settlements->panel(), nullptr);
    EXPECT_EQ(settlements->panel()->get_parent(), layer);
}

TEST_F(LauncherWorld, SettlementsOpenNewestFirstAndCloseOnTheNextPress) {
    add_main_ui();
    auto* launcher = world->create_child<SettlementLauncher>();
    // The second round shows that a closed list opens again with the newest settlement selected.
    for (int opening = 1; opening <= 2; ++opening) {
        SCOPED_TRACE(opening);
        press(launcher);
        auto* list = dynamic_cast<SettlementList*>(launcher->panel());
        ASSERT_NE(list, nullptr);
        EXPECT_TRUE(list->is_visible());
        EXPECT_EQ(list->get_selected_settlement().get("id", ""), Variant("tea_house_day_20"));
        EXPECT_EQ(count("test_settlement selected:"), opening);
        // Derived from the samples, and every sample's study people read as employees.
        const Array& shown = list->get_settlements();
        ASSERT_EQ(shown.size(), 3u);
        // The last of the three is the oldest, day 18, while day 20 was selected above.
        EXPECT_EQ(shown[2].as_dict().get("id", ""), Variant("food_day_18"));
        EXPECT_EQ(shown[2].as_dict().get("net_profit", 0).to_int(), 750);
        // The defaults in these reads differ from the expected values, so a missing field fails
        // too.
        EXPECT_EQ(shown[2].as_dict().get("is_new", false), Variant(true));
        for (const Variant& record : shown)
            for (const Variant& person : record.as_dict().get("study_people", Array()).as_array())
                EXPECT_TRUE(person.as_dict().get("employee", Variant()).is_dict());
        press(launcher);
        // The pointer is still used after closing: the press hides the list and does not free it.
        EXPECT_FALSE(list->is_visible());
        EXPECT_EQ(count("test_settlement panel closed"), opening);
    }
}

TEST_F(LauncherWorld, RawMaterialsKeepCountingTowardsTheCapOverOpenings) {
    add_main_ui();
    auto* launcher = world->create_child<RawMaterialLauncher>();
    press(launcher);
    auto* panel = dynamic_cast<RawMaterialPanel*>(launcher->panel());
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->is_visible());
    EXPECT_EQ(panel->max_invested_total_value, RawMaterialLauncher::MAX_INVESTED_TOTAL_VALUE);
    const auto& tags = RawMaterialLauncher::TAG_LIST;
    // The tag only has to be one from TAG_LIST; which one is left open.
    EXPECT_NE(std::find(std::begin(tags), std::end(tags), panel->material_tag), std::end(tags));
    // What an earlier opening handed in stays counted.
    panel->invested_total_value = 4800;
    press(launcher);
    EXPECT_FALSE(panel->is_visible());
    EXPECT_EQ(count("raw_materials panel closed"), 1);
    press(launcher);
    // The same panel object returns, and that is why the 4800 set before closing is still there.
    EXPECT_EQ(launcher->panel(), panel);
    EXPECT_TRUE(panel->is_visible());
    EXPECT_EQ(panel->invested_total_value, 4800);
    // With 4800 carried over, no further quantity is allowed; a total reset by reopening would
    // leave room.
    EXPECT_EQ(RawMaterialPanel::max_quantity(10, 300, panel->invested_total_value, panel->max_invested_total_value), 0);
}

}  // namespace
