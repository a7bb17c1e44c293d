// "res://diagnostics/fishing_panels": the three fishing panels, one at a time, over the
// diagnostic stage: the catch panel with a rare fish, the run summary of three common fish worth
// 10 and an epic one worth 50, and the mode chooser with 125 s of cooldown left. The attempt
// distribution of every bait tier is printed when the scene starts. Each check prints ✓ or ✗.
#include "engine/core/print.h"
#include "engine/scene/resource_loader.h"
#include "engine/scene/scene_registry.h"
#include "engine/ui/box_container.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "game/activities/fishing/fishing_chance_calculator.h"
#include "game/activities/fishing/fishing_result_ui.h"
#include "game/activities/fishing/fishing_session_panels.h"
#include "game/activities/fishing_manager.h"
#include "game/devtools/diagnostic_stage.h"
#include "game/interface/game_theme.h"

namespace {

void check(bool ok, const String& what) { print_line(String(ok ? "✓ " : "✗ ") + what); }

// Prefers the record in the fish folder; if that does not load, builds a rare fish with the same
// id in memory, so the catch panel still has a fish to show.
Ref<FishData> diagnostic_fish() {
    if (Ref<FishData> shipped = ResourceLoader::load_as<FishData>(String(FishingManager::FISH_FOLDER) + "/WP772");
        shipped.is_valid())
        return shipped;
    Ref<FishData> fish = Ref<FishData>::make();
    fish->fish_id = "WP772";
    fish->display_name = "WP772_NAME";
    fish->rarity = FishData::RARE;
    return fish;
}

// Four catches worth 3 x 10 + 50 = 80, the total that show_panel(1) expects.
Array summary_results() {
    Array results;
    for (int i = 0; i < 3; ++i) results.push_back(Dictionary{{"rarity", int64_t(FishData::COMMON)}, {"value", int64_t(10)}});
    results.push_back(Dictionary{{"rarity", int64_t(FishData::EPIC)}, {"value", int64_t(50)}});
    return results;
}

class FishingPanelsDiagnostic : public Node2D {
    OBJ_CLASS(FishingPanelsDiagnostic, Node2D)

public:
    // Must be set before the node enters the tree, because _ready() calls show_panel(), which adds
    // panels to it.
    Control* ui = nullptr;

    void show_panel(int which) {
        // Walks a copy of the child list, so changes to the children cannot disturb the loop. Only
        // the three panel types are freed; the backdrop and the switcher stay.
        for (Node* n : std::vector<Node*>(ui->get_children()))
            if (dynamic_cast<FishingResultUI*>(n) || dynamic_cast<FishingSessionResultUI*>(n) ||
                dynamic_cast<FishingModeSelector*>(n))
                n->queue_free();
        if (which == 0) {
            auto* panel = dynamic_cast<FishingResultUI*>(SceneRegistry::instantiate(FishingResultUI::SCENE));
            ui->add_child(panel);
            // The failed result comes first because the successful one makes the panel visible,
            // which would spoil the hidden check.
            panel->show_result(false, diagnostic_fish(), 30.0);
            check(!panel->is_visible(), "show_result(false) 不显示面板");
            panel->show_result(true, diagnostic_fish(), 42.5);
            check(panel->is_visible(), "钓到稀有鱼：显示图片、名字和稀有度");
        } else if (which == 1) {
            auto* panel = dynamic_cast<FishingSessionResultUI*>(SceneRegistry::instantiate(FishingSessionResultUI::SCENE));
            ui->add_child(panel);
            panel->show_results(FishingManager::AUTO, summary_results());
            auto* stats = panel->get_node_or_null(NodePath("Panel/VBoxContainer/StatsContainer"));
            // A missing container gives an empty list, so the check below prints ✗ instead of
            // following a null pointer. The const reference keeps that temporary list alive to the
            // end of the branch.
            const auto& lines = stats ? stats->get_children() : std::vector<Node*>();
            // Gives an empty string for an index past the end or a child that is not a Label, so
            // such a line simply fails its comparison.
            auto text = [&](size_t i) {
                auto* l = i < lines.size() ? dynamic_cast<Label*>(lines[i]) : nullptr;
                return l ? l->get_text() : String();
            };
            // Exactly three lines are expected: one for each rarity that was caught and one for
            // the total, so a rarity with no fish must not add a line.
            check(lines.size() == 3 && text(0) == "  COMMON: 3 条" && text(1) == "  EPIC: 1 条" &&
                      text(2) == "总价值: 80 金币",
                  "三条普通鱼（各 10）和一条史诗鱼（50）：COMMON 3、EPIC 1、总价值 80");
        } else {
            auto* panel = dynamic_cast<FishingModeSelector*>(SceneRegistry::instantiate(FishingModeSelector::SCENE));
            ui->add_child(panel);
            panel->show_selector();
            // 125 s is 2 x 60 + 5, which must read 2分5秒.
            panel->update_info(true, 125);
            auto* info = dynamic_cast<Label*>(panel->get_node_or_null(NodePath("Panel/VBoxContainer/InfoLabel")));
            auto* manual = dynamic_cast<Button*>(panel->get_node_or_null(NodePath("Panel/VBoxContainer/ManualButton")));
            check(info && info->get_text() == "手动模式冷却中: 2分5秒" && manual && manual->is_disabled(),
                  "冷却剩余 125 秒：2分5秒，手动按钮不可用");
        }
        // The switcher stays on top of the panel just added.
        if (Node* bar = ui->get_node_or_null(NodePath("Switcher"))) {
            // Removing and adding again makes the bar the last child, which is drawn over its
            // siblings; removal alone does not delete it.
            ui->remove_child(bar);
            ui->add_child(bar);
        }
    }

    void _ready() override {
        FishingChanceCalculator::test_distribution(1000);
        show_panel(0);
    }

    static void bind_members(ClassBinder&) {}
};

Node* make_fishing_panels() {
    auto* root = new FishingPanelsDiagnostic();
    root->set_name("World");
    if (Node2D* clock = diagnostic_stage::clock_world()) {
        // Moves the clock world's children under this root, leaving only the empty shell to
        // delete. The loop uses a copy because remove_child changes the list it would be walking.
        for (Node* n : std::vector<Node*>(clock->get_children())) {
            clock->remove_child(n);
            root->add_child(n);
        }
        delete clock;
    }
    diagnostic_stage::Stage stage = diagnostic_stage::with_interface(root);
    diagnostic_stage::add_backdrop(stage.ui);
    root->ui = stage.ui;
    auto* bar = stage.ui->create_child<HBoxContainer>("Switcher");
    bar->set_position({24, 24});
    bar->add_theme_constant_override("separation", 8);
    const char* names[] = {"结果面板", "会话汇总", "模式选择"};
    for (int i = 0; i < 3; ++i) {
        auto* b = bar->create_child<Button>(format("Show%d", i));
        b->set_text(names[i]);
        b->connect("pressed", Callable([root, i](const Array&) { root->show_panel(i); }, root));
    }
    return root;
}

}  // namespace

REGISTER_CLASS(FishingPanelsDiagnostic);
REGISTER_SCENE("res://diagnostics/fishing_panels", false, make_fishing_panels);
