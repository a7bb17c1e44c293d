/*
 * Lays out a fixed row of option buttons and fills them from a JSON list. _ready hands the record
 * paths to the buttons at once; start then waits a frame before it touches the timer and the
 * investment system. Selecting the first button there sends its path on to InvestmentSystem, and
 * later timer events re-roll the trends.
 */
#include "game/careers/investment/invest_option_panel.h"

#include "engine/scene/scene_registry.h"
#include "engine/ui/box_container.h"
#include "engine/ui/label.h"
#include "game/careers/investment/invest_option_button.h"
#include "game/careers/investment_data.h"
#include "game/careers/investment_system.h"
#include "game/interface/game_theme.h"
#include "game/interface/widget_layout.h"
#include "game/simulation/game_logic.h"
#include "game/simulation/game_system.h"
#include "game/simulation/services/logger.h"
#include "game/simulation/utils/file_utils.h"

REGISTER_CLASS(InvestOptionPanel);

using widget_layout::part;

InvestOptionPanel::InvestOptionPanel() { set_name("InvestOptionPanel"); }

// The list is rebuilt from the tree on each call and owns nothing. A missing Options box gives an
// empty list, so callers simply loop over nothing.
std::vector<InvestOptionButton*> InvestOptionPanel::get_buttons() const {
    std::vector<InvestOptionButton*> out;
    if (Node* box = get_node_or_null(NodePath("Column/Options")))
        for (Node* c : box->get_children())
            if (auto* b = dynamic_cast<InvestOptionButton*>(c)) out.push_back(b);
    return out;
}

void InvestOptionPanel::update_trends() {
    for (InvestOptionButton* b : get_buttons()) b->update_ui();
}

void InvestOptionPanel::_ready() {
    const Variant data = FileUtils::read_json(invest_option_json);
    // A missing key yields an empty list, which makes the loop below hide all buttons.
    const Array list = data.as_dict().get(InvestmentData::LIST_KEY, Array()).as_array();
    if (!data.is_dict()) Logger::warn("[invest_option_panel] 投资选项列表无法读取: %s", invest_option_json);
    // Options beyond the buttons are left out; a button without an option is hidden.
    const std::vector<InvestOptionButton*> buttons = get_buttons();
    // With 4 buttons, a list of 3 hides the last one, and a list of 6 leaves 2 entries out and
    // logs that number.
    for (size_t i = 0; i < buttons.size(); ++i) {
        InvestOptionButton* b = buttons[i];
        // Entered before the option test, so hidden buttons are in the dictionary as well.
        option_buttons[b->get_name()] = Variant(static_cast<Object*>(b));
        const bool has_option = i < list.size();
        b->set_visible(has_option);
        if (!has_option) continue;
        b->register_ui(list[i].to_string());
        // A roll gives at least 1, so exactly 0.0 can stand for "not rolled yet".
        if (b->trend_value == 0.0) b->update_ui();  // a first trend until the timer or a save sets one
    }
    if (list.size() > buttons.size())
        Logger::warn("[invest_option_panel] %d 个投资选项没有按钮，未显示", int64_t(list.size() - buttons.size()));
    start_task(this, start());
}

Task InvestOptionPanel::start() {
    // The pause gives InvestmentSystem a chance to run its _ready and register itself in
    // GameSystem.
    co_await next_frame();
    GameSystem* gs = GameSystem::get();
    GameLogic* logic = gs ? gs->game_logic.get() : nullptr;
    if (logic) {
        if (Object* timer = variant_as<Object>(logic->update_time_dict.get(TIMER, Variant())))
            timer->connect("update_event", Callable(this, "update_trends"));
    }
    // Without the system, _toggled would have nowhere to store the pick, so nothing is selected.
    // The buttons are fetched again after the wait instead of keeping pointers across it.
    if (gs && gs->investment_system.get()) {
        const std::vector<InvestOptionButton*> buttons = get_buttons();
        // A hidden first button means the option list was empty.
        if (!buttons.empty() && buttons.front()->is_visible()) buttons.front()->choose_button();
    }
}

void InvestOptionPanel::bind_members(ClassBinder& b) {
    b.property("invest_option_json", &InvestOptionPanel::invest_option_json);
    // The timer's Callable finds this method by its name, so the string has to match the one used
    // in start.
    b.method("update_trends", &InvestOptionPanel::update_trends);
}

namespace {

Node* make_invest_option_panel() {
    auto* panel = new InvestOptionPanel();
    panel->set_theme_type_variation(GameTheme::DIALOG);
    auto* column = part(panel, new VBoxContainer(), "Column", panel);
    column->add_theme_constant_override("separation", 12);
    auto* title = part(column, new Label("INVESTMENT_OPTION_TITLE"), "Title", panel);
    title->set_theme_type_variation(GameTheme::TITLE);
    auto* options = part(column, new HBoxContainer(), "Options", panel);
    options->add_theme_constant_override("separation", 12);
    for (int i = 1; i <= InvestOptionPanel::BUTTON_COUNT; ++i) {
        Node* b = SceneRegistry::instantiate(InvestOptionButton::SCENE);
        b->set_name("Option" + std::to_string(i));
        options->add_child(b);
        b->set_owner(panel);
    }
    auto* hint = part(column, new Label("INVESTMENT_OPTION_HINT"), "Hint", panel);
    hint->set_theme_type_variation(GameTheme::CAPTION);
    return panel;
}

}  // namespace

REGISTER_SCENE(InvestOptionPanel::SCENE, false, make_invest_option_panel);
