// The invest panel: the player types an amount (digits only) and invests it into the
// investment balance, or starts a business from the balance. A valid investment plays
// "do_invest", whose key performs it after checking again that it is still allowed.
#pragma once

#include "engine/scene/coroutine.h"
#include "engine/ui/panel_container.h"

class InvestPanel : public PanelContainer {
    OBJ_CLASS(InvestPanel, PanelContainer)

public:
    static constexpr const char* SCENE = "scene/ui/hud/invest_panel";
    static constexpr const char* OPTION_PANEL_SCENE = "scene/investment/ui/invest_option_panel";

    int64_t max_invest_amoount = 9999;
    int64_t min_start_business_amount = 30;
    String start_business_event = "resource/event/event61";

    InvestPanel();

    int64_t amount() const { return amount_; }
    // The field's text-changed: non-digits are dropped, the text copied to the amount label and
    // read as the amount.
    void on_text_changed(const String& text);
    // The first check that refuses an investment of the amount ("" when it may go ahead).
    String invest_refusal() const;
    // The invest button: a refusal shows on the panel's warning, else "do_invest" plays.
    void on_invest_pressed();
    // Performed by "do_invest": pays the amount into the investment balance unless a check
    // now fails.
    void confirm_investment();
    // The start-business context: "reduce_lost_chance", "correct_invest", "watched_finance_channel".
    static Dictionary start_business_context();
    void on_start_business_pressed();
    void update_total(int64_t investment);

    void _ready() override;
    static void bind_members(ClassBinder& b);

private:
    Task subscribe();
    void show_warning(const String& text);
    void reset_input();

    int64_t amount_ = 0;
};
