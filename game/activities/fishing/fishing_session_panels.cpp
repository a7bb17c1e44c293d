/*
 * Builds two overlay panels in code and runs them. Both scenes start from the same frame, and each
 * class finds its labels and buttons by node path, so the names given in the builders at the end
 * and the paths used in the methods have to agree. The panels start hidden, are filled and shown
 * by calls from outside, and answer with signals. The summary frees itself once confirmed, while
 * the chooser merely hides and can be shown again.
 */
#include "game/activities/fishing/fishing_session_panels.h"

#include <cmath>

#include "engine/scene/scene_registry.h"
#include "engine/ui/box_container.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "engine/ui/panel.h"
#include "game/activities/fishing/fish_data.h"
#include "game/activities/fishing_manager.h"
#include "game/interface/game_theme.h"
#include "game/interface/widget_layout.h"

using widget_layout::part;

REGISTER_CLASS(FishingSessionResultUI);
REGISTER_CLASS(FishingModeSelector);

namespace {

// Null when the path leads nowhere or to a node of another type. The callers test for it, so a
// missing part is skipped and the rest still works.
template <typename T>
T* at(const Node* root, const char* path) {
    return dynamic_cast<T*>(root->get_node_or_null(NodePath(path)));
}

// The overlay: a full-screen root with "Panel" centred and its "VBoxContainer".
template <typename Root>
Root* panel_root(const char* name, VBoxContainer*& column) {
    // The column comes back through the reference parameter, for the builder to fill; the returned
    // root owns everything.
    auto* root = new Root();
    root->set_name(name);
    root->set_anchors_and_offsets_preset(Control::PRESET_FULL_RECT);
    root->set_size({1280, 720});
    auto* panel = part(root, new Panel(), "Panel", root);
    panel->set_theme_type_variation(GameTheme::DIALOG);
    // Centred on 1280 x 720: (1280 - 400) / 2 = 440 and (720 - 360) / 2 = 180. The column keeps
    // margins of 24 and 20 px inside, which leaves 352 x 320.
    panel->set_position({440, 180});
    panel->set_size({400, 360});
    column = part(panel, new VBoxContainer(), "VBoxContainer", root);
    column->set_position({24, 20});
    column->set_size({352, 320});
    column->add_theme_constant_override("separation", 10);
    return root;
}

}  // namespace

// --- Run summary ---------------------------------------------------------------------------------

void FishingSessionResultUI::_ready() {
    hide();
    if (auto* b = at<Button>(this, "Panel/VBoxContainer/ConfirmButton"))
        b->connect("pressed", Callable(this, "_on_confirm_pressed"));
}

// Fills the panel from the records and then shows it, so it does not appear with old text.
void FishingSessionResultUI::show_results(int64_t mode, const Array& results) {
    if (auto* l = at<Label>(this, "Panel/VBoxContainer/TitleLabel")) l->set_text("钓鱼会话结束");
    if (auto* l = at<Label>(this, "Panel/VBoxContainer/ModeLabel"))
        l->set_text(format("模式: %s", mode == FishingManager::AUTO ? "自动钓鱼" : "手动钓鱼"));
    if (auto* l = at<Label>(this, "Panel/VBoxContainer/TotalLabel")) l->set_text(format("累计捕获: %d 条鱼", results.size()));
    if (auto* stats = at<VBoxContainer>(this, "Panel/VBoxContainer/StatsContainer")) {
        // The lines of an earlier call go first, or a second call would add to them.
        widget_layout::free_children(stats);
        std::vector<std::pair<int64_t, int64_t>> counts;  // rarity, count, in first-seen order
        int64_t value = 0;
        for (const Variant& v : results) {
            const Dictionary r = v.as_dict();
            const int64_t rarity = r.get("rarity", int64_t(0)).to_int();
            value += r.get("value", int64_t(0)).to_int();
            // A linear search in a small list keeps the first-seen order: rarities 0, 2, 0 give
            // (0, 2) and (2, 1).
            auto it = std::find_if(counts.begin(), counts.end(), [rarity](const auto& c) { return c.first == rarity; });
            if (it == counts.end())
                counts.emplace_back(rarity, 1);
            else
                ++it->second;
        }
        for (const auto& [rarity, count] : counts)
            stats->add_child(new Label(format("  %s: %d 条", FishData::rarity_enum_name(rarity), count)));
        // Added for an empty result list too, with a value of 0.
        stats->add_child(new Label(format("总价值: %d 金币", value)));
    }
    show();
}

void FishingSessionResultUI::on_confirm_pressed() {
    hide();
    // Emitted before the node is queued for freeing, so listeners still meet a live panel.
    emit_signal("confirmed");
    queue_free();
}

void FishingSessionResultUI::bind_members(ClassBinder& b) {
    b.method("show_results", &FishingSessionResultUI::show_results);
    b.method("_on_confirm_pressed", &FishingSessionResultUI::on_confirm_pressed);
    b.signal("confirmed");
}

// --- Mode chooser --------------------------------------------------------------------------------

void FishingModeSelector::_ready() {
    hide();
    // Both mode buttons lead to choose(), which keeps the signal and the hiding in one place.
    if (auto* b = at<Button>(this, "Panel/VBoxContainer/AutoButton"))
        b->connect("pressed", Callable([this](const Array&) { choose(FishingManager::AUTO); }, this));
    if (auto* b = at<Button>(this, "Panel/VBoxContainer/ManualButton"))
        b->connect("pressed", Callable([this](const Array&) { choose(FishingManager::MANUAL); }, this));
    if (auto* b = at<Button>(this, "Panel/VBoxContainer/CancelButton"))
        b->connect("pressed", Callable(this, "_on_cancel_pressed"));
}

void FishingModeSelector::show_selector() {
    show();
    // The inner panel is shown too, in case it was hidden on its own.
    if (auto* p = at<Control>(this, "Panel")) p->show();
}

void FishingModeSelector::hide_selector() { hide(); }

// Sets text and button for both states, so a later call without cooldown undoes an earlier one
// with it. Without the info label it returns before touching the button.
void FishingModeSelector::update_info(bool cooldown_active, double remaining_seconds) {
    auto* info = at<Label>(this, "Panel/VBoxContainer/InfoLabel");
    if (!info) return;
    auto* manual = at<Button>(this, "Panel/VBoxContainer/ManualButton");
    if (cooldown_active) {
        // Negative times become 0 and fractions are dropped: 125.8 s gives 125, shown as 2 minutes
        // and 5 seconds.
        const int64_t whole = int64_t(std::floor(std::max(0.0, remaining_seconds)));
        info->set_text(format("手动模式冷却中: %d分%d秒", whole / 60, whole % 60));
        if (manual) manual->set_disabled(true);
    } else {
        info->set_text("选择钓鱼模式");
        if (manual) manual->set_disabled(false);
    }
}

// The signal goes out before the panel hides; cancelling keeps the same order.
void FishingModeSelector::choose(int64_t mode) {
    emit("mode_selected", mode);
    hide_selector();
}

void FishingModeSelector::on_cancel_pressed() {
    emit_signal("selection_cancelled");
    hide_selector();
}

void FishingModeSelector::bind_members(ClassBinder& b) {
    b.method("show_selector", &FishingModeSelector::show_selector);
    b.method("hide_selector", &FishingModeSelector::hide_selector);
    b.method("update_info", &FishingModeSelector::update_info);
    // _ready connects the cancel button by this name, so the two strings must stay equal.
    b.method("_on_cancel_pressed", &FishingModeSelector::on_cancel_pressed);
    b.signal("mode_selected");
    b.signal("selection_cancelled");
}

REGISTER_SCENE(FishingSessionResultUI::SCENE, false, [] {
    VBoxContainer* column = nullptr;
    auto* root = panel_root<FishingSessionResultUI>("FishingSessionResultUI", column);
    auto* title = part(column, new Label(), "TitleLabel", root);
    title->set_theme_type_variation(GameTheme::TITLE);
    part(column, new Label(), "ModeLabel", root);
    part(column, new Label(), "TotalLabel", root);
    auto* stats = part(column, new VBoxContainer(), "StatsContainer", root);
    // The rarity lines take the spare height, which keeps the confirm button at the bottom of the
    // column.
    stats->set_v_size_flags(Control::SIZE_EXPAND_FILL);
    auto* confirm = part(column, new Button("CONFIRM_BUTTON_TEXT"), "ConfirmButton", root);
    confirm->set_theme_type_variation(GameTheme::ACCENT_BUTTON);
    return static_cast<Node*>(root);
});

REGISTER_SCENE(FishingModeSelector::SCENE, false, [] {
    VBoxContainer* column = nullptr;
    auto* root = panel_root<FishingModeSelector>("FishingModeSelector", column);
    // The same text as update_info sets without a cooldown, so the panel reads correctly before
    // the first update.
    part(column, new Label("选择钓鱼模式"), "InfoLabel", root);
    auto* autob = part(column, new Button("LOADOUT_FISHING_AUTO"), "AutoButton", root);
    autob->set_theme_type_variation(GameTheme::ACCENT_BUTTON);
    part(column, new Button("LOADOUT_FISHING_MANUAL"), "ManualButton", root);
    part(column, new Button("DENY_BUTTON_TEXT"), "CancelButton", root);
    return static_cast<Node*>(root);
});
