// The investment option panel: one option button per entry of the option list, in list order,
// their trends re-rolled on the investment timer. The first option is selected after every start
// and load. The HUD's investment panel holds it.
#pragma once

#include "engine/scene/coroutine.h"
#include "engine/ui/panel_container.h"

class InvestOptionButton;

class InvestOptionPanel : public PanelContainer {
    OBJ_CLASS(InvestOptionPanel, PanelContainer)

public:
    static constexpr const char* SCENE = "scene/investment/ui/invest_option_panel";
    static constexpr const char* TIMER = "investment_update_time1";
    static constexpr int BUTTON_COUNT = 4;

    // The option list file.
    String invest_option_json = "resource/investment/available_investment.json";
    // Buttons by node name, filled at start.
    Dictionary option_buttons;

    InvestOptionPanel();

    // The option buttons in child order.
    std::vector<InvestOptionButton*> get_buttons() const;
    // Re-rolls every button's trend.
    void update_trends();

    void _ready() override;
    static void bind_members(ClassBinder& b);

private:
    Task start();
};
