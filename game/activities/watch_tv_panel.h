// The TV: a screen that plays the chosen channel while the player watches, a countdown of the
// time left, the finance channel's news line, and a close button that ends the watching.
// Registers itself as watch_tv_panel of MenuManager.
#pragma once

#include "engine/ui/panel_container.h"

class WatchTvPanel : public PanelContainer {
    OBJ_CLASS(WatchTvPanel, PanelContainer)

public:
    static constexpr const char* SCENE = "scene/watch_tv/watch_tv_panel";
    static constexpr const char* FINANCE_CHANNEL = "finance";

    WatchTvPanel();

    // Channel name -> the animation its screen plays.
    Dictionary channel_animations{{"finance", "finance_news"}, {"entertainment", "variety_show"}};
    String current_channel = "entertainment";
    // Dialogue records of the finance news, one picked on each investment news tick.
    Array finance_news_list;
    String current_news;
    // The animation playing now, "" when stopped; its time in seconds.
    String playing_animation;
    double animation_time = 0.0;

    // Shows the panel and plays the chosen channel.
    void play_current_channel();
    // Stops the animation and hides the panel.
    void on_close_tv();
    // The close button: while the player watches, the event queue is cleared (back to idle).
    void on_close_button();
    // Follows the player's need step: the countdown of the time left.
    void on_status_updated(Object* state_machine, Object* status);
    // A new finance news line (the investment news timer).
    void pick_finance_news();

    void _ready() override;
    void _process(double delta) override;

    static void bind_members(ClassBinder& b);

private:
    void connect_world();
    void show_news();
};
