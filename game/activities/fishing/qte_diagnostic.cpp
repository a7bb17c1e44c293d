// A diagnostic scene ("res://diagnostics/qte_bar") that plays the quick-time bar through the
// fishing manager with a fish of a chosen rarity and behaviour, and shows each result.
#include "engine/scene/scene_registry.h"
#include "engine/ui/box_container.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "engine/ui/panel_container.h"
#include "game/activities/fishing_manager.h"
#include "game/devtools/diagnostic_stage.h"
#include "game/interface/game_theme.h"

namespace {

class QteDiagnostic : public Control {
    OBJ_CLASS(QteDiagnostic, Control)

public:
    // The manager is built on the first press and kept for later ones. A press is ignored while a
    // bar is up or the manager is in another state than IDLE, so two rounds can't overlap.
    void play(int64_t rarity, int64_t pattern) {
        if (!manager_) {
            manager_ = new FishingManager();
            manager_->set_name("FishingManager");
            add_child(manager_);
            // The manager asks ui_container first when it looks for a parent, so the bar and the
            // result panel are added under this scene.
            manager_->ui_container = WeakRef<Node>(this);
            manager_->connect("fishing_completed", Callable([this](const Array& a) {
                                  if (auto* l = dynamic_cast<Label*>(get_node_or_null(NodePath("%Result"))))
                                      l->set_text(a.get(0).to_bool() ? "钓到了 Landed" : "跑掉了 Lost");
                              }, this));
        }
        if (manager_->qte_bar.get() || manager_->current_state != FishingManager::IDLE) return;
        Ref<FishData> fish = Ref<FishData>::make();
        fish->display_name = "diagnostic fish";
        fish->rarity = rarity;
        fish->qte_behavior_pattern = pattern;
        fish->fish_id = "WP771";
        // The fish must be set before the state change. Jumping straight to QTE_ACTIVE skips
        // WAITING_BITE, the state that would draw a random fish, and the bar isn't started without
        // one.
        manager_->current_fish = fish;
        if (auto* l = dynamic_cast<Label*>(get_node_or_null(NodePath("%Result"))))
            l->set_text(fish->get_rarity_name() + " / " + fish->get_behavior_name());
        manager_->change_state(FishingManager::QTE_ACTIVE);
    }

    static void bind_members(ClassBinder&) {}

private:
    FishingManager* manager_ = nullptr;
};

// Builds the card in code: a result label on top, then one row per rarity with one button per
// behaviour.
Node* make_qte_diagnostic() {
    auto* root = new QteDiagnostic();
    root->set_name("QteDiagnostic");
    root->set_size({1280, 720});
    diagnostic_stage::add_backdrop(root);
    auto* card = new PanelContainer();
    card->set_name("Card");
    card->set_theme_type_variation(GameTheme::DIALOG);
    card->set_position({80, 80});
    root->add_child(card);
    auto* column = new VBoxContainer();
    column->set_name("Column");
    card->add_child(column);
    auto* result = new Label("");
    result->set_name("Result");
    result->set_owner(root);
    // play() and the completion handler find the label as "%Result", which depends on this flag
    // and on the label's owner being the root.
    result->set_unique_name_in_owner(true);
    column->add_child(result);
    result->set_owner(root);
    for (int64_t rarity = FishData::COMMON; rarity <= FishData::LEGENDARY; ++rarity) {
        auto* row = new HBoxContainer();
        row->set_name(format("Rarity%d", rarity));
        column->add_child(row);
        for (int64_t pattern = FishData::SMOOTH; pattern <= FishData::PAUSING; ++pattern) {
            // A throwaway fish on the stack, used to turn the two numbers into the button's text.
            // play() makes the fish for the round itself.
            FishData probe;
            probe.rarity = rarity;
            probe.qte_behavior_pattern = pattern;
            auto* b = new Button(probe.get_rarity_name() + " " + probe.get_behavior_name());
            // The name joins both numbers, so rarity 2 with pattern 1 gives "Play21".
            b->set_name(format("Play%d%d", rarity, pattern));
            // The loop values are captured by copy, so each button keeps its own pair after the
            // loops end.
            b->connect("pressed", Callable([root, rarity, pattern](const Array&) { root->play(rarity, pattern); }, root));
            row->add_child(b);
        }
    }
    return root;
}

}  // namespace

REGISTER_CLASS(QteDiagnostic);
REGISTER_SCENE("res://diagnostics/qte_bar", false, make_qte_diagnostic);
