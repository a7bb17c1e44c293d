// The TV: previous and next flip through the channels, confirm queues the channel's event, and
// while the player is in the state "watch_tv" the screen plays the channel with a countdown of
// the time left. A finance news line changes whenever the investment timer fires. Registers
// itself as watch_tv_panel of MenuManager and saves its channel and news index.
#pragma once

#include "engine/ui/panel.h"

class Label;

class WatchTvPanel : public Panel {
    OBJ_CLASS(WatchTvPanel, Panel)

public:
    static constexpr const char* SCENE = "scene/watch_tv/watch_tv_panel";
    static constexpr const char* FINANCE_NEWS_LIST = "resource/dialog_data/finance_content_list.json";
    static constexpr const char* RESET_ANIMATION = "RESET";

    WatchTvPanel();

    // Channel ids in remote-control order.
    Array channel_list{"finance_channel", "entertainment_channel"};
    String watch_finance_event = "resource/event/event191";
    String watch_entertainment_event = "resource/event/event193";
    // A JSON document whose "finance_content_list" lists the dialogue records of the news.
    String finance_content_list = FINANCE_NEWS_LIST;
    // Name -> music record path, for the panel's animations.
    Dictionary global_ui_sound;
    // Index into channel_list; negative counts from the end (-1 is the last channel).
    int64_t current_channel_id = 0;
    int64_t current_fc_index = 0;

    // A channel's "display_name", "ani_name" and "on_confirm"; empty for an unknown id.
    static Dictionary channel_data(const String& channel_id);
    // The id at current_channel_id, wrapped into the list; "" for an empty list.
    String current_channel() const;
    // The dialogue record paths of the finance news (empty when the document does not load).
    Array finance_news() const;

    void update_ui();
    void update_finance_content();
    void update_finance_ui();
    void update_tv_countdown_ui(Object* state_machine, Object* status);
    void previous_channel();
    void next_channel();
    void confirm_channel();
    void checkdo_finance();
    void checkdo_entertainment();
    void play_current_channel();
    void on_close_button();
    void on_close_tv();
    void play_global_music(const String& name);
    void stop_global_music();

    Dictionary get_save_data() const;
    void load_save_data(const Dictionary& data);

    void _ready() override;

    static void bind_members(ClassBinder& b);

private:
    void connect_world();
    void checkdo(const String& event_path);
    Label* label(const char* name) const;
    mutable Array news_cache_;
    mutable bool news_loaded_ = false;
};
