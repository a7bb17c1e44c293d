/*
 * Tests the scratch card panel and the street booth that opens it. The panel tests deal a known
 * card or buy one, press the fields, let time pass and compare gold, inventory, message boxes and
 * the win sound. The booth fixture adds a timer, a ticker and a marker: ticking the timer's hours
 * makes the marker put the booth up or take it down. Panel, boxes and booth are found through the
 * menu manager and the game state, so the set-up order matters.
 */
#include <gtest/gtest.h>

#include "engine/audio/audio_stream_player.h"
#include "engine/audio/sound_synth.h"
#include "engine/core/translation.h"
#include "engine/scene/collision_shape_2d.h"
#include "engine/scene/scene_registry.h"
#include "engine/ui/base_button.h"
#include "game/activities/scratch_card/lucky_scratch_card_panel.h"
#include "game/activities/scratch_card/scratch_card_shop.h"
#include "game/activities/scratch_card/scratch_card_shop_parent.h"
#include "game/activities/scratch_card/scratch_field.h"
#include "game/interface/confirm_panel.h"
#include "game/interface/hud/marquee_scroll_container.h"
#include "game/interface/menu_manager.h"
#include "game/interface/picture_confirm_panel.h"
#include "game/interface/warning_text.h"
#include "game/simulation/services/sound_manager.h"
#include "game/simulation/timers/scratch_card_update_time_data.h"
#include "game/simulation/world/house_marker.h"
#include "game/simulation/world/in_room_area.h"

#include "tests/game/activities/street_world.h"

namespace {

// Relative to the test root. The same path is used to write the file, to set the panel's sound and
// to recognise it later in the players.
constexpr const char* WIN_SOUND = "resource/sound/win.wav";

class ScratchCardTest : public StreetWorld {
protected:
    void SetUp() override {
        StreetWorld::SetUp();
        String error;
        // A very short tone is generated, so the panel has a real sound file to load and the test
        // needs no asset.
        Ref<AudioStream> tone = SoundSynth::render(
            Dictionary{{"layers", Array{Dictionary{{"wave", "sine"}, {"freq", 880}, {"length", 0.05}}}}}, &error);
        ASSERT_TRUE(tone.is_valid()) << error;
        const std::filesystem::path file = root.root() / WIN_SOUND;
        std::filesystem::create_directories(file.parent_path());
        ASSERT_TRUE(FileAccess::write_bytes(file.string(), tone->encode_wav()));

        menus = MenuManager::get();
        boxes = world->create_child<Node>("Boxes");
        // Only a weak reference: the world owns the node, and the panel's one-time questions are
        // gathered under it where question_boxes() can find them.
        menus->onetime_confirm_panel_parent = WeakRef<Node>(boxes);
        prize_box = dynamic_cast<PictureConfirmPanel*>(SceneRegistry::instantiate(PictureConfirmPanel::SCENE));
        world->add_child(prize_box);
        panel = dynamic_cast<LuckyScratchCardPanel*>(SceneRegistry::instantiate(LuckyScratchCardPanel::SCENE));
        panel->win_sfx_path = WIN_SOUND;
        world->add_child(panel);
        // After one step the panel has registered itself with the menu manager, which the next
        // line confirms.
        step();
        ASSERT_EQ(menus->lucky_scratch_card_panel.get(), panel);
    }

    // Presses only the fields not yet scratched, so it can also finish a card that is partly done.
    // The wait is a little longer than the scratch delay, since a field counts as scratched only
    // after that delay.
    void scratch_all() {
        for (auto& entry : panel->scratch_data)
            if (!entry.second) entry.first.get()->emit("pressed");
        step_seconds(ScratchField::SCRATCH_DELAY + 0.1);
    }
    // One-time boxes shown so far, newest last.
    std::vector<ConfirmPanel*> question_boxes() const {
        std::vector<ConfirmPanel*> out;
        for (Node* n : boxes->get_children())
            if (auto* b = dynamic_cast<ConfirmPanel*>(n)) out.push_back(b);
        return out;
    }
    // Effect players now holding the win sound; they are stopped and emptied.
    int win_sounds() {
        // Reading also resets: a second call in a row gives 0. Tests call it once beforehand to
        // drop older sounds, so that the next count covers just the card in question.
        int n = 0;
        for (const auto& w : SoundManager::get()->sfx_player_pool)
            if (AudioStreamPlayer* p = w.get(); p && p->get_stream().is_valid()) {
                n += p->get_stream()->get_path().find(WIN_SOUND) != String::npos;
                p->stop();
                p->set_stream(Ref<AudioStream>());
            }
        return n;
    }

    MenuManager* menus = nullptr;
    Node* boxes = nullptr;
    PictureConfirmPanel* prize_box = nullptr;
    LuckyScratchCardPanel* panel = nullptr;
};

TEST_F(ScratchCardTest, BuyingTakesThePriceOrRefuses) {
    // One short of the price of 30, as the second purchase shows: 100 - 30 = 70.
    player->set_current_gold(29);
    panel->on_purchase_button_pressed();
    EXPECT_EQ(player->current_gold(), 29);
    EXPECT_TRUE(panel->slot_result.empty());
    ASSERT_EQ(question_boxes().size(), 1u);
    EXPECT_EQ(question_boxes()[0]->confirm_text, WarningText::not_enough_money_text);
    EXPECT_FALSE(panel->purchase_button()->is_disabled());

    player->set_current_gold(100);
    panel->on_purchase_button_pressed();
    EXPECT_EQ(player->current_gold(), 70);
    ASSERT_EQ(panel->slot_result.size(), 4u);
    // The symbols are random, so the test only asks that each one drawn is a known one.
    for (const Variant& s : panel->slot_result) EXPECT_TRUE(panel->element_data.count(s.to_string())) << s.to_string();
    // Buying is locked while a card is in play, otherwise a second purchase could replace the
    // unfinished card.
    EXPECT_TRUE(panel->purchase_button()->is_disabled());
    for (auto& [field, scratched] : panel->scratch_data) {
        EXPECT_FALSE(scratched);
        EXPECT_FALSE(field.get()->is_disabled());
    }
    EXPECT_TRUE(panel->element_data.count(LuckyScratchCardPanel::JACKPOT_SYMBOL));
}

// The highest count decides: two alike pay 15, three 50, four 80. Two pairs still pay a single 15,
// four bananas give the item WP36 instead of gold, and four different symbols give nothing.
TEST_F(ScratchCardTest, TheMostFrequentSymbolPays) {
    struct Row {
        Array card;
        int64_t gold;
        int64_t jackpots;
        String text;  // "" when no box is shown
    };
    const Row rows[] = {
        {Array{"cherry", "cherry", "grape", "grape"}, 15, 0, format(tr("INFO_SCRATCH_CONGRADULATION1"), 15)},
        {Array{"grape", "cherry", "grape", "grape"}, 50, 0, format(tr("INFO_SCRATCH_CONGRADULATION2"), 50)},
        {Array{"lemon", "lemon", "lemon", "lemon"}, 80, 0, format(tr("INFO_SCRATCH_CONGRADULATION3"), 80)},
        {Array{"banana", "banana", "banana", "banana"}, 0, 1, format(tr("INFO_SCRATCH_CONGRADULATION4"), tr("WP36_NAME"))},
        {Array{"banana", "cherry", "grape", "lemon"}, 0, 0, ""},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(Variant(r.card).stringify());
        player->set_current_gold(1000);
        // Taken per row, because a jackpot won in one row stays in the inventory for the next.
        const int64_t jackpots = items->get_item_count("WP36");
        prize_box->hide();
        win_sounds();
        // Deals the given symbols without charging, so the gold gained is the prize alone.
        panel->deal(r.card);
        scratch_all();
        EXPECT_TRUE(panel->check_scratch_complete());
        EXPECT_EQ(player->current_gold() - 1000, r.gold);
        EXPECT_EQ(items->get_item_count("WP36") - jackpots, r.jackpots);
        EXPECT_EQ(prize_box->is_visible(), !r.text.empty());
        if (!r.text.empty()) {
            EXPECT_EQ(prize_box->confirm_text, r.text);
        }
        EXPECT_EQ(win_sounds(), r.text.empty() ? 0 : 1);
    }
}

// A jackpot the inventory refuses shows nothing, but the win sound still plays.
TEST_F(ScratchCardTest, UnknownJackpotStillPlaysTheWinSound) {
    panel->jackpot_reward = "NOPE";
    win_sounds();
    panel->deal(Array{"banana", "banana", "banana", "banana"});
    scratch_all();
    EXPECT_FALSE(prize_box->is_visible());
    EXPECT_EQ(win_sounds(), 1);
}

TEST_F(ScratchCardTest, PurchaseWaitsForTheLastScratchToFinish) {
    player->set_current_gold(100);
    panel->on_purchase_button_pressed();
    // Fields are pressed at the same moment. Each is disabled at once, but none counts as
    // scratched until its delay has run out, which happens between 0.7 and 0.9 seconds.
    for (auto& entry : panel->scratch_data) entry.first.get()->emit("pressed");
    EXPECT_TRUE(panel->scratch_data[0].first.get()->is_disabled());
    step_seconds(0.7);
    EXPECT_FALSE(panel->check_scratch_complete());
    EXPECT_TRUE(panel->purchase_button()->is_disabled());
    step_seconds(0.2);
    EXPECT_TRUE(panel->check_scratch_complete());
    EXPECT_FALSE(panel->purchase_button()->is_disabled());
    // Several fields finish together, yet completion is handled once; handling it per field would
    // pay the prize more than once.
    EXPECT_EQ(logged("scratch completed"), 1);
}

TEST_F(ScratchCardTest, ClosingAnUnfinishedCardAsksAndKeepsIt) {
    panel->show();
    panel->on_close_button_pressed();  // no card yet: no question
    EXPECT_FALSE(panel->is_visible());
    EXPECT_TRUE(question_boxes().empty());

    // The extra 30 is the price, so a round 1000 remains once the card is bought.
    player->set_current_gold(1030);
    panel->show();
    panel->on_purchase_button_pressed();
    // Replaces the random card that was just bought with one whose prize is known: two cherries,
    // worth 15.
    panel->deal(Array{"cherry", "cherry", "lemon", "grape"});
    panel->scratch_data[0].first.get()->emit("pressed");
    panel->scratch_data[1].first.get()->emit("pressed");
    step_seconds(1.0);
    panel->on_close_button_pressed();
    ASSERT_EQ(question_boxes().size(), 1u);
    ConfirmPanel* question = question_boxes()[0];
    EXPECT_EQ(question->confirm_text, WarningText::scratch_not_completed);
    // Denying keeps the panel open. The next close asks again in a new box, which is why the
    // newest one is confirmed.
    question->on_deny();
    EXPECT_TRUE(panel->is_visible());
    panel->on_close_button_pressed();
    question_boxes().back()->on_confirm();
    EXPECT_FALSE(panel->is_visible());
    EXPECT_EQ(player->current_gold(), 1000);

    panel->show();
    // The half-finished card outlives the closing: a scratched field stays disabled, and
    // scratching the rest pays 1000 + 15.
    EXPECT_TRUE(panel->scratch_data[0].first.get()->is_disabled());
    scratch_all();
    EXPECT_EQ(player->current_gold(), 1015);
    EXPECT_TRUE(prize_box->is_visible());
}

// ---------------------------------------------------------------------------------------------
// The booth

class ScratchBoothTest : public ScratchCardTest {
protected:
    // The timer and the ticker are registered before the marker is created, because the marker
    // works with both. The booth belongs to the first 12 of the 60 hours, that is while the
    // remaining time is between 60 and 48.
    void SetUp() override {
        ScratchCardTest::SetUp();
        timer = new ScratchCardUpdateTimeData();
        timer->set_name(ScratchCardShopParent::TIMER_NAME);
        timer->update_time = 72;
        timer->cool_down_time = 48;
        timer->exist_time = 12;
        timer->current_update_time = 60;
        timer->set("current_time", 60.0);
        logic->add_child(timer);
        logic->update_time_dict[ScratchCardShopParent::TIMER_NAME] = Variant(static_cast<Object*>(timer));
        ticker = world->create_child<MarqueeScrollContainer>("Ticker");
        menus->marquee_scroll_container = WeakRef<Node>(ticker);
        marker = world->create_child<ScratchCardShopParent>("ScratchCardShopParent");
        step(2);
        ASSERT_EQ(gs->scratch_card_shop_parent.get(), marker);
    }
    // One game hour of the booth timer.
    void tick_hours(int hours) {
        // Each 15.0 takes one hour off the timer's current_time; three of them bring 60 down to
        // 57.
        for (int i = 0; i < hours; ++i) timer->consume_time(15.0);
        step();
    }
    // Null while no booth stands. Ask again after each tick, as the booth is removed when its
    // window ends.
    ScratchCardShop* booth() const { return dynamic_cast<ScratchCardShop*>(marker->shop()); }

    ScratchCardUpdateTimeData* timer = nullptr;
    MarqueeScrollContainer* ticker = nullptr;
    ScratchCardShopParent* marker = nullptr;
};

TEST_F(ScratchBoothTest, TheTimersWindowPutsUpOneBoothWithOneTickerLine) {
    tick_hours(3);  // 57 of 60 hours left: inside the first 12
    ASSERT_TRUE(booth());
    EXPECT_EQ(gs->scratch_card_shop.get(), booth());
    EXPECT_EQ(marker->get_child_count(), 1);
    ASSERT_EQ(ticker->content_list().size(), 1u);
    EXPECT_EQ(ticker->content_list()[0].to_string(), tr("SCRATCH_CARD_APPEAR_INFO"));
    tick_hours(9);  // 48 left: still standing
    EXPECT_TRUE(booth());
    EXPECT_EQ(ticker->content_list().size(), 1u);
    // 47 hours left, just past the lower edge of 48. The additional step lets the removal finish
    // before the children are counted.
    tick_hours(1);
    step();
    EXPECT_FALSE(booth());
    EXPECT_FALSE(gs->scratch_card_shop.get());
    EXPECT_EQ(marker->get_child_count(), 0);
    EXPECT_TRUE(ticker->content_list().empty());
    tick_hours(5);
    EXPECT_FALSE(booth());
}

TEST_F(ScratchBoothTest, ANewBoothRegistersItsButtonAndHidesAnOpenPanel) {
    panel->show();
    tick_hours(1);
    ASSERT_TRUE(booth());
    step();
    EXPECT_FALSE(panel->is_visible());
    // The new booth has to connect its own button; the panel it has just hidden is opened again
    // through it.
    booth()->shop_button()->emit("pressed");
    EXPECT_TRUE(panel->is_visible());
}

TEST_F(ScratchBoothTest, InsideARoomItShowsOnlyWithTheInteriors) {
    auto* room = world->create_child<InRoomArea>("RoomArea");
    // The room's rectangle covers the booth's place. Overlaps are noticed while the world steps,
    // hence the steps before is_in_room is read.
    room->add_child(new CollisionShape2D(Ref<Shape2D>(new RectangleShape2D({400, 400}))));
    tick_hours(1);
    ASSERT_TRUE(booth());
    step(3);
    EXPECT_TRUE(booth()->is_in_room);
    booth()->zoom_show(false);
    EXPECT_FALSE(booth()->is_visible());
    booth()->zoom_show(true);
    EXPECT_TRUE(booth()->is_visible());
    // With the room moved away, the booth stands in the open and zoom_show(false) no longer hides
    // it.
    room->set_position({2000, 0});
    step(3);
    EXPECT_FALSE(booth()->is_in_room);
    booth()->zoom_show(false);
    EXPECT_TRUE(booth()->is_visible());
}

// The booth is not saved: a world that starts inside a window puts it up on its first tick.
TEST_F(ScratchBoothTest, AFreshWorldInsideAWindowPutsItUpOnTheFirstTick) {
    marker->free();
    // 55 lies inside the window from 60 to 48. Creating the marker does not put the booth up; the
    // tick to 54 does, with its single ticker line.
    timer->set("current_time", 55.0);
    marker = world->create_child<ScratchCardShopParent>("ScratchCardShopParent");
    step(2);
    EXPECT_FALSE(booth());
    tick_hours(1);
    EXPECT_TRUE(booth());
    EXPECT_EQ(ticker->content_list().size(), 1u);
}

TEST_F(ScratchBoothTest, TheBoothStandsAtTheCurrentHousesPoint) {
    // Adds a house point to the world, which then owns it, and steps so that the point can
    // register. The point added last is the current one.
    auto house_point = [&](Vector2 at) {
        auto* point = new HouseMarker(HouseMarker::SCRATCH_SHOP);
        point->set_position(at);
        world->add_child(point);
        step(2);
    };
    house_point({300, 40});
    tick_hours(1);
    ASSERT_TRUE(booth());
    EXPECT_EQ(booth()->get_global_position(), Vector2(300, 40));
    // The booth already stands and must follow to the new point without waiting for another timer
    // tick.
    house_point({-500, 60});  // moving house
    EXPECT_EQ(booth()->get_global_position(), Vector2(-500, 60));
}

}  // namespace
