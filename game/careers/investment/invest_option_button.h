// One investment option in the option panel: the option's icon and name, and a trend picture
// with a percentage that re-rolls on the investment timer. It is a hint only; nothing reads it.
// All option buttons share one exclusive group; selecting one makes its option the picked one of
// the investment system. Each button is saved with its trend.
#pragma once

#include "engine/ui/button.h"
#include "game/careers/investment_data.h"

class ButtonGroup;

class InvestOptionButton : public Button {
    OBJ_CLASS(InvestOptionButton, Button)

public:
    static constexpr const char* SCENE = "scene/investment/ui/invest_option_button";
    static constexpr const char* GROUP = "scene/investment/ui/invest_option_bg";

    // Record path of the option shown; "" until registered.
    String bind_investment;
    Ref<InvestmentData> investment_data;
    // Trend pictures by direction; trend_sign indexes them.
    Array trend_pic_list;
    double trend_max = 0.0;
    int64_t trend_sign = 0;
    double trend_value = 0.0;

    InvestOptionButton();

    // The one exclusive group of every option button.
    static Ref<ButtonGroup> option_group();

    // Binds the record path, loads the record and shows its icon and name.
    void register_ui(const String& path);
    // Rolls a new trend: a picture index below the picture count, a value from 1 to trend_max.
    // An empty picture list keeps index 0 and shows no picture; a trend_max below 1 gives 1.
    void update_ui();
    // Selects this button (and so its option).
    void choose_button();
    // The trend label's text: the value cut to a whole number and "%".
    String trend_text() const;

    // {"self", "trend_sign", "trend_value"}.
    Dictionary get_save_data() const;
    // Sets the saved trend (other keys are skipped with a line; the value is kept in 0..trend_max)
    // and redraws it.
    void load_save_data(const Dictionary& data);

    void _ready() override;
    void _toggled(bool pressed) override;
    static void bind_members(ClassBinder& b);

private:
    void draw_trend();
    // The highest trend value: trend_max, at least 1.
    double trend_ceiling() const;
};
