// The TV panel: the remote control's channel index, the finance news, the countdown while
// watching, confirming and closing against the event queue, the shrink toggle and the save.
#include "engine/scene/animation_player.h"
#include "engine/ui/label.h"
#include "engine/ui/rich_text_label.h"
#include "game/activities/toggle_shrink_button.h"
#include "game/activities/watch_tv_panel.h"
#include "game/characters/character_state_machine.h"

#include "tests/game/content_files.h"
#include "tests/game/simulation/game_logic_world.h"

namespace {

class WatchTvTest : public SimWorld {
protected:
    void SetUp() override {
        SimWorld::SetUp();
        for (const char* id : {"1", "2", "3"})
            write_content_file(String("resource/test_tv/news") + id + ".json",
                               String(R"({"record_type": "DialogData", "type": "news", "content": "NEWS_)") + id +
                                   "\"}");
        // The list names a record that has no file, placed between two good ones. The panel skips
        // it, so indexes 0, 1 and 2 stand for NEWS_1, NEWS_2 and NEWS_3 with no gap.
        write_content_file("resource/test_tv/news_list.json",
                           R"({"finance_content_list": ["resource/test_tv/news1", "resource/test_tv/missing",
                               "resource/test_tv/news2", "resource/test_tv/news3"]})");
        finance = event_record("watch_finance", "1", {{"end_state", "watch_tv"}});
        show = event_record("watch_show", "1", {{"end_state", "watch_tv"}});
        panel = make_panel("resource/test_tv/news_list.json");
    }

    WatchTvPanel* make_panel(const String& news_list) {
        auto* p = dynamic_cast<WatchTvPanel*>(SceneRegistry::instantiate(WatchTvPanel::SCENE));
        // ASSERT_TRUE returns without a value and cannot be used in a function that returns a
        // pointer, so a failed cast is only recorded here.
        EXPECT_TRUE(p);
        // The list and both events are set before add_child, so they are in place when the panel
        // enters the tree.
        p->finance_content_list = news_list;
        p->watch_finance_event = finance;
        p->watch_entertainment_event = show;
        world->add_child(p);
        return p;
    }
    String channel_name() const { return panel->get_node_as<Label>("%channel_name_label")->get_text(); }
    String news() const { return panel->get_node_as<RichTextLabel>("%finance_content_label")->get_text(); }
    String countdown() const { return panel->get_node_as<Label>("%tv_countdown_label")->get_text(); }
    // Sends the player's status signal by hand, so a test can change the state's remaining time
    // and see the countdown follow without waiting for the simulation.
    void step_status() {
        player->emit("update_status_ui", Variant(static_cast<Object*>(player->character_sm())), Variant());
    }

    String finance, show;
    WatchTvPanel* panel = nullptr;
};

TEST_F(WatchTvTest, TheRemoteWrapsBothWaysAndANegativeIndexCountsFromTheEnd) {
    EXPECT_EQ(channel_name(), "CHANNEL_FINANCE_LABEL");
    panel->get_node_as<BaseButton>("%PreviousButton")->emit_signal("pressed");
    // The index is kept as it is, below zero, and only the lookup wraps it. With two channels -1
    // means the last one, entertainment, and one step forward from there is 0.
    EXPECT_EQ(panel->current_channel_id, -1);
    EXPECT_EQ(channel_name(), "CHANNEL_ENTERTAINMENT_LABEL");
    panel->get_node_as<BaseButton>("%NextButton")->emit_signal("pressed");
    EXPECT_EQ(panel->current_channel_id, 0);
    EXPECT_EQ(channel_name(), "CHANNEL_FINANCE_LABEL");

    // Saved indexes, the last channel's -1 among them, load into the list.
    const struct {
        int64_t saved;
        const char* shown;
        const char* queued;
    } cases[] = {{-1, "CHANNEL_ENTERTAINMENT_LABEL", "watch_show"},
                 {-2, "CHANNEL_FINANCE_LABEL", "watch_finance"},
                 {5, "CHANNEL_ENTERTAINMENT_LABEL", "watch_show"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.saved);
        // Emptied for each row, so the queue holds just the event this row confirms.
        logic->event_queue.clear();
        panel->load_save_data(Dictionary{{"self", panel->get_path().str()}, {"current_channel_id", c.saved}});
        // The loaded number is not normalised, so a later save would write the same value back.
        EXPECT_EQ(panel->current_channel_id, c.saved);
        EXPECT_EQ(channel_name(), c.shown);
        panel->get_node_as<BaseButton>("%ConfirmButton")->emit_signal("pressed");
        EXPECT_EQ(queue_names(), std::vector<String>{c.queued});
    }
}

TEST_F(WatchTvTest, FinanceNewsSkipsARecordThatDoesNotLoadAndALoadShowsItsItemAtOnce) {
    EXPECT_EQ(panel->finance_news().size(), 3u);
    EXPECT_GE(count_lines("[WatchTvPanel] 跳过无法加载的财经新闻: resource/test_tv/missing"), 1);
    EXPECT_EQ(news(), "NEWS_1");
    panel->load_save_data(Dictionary{{"current_fc_index", 2}});
    // The label changes during the load itself, with no frame stepped or update asked for.
    EXPECT_EQ(news(), "NEWS_3");
    for (int i = 0; i < 20; ++i) {
        // Twenty updates check that whichever item is picked lies inside the list and that the
        // label agrees with it. The texts count from 1 and the index from 0, hence the + 1.
        panel->update_finance_content();
        ASSERT_GE(panel->current_fc_index, 0);
        ASSERT_LT(panel->current_fc_index, 3);
        EXPECT_EQ(news(), "NEWS_" + std::to_string(panel->current_fc_index + 1));
    }
    // An index past the list, or an empty list, leaves the label as it is.
    panel->load_save_data(Dictionary{{"current_fc_index", 7}});
    const String before = news();
    // The index is stored even though the list has three items, so code that uses it must check
    // the range first.
    EXPECT_EQ(panel->current_fc_index, 7);
    write_content_file("resource/test_tv/empty_list.json", R"({"finance_content_list": []})");
    WatchTvPanel* empty = make_panel("resource/test_tv/empty_list.json");
    empty->update_finance_content();
    EXPECT_EQ(empty->current_fc_index, 0);
    EXPECT_EQ(empty->get_node_as<RichTextLabel>("%finance_content_label")->get_text(), "");
    // Building and updating a second panel does not touch the label of the first.
    EXPECT_EQ(news(), before);
}

TEST_F(WatchTvTest, TheCountdownShowsTimeUnitsAsSecondsOnlyWhileWatching) {
    tree->step_frames(1);  // the panel follows the player from the next frame
    set_state("watch_tv");
    CharacterState* watching = player->character_sm()->current_character_state();
    ASSERT_EQ(watching->get_name(), "watch_tv");
    // One time unit is shown as one second: 125 is 2 * 60 + 5, so the label reads 00:02:05.
    watching->state_time_left = 125;
    step_status();
    EXPECT_EQ(countdown(), "00:02:05");
    // A state that has just run out can be slightly below zero. The label then keeps its last
    // text; only leaving the state brings it back to zero.
    watching->state_time_left = -0.01;  // unchanged
    step_status();
    EXPECT_EQ(countdown(), "00:02:05");
    set_state("idle");
    step_status();
    EXPECT_EQ(countdown(), "00:00:00");
}

TEST_F(WatchTvTest, ARefusedChannelSaysSoAndKeepsThePanelOpen) {
    panel->finance_content_list = "";
    // The prerequisite asks for more than 1000 sleep, which the test's player does not have, so
    // the event is refused when the channel is confirmed.
    panel->watch_finance_event = event_record("never", "0", {{"prerequisite", "sleep > 1000"}});
    panel->show();
    panel->confirm_channel();
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_EQ(boxes()[0]->confirm_text, "INFO_GENERAL_REQ_NOT_STATISFIED");
    EXPECT_TRUE(panel->is_visible());
    // Nothing was queued and the panel stays open, so another channel can be picked after the
    // message.
    EXPECT_TRUE(logic->event_queue.empty());
}

TEST_F(WatchTvTest, ClosingEmptiesTheWholeQueueOnlyWhileWatching) {
    auto* animations = panel->get_node_as<AnimationPlayer>("%watch_tv_animation");
    logic->button_add_event(event("later", "5"));
    panel->play_current_channel();
    EXPECT_TRUE(panel->is_visible());
    EXPECT_EQ(animations->get_current_animation(), "play_finance_channel");
    // RESET waits behind the channel's clip, so the picture returns to its base state when the
    // clip ends.
    EXPECT_EQ(animations->get_queue(), std::vector<String>{"RESET"});
    panel->on_close_button();  // idle: only hides
    EXPECT_FALSE(panel->is_visible());
    // While idle, the queued events have nothing to do with the panel, so closing must not drop
    // them.
    EXPECT_EQ(queue_names(), std::vector<String>{"later"});
    EXPECT_EQ(animations->get_assigned_animation(), "RESET");

    set_state("watch_tv");
    // The event is not one of the panel's own. Closing while watching still drops it, because the
    // whole queue goes and the player returns to idle.
    logic->button_add_event(event("next_show", "5"));
    panel->show();
    panel->on_close_button();
    EXPECT_TRUE(logic->event_queue.empty());
    EXPECT_EQ(player->character_sm()->get_current_state()->get_name(), "idle");
    EXPECT_FALSE(panel->is_visible());
}

TEST_F(WatchTvTest, TwoShrinkTogglesRestorePositionAndScaleExactly) {
    auto* shrink = panel->get_node_as<ToggleShrinkButton>("%toggle_shrink_button");
    ASSERT_TRUE(shrink);
    panel->show();
    // Read before the first toggle; these are the exact values the second one has to bring back.
    const Vector2 at = panel->get_position(), button_at = shrink->get_position(), button_size = shrink->get_size();
    shrink->set_pressed(true);
    // Forty frames are about 0.67 s, enough for the shrink to run to its end.
    tree->step_frames(40, 1.0 / 60.0);
    EXPECT_EQ(panel->get_scale(), Vector2(0.3, 0.3));
    const Vector2 screen = panel->get_viewport_rect().size, size = panel->get_size();
    // The small panel ends flush with the right edge and 100 pixels above the bottom. A panel 1000
    // wide on a screen 1920 wide would land at x = 1920 - 300 = 1620.
    EXPECT_NEAR(panel->get_position().x, screen.x - 0.3 * size.x, 1e-6);
    EXPECT_NEAR(panel->get_position().y, screen.y - 0.3 * size.y - 100, 1e-6);
    // The faded button covers the shrunk panel itself, so a tap on it restores the panel.
    EXPECT_EQ(shrink->get_position(), Vector2());
    // The button is a child of the panel and shrinks with it, so it takes the panel's unscaled
    // size. A size already multiplied by 0.3 would be scaled twice and cover only a corner.
    EXPECT_EQ(shrink->get_size(), size);
    EXPECT_EQ(shrink->get_screen_rect(), panel->get_screen_rect());
    EXPECT_NEAR(shrink->get_modulate().a, 0.1, 1e-6);
    shrink->set_pressed(false);
    tree->step_frames(40, 1.0 / 60.0);
    // Compared exactly, without a tolerance: the old values have to be put back as they were,
    // since working them out again from the shrunk ones could leave rounding errors.
    EXPECT_EQ(panel->get_position(), at);
    EXPECT_EQ(panel->get_scale(), Vector2(1, 1));
    EXPECT_EQ(shrink->get_position(), button_at);
    EXPECT_EQ(shrink->get_size(), button_size);
    EXPECT_EQ(shrink->get_modulate().a, 1.0);
}

TEST_F(WatchTvTest, ASaveSetsOnlyTheTwoIndexes) {
    const Dictionary saved = panel->get_save_data();
    EXPECT_EQ(saved, (Dictionary{{"self", panel->get_path().str()}, {"current_channel_id", 0}, {"current_fc_index", 0}}));
    // The events and the news list belong to the scene, not to the save. A record that carries
    // them, or another node's path, may change the two indexes and nothing else.
    panel->load_save_data(Dictionary{{"self", "/root/Elsewhere"},
                                     {"current_channel_id", 1},
                                     {"watch_finance_event", "resource/event/event1"},
                                     {"finance_content_list", "resource/other.json"}});
    EXPECT_EQ(panel->current_channel_id, 1);
    EXPECT_EQ(panel->watch_finance_event, finance);
    EXPECT_EQ(panel->finance_content_list, "resource/test_tv/news_list.json");
    // An old save without the indexes keeps the defaults.
    WatchTvPanel* fresh = make_panel("resource/test_tv/news_list.json");
    fresh->load_save_data(Dictionary{{"self", fresh->get_path().str()}});
    EXPECT_EQ(fresh->current_channel_id, 0);
    EXPECT_EQ(fresh->current_fc_index, 0);
}

}  // namespace
