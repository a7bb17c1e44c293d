/*
 * Checks three fishing panels from the outside: it builds each from its scene, calls its show or
 * update method, then reads labels and button states by node path. Button presses are followed
 * through the signals they emit. No round is played, so the data shown is made up in each test.
 */
#include <gtest/gtest.h>

#include "engine/scene/scene_registry.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "engine/core/translation.h"
#include "engine/ui/texture_rect.h"
#include "game/activities/fishing/fishing_result_ui.h"
#include "game/activities/fishing/fishing_session_panels.h"

#include "tests/game/activities/fishing_world.h"

namespace {

// Gives null when the path leads nowhere or the node there is of another type.
template <typename T>
T* at(Node* root, const char* path) {
    return dynamic_cast<T*>(root->get_node_or_null(NodePath(path)));
}

// Building from the registered scene gives the panel the child nodes that at() looks up, and
// hanging it under ui puts it into the running tree.
template <typename T>
T* panel(FishingWorld& w, const char* scene) {
    auto* p = dynamic_cast<T*>(SceneRegistry::instantiate(scene));
    w.ui->add_child(p);
    return p;
}

TEST_F(FishingWorld, TheCatchPanelShowsOnlyACatchAndAnnouncesItsButtons) {
    auto* p = panel<FishingResultUI>(*this, FishingResultUI::SCENE);
    EXPECT_FALSE(p->is_visible());
    Ref<FishData> rare = fish("TOOL", FishData::RARE);
    p->show_result(false, rare, 20);
    EXPECT_FALSE(p->is_visible());
    // A failed catch is ignored as a whole: the fish passed along is not kept either.
    EXPECT_TRUE(p->fish.is_null());
    p->show_result(true, rare, 33.3);
    EXPECT_TRUE(p->is_visible());
    EXPECT_EQ(at<Label>(p, "%LabelFishName")->get_text(), "fish TOOL");
    EXPECT_EQ(at<Label>(p, "%LabelFishRatity")->get_text(), tr("FISHING_RARITY_LABEL") + ": " + rare->get_rarity_name());
    // Without an icon the picture stays as laid out.
    EXPECT_TRUE(at<TextureRect>(p, "%LabelFisnIcon")->get_texture().is_null());
    // Declared before the callbacks that hold it by reference. Each callback copies its own signal
    // name, so the list shows which button spoke and in what order.
    std::vector<String> heard;
    for (const char* s : {"confirmed", "fish_again"})
        p->connect(s, Callable([&heard, s](const Array&) { heard.push_back(s); }));
    at<Button>(p, "%AgainButton")->press();
    EXPECT_FALSE(p->is_visible());
    // The first press has hidden the panel, yet press() on the second button still emits its
    // signal.
    at<Button>(p, "%ConfirmButton")->press();
    EXPECT_EQ(heard, (std::vector<String>{"fish_again", "confirmed"}));
}

TEST_F(FishingWorld, TheRunSummaryCountsRaritiesInFirstSeenOrderAndSumsTheirValue) {
    auto* p = panel<FishingSessionResultUI>(*this, FishingSessionResultUI::SCENE);
    Array results;
    // Together with the two entries below this makes five fish worth 3 * 10 + 50 + 0 = 80.
    for (int i = 0; i < 3; ++i) results.push_back(Dictionary{{"rarity", int64_t(0)}, {"value", int64_t(10)}});
    results.push_back(Dictionary{{"rarity", int64_t(2)}, {"value", int64_t(50)}});
    results.push_back(Dictionary{});  // no rarity, no value: a common fish worth nothing
    p->show_results(FishingManager::AUTO, results);
    EXPECT_TRUE(p->is_visible());
    EXPECT_EQ(at<Label>(p, "Panel/VBoxContainer/ModeLabel")->get_text(), "模式: 自动钓鱼");
    EXPECT_EQ(at<Label>(p, "Panel/VBoxContainer/TotalLabel")->get_text(), "累计捕获: 5 条鱼");
    std::vector<String> lines;
    for (Node* n : at<Node>(p, "Panel/VBoxContainer/StatsContainer")->get_children())
        lines.push_back(dynamic_cast<Label*>(n)->get_text());
    // The empty entry joins the three with rarity 0, giving 3 + 1 = 4, and rarity 0 comes first
    // because it was seen first. The total closes the list.
    EXPECT_EQ(lines, (std::vector<String>{"  COMMON: 4 条", "  EPIC: 1 条", "总价值: 80 金币"}));
    // Shown again, the old lines go.
    p->show_results(FishingManager::MANUAL, Array());
    // Gives the tree a frame before counting, so that the old lines have left the container.
    tree->step(0.01);
    // An empty run has no rarity lines, which leaves a single child.
    EXPECT_EQ(at<Node>(p, "Panel/VBoxContainer/StatsContainer")->get_child_count(), 1);
}

TEST_F(FishingWorld, TheModeChooserShowsTheCooldownAndLocksManualFishing) {
    auto* p = panel<FishingModeSelector>(*this, FishingModeSelector::SCENE);
    std::vector<int64_t> chosen;
    p->connect("mode_selected", Callable([&chosen](const Array& a) { chosen.push_back(a.get(0).to_int()); }));
    p->show_selector();
    // 125 s is split into minutes and seconds: 2 * 60 + 5.
    p->update_info(true, 125);
    EXPECT_EQ(at<Label>(p, "Panel/VBoxContainer/InfoLabel")->get_text(), "手动模式冷却中: 2分5秒");
    EXPECT_TRUE(at<Button>(p, "Panel/VBoxContainer/ManualButton")->is_disabled());
    // Without a cooldown the seconds can be left out, and the manual button has to be unlocked
    // again.
    p->update_info(false);
    EXPECT_EQ(at<Label>(p, "Panel/VBoxContainer/InfoLabel")->get_text(), "选择钓鱼模式");
    EXPECT_FALSE(at<Button>(p, "Panel/VBoxContainer/ManualButton")->is_disabled());
    // One press both reports the mode and closes the chooser.
    at<Button>(p, "Panel/VBoxContainer/AutoButton")->press();
    EXPECT_EQ(chosen, std::vector<int64_t>{FishingManager::AUTO});
    EXPECT_FALSE(p->is_visible());
}

}  // namespace
