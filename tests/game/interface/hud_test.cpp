/*
 * Checks HUD displays and buttons from plain value functions up to controls placed in a simulated
 * world. HudWorld adds controls to that world, gives the player a job and reads the last message
 * box; InvestWorld builds on it with the invest panel and advances its animation by hand. Refusals
 * are read from a message box, a warning label or a return value, and accepted activities from the
 * event queue or the current event. The cooldown tests register their timers in
 * logic->update_time_dict before a button starts to follow them.
 */
#include "engine/core/translation.h"
#include "engine/scene/animation_player.h"
#include "engine/ui/label.h"
#include "engine/ui/line_edit.h"
#include "game/careers/investment_system.h"
#include "game/characters/current_job.h"
#include "engine/scene/scene_registry.h"
#include "game/interface/hud/craft_button.h"
#include "game/interface/hud/house_rental_button.h"
#include "game/interface/hud/hud.h"
#include "game/interface/hud/hud_clock.h"
#include "game/interface/hud/invest_panel.h"
#include "game/interface/hud/marquee_scroll_container.h"
#include "game/interface/hud/reading_button.h"
#include "game/interface/hud/sleep_button.h"
#include "game/interface/hud/state_widget.h"
#include "game/interface/hud/status_widget.h"
#include "game/interface/hud/treatment_button.h"
#include "game/interface/hud/walk_pet_button.h"
#include "game/interface/target_gate.h"
#include "game/simulation/timers/cooldown_update_time_data.h"
#include "game/simulation/utils/time_format_utils.h"

#include "../simulation/game_logic_world.h"
#include "tests/game/interface/crafting_panel_fixture.h"

namespace {

// The cases fit a day of 360 clock units and an hour of 15, with days counted from 1 and hours
// from 0. So 735 is two full days plus 15 units, which reads as day 3, hour 1, and 359.9 is still
// hour 23 of day 1 because fractions are cut off.
TEST(HudDisplays, ClockLabelsAndCountdownText) {
    struct Case {
        double clock;
        const char* day;
        const char* hour;
    };
    for (const Case& c : {Case{0, "0", "0"}, Case{361, "2", "0"}, Case{359.9, "1", "23"}, Case{735, "3", "1"}}) {
        SCOPED_TRACE(c.clock);
        EXPECT_EQ(HudClock::day_text(c.clock), c.day);
        EXPECT_EQ(HudClock::hour_text(c.clock), c.hour);
    }
    // The fraction is dropped and not rounded: 3725.7 is 3600 + 120 + 5 seconds.
    EXPECT_EQ(TimeFormatUtils::convert_to_countdown(3725.7), "01:02:05");
    EXPECT_EQ(TimeFormatUtils::convert_to_countdown(59), "00:00:59");
}

// Runs on the HUD scene in a bare tree without a game world, so only the placement of the labels
// is measured.
TEST(HudDisplays, DayAndHourStandApartEachUnderItsCaption) {
    SceneTree tree;
    Node* hud = SceneRegistry::instantiate(Hud::SCENE);
    ASSERT_NE(hud, nullptr);
    tree.get_root()->add_child(hud);
    // Rectangles are read right after this without a frame being stepped, so the layout has to be
    // brought up to date by hand.
    Control::flush_layout();
    // A missing name is reported and yields an empty rectangle, so the test goes on to the other
    // labels and does not dereference null.
    auto rect = [hud](const char* name) {
        auto* c = dynamic_cast<Control*>(hud->find_child(name));
        EXPECT_NE(c, nullptr) << name;
        return c ? c->get_global_rect() : Rect2();
    };
    for (auto [caption, number] : {std::pair{"DayCaption", "DayLabel"}, std::pair{"HourCaption", "HourLabel"}}) {
        SCOPED_TRACE(number);
        const Rect2 c = rect(caption), n = rect(number);
        EXPECT_LE(c.end().y, n.position.y + 0.5) << "the caption stands above its number";
        // Comparing centres lets caption and number differ in width and still count as aligned.
        EXPECT_LT(std::abs(c.center().x - n.center().x), 1.0);
    }
    EXPECT_GE(rect("HourLabel").position.x - rect("DayLabel").end().x, 8.0) << "day and hour do not run together";
    EXPECT_GE(rect("HourCaption").position.x, rect("DayCaption").end().x);
}

// A value equal to a threshold belongs to the better picture: 90 still gives 0 while 89.9 gives 1,
// and 30 gives 2 while 29.9 gives 3. Below zero no picture matches and the index is -1.
TEST(HudDisplays, NeedPictureByThreshold) {
    StatusWidget w;
    struct Case {
        double value;
        int picture;
    };
    for (const Case& c :
         {Case{100, 0}, Case{90, 0}, Case{89.9, 1}, Case{30, 2}, Case{29.9, 3}, Case{0, 3}, Case{-1, -1}}) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(w.picture_index(c.value), c.picture);
    }
    w.update_value(29.9);
    // The index for -1 is -1, which must not be stored as the picture; the 3 set by 29.9 stays.
    w.update_value(-1);
    EXPECT_EQ(w.current_picture(), 3) << "a value below every threshold keeps the last picture";
}

class HudWorld : public SimWorld {
protected:
    // Hands the same pointer back with its own type, so a new control can be placed and used in
    // one expression, as in add(new SleepButton())->press().
    template <typename T>
    T* add(T* node) {
        world->add_child(node);
        return node;
    }
    String last_box_text() {
        auto b = boxes();
        // With no box open the result is an empty string, so a comparison fails cleanly where
        // back() on an empty vector would be undefined.
        return b.empty() ? String() : b.back()->confirm_text;
    }
    // Replaces the player's whole job data, so perks from an earlier call do not linger. The HUD
    // code under test reads perks from job_context.
    void hold_job(const Dictionary& job_context) {
        Ref<JobData> job = Ref<JobData>::make();
        job->job_context = job_context;
        player->current_job()->current_job_data = job;
    }
};

TEST_F(HudWorld, StateCountdownShowsAboveZeroAndCountsDown) {
    auto* w = new StateWidget();
    auto* label = new Label();
    // Name and parent are what tie the label to the widget, and both are set before the widget
    // enters the tree.
    label->set_name("CountdownLabel");
    w->add_child(label);
    add(w);
    w->update_countdown(3725);
    EXPECT_TRUE(label->is_visible());
    EXPECT_EQ(label->get_text(), "01:02:05");
    // One call takes one second off: 3725 becomes 3724, shown as 01:02:04.
    w->counting_down();
    EXPECT_EQ(label->get_text(), "01:02:04");
    // Zero hides the label; it does not leave 00:00:00 standing.
    w->update_countdown(0);
    EXPECT_FALSE(label->is_visible());
}

TEST_F(HudWorld, TickerRemovesOnlyTheFirstEqualLine) {
    auto* ticker = new MarqueeScrollContainer();
    auto* label = new Label();
    label->set_name("MarqueeLabel");
    ticker->add_child(label);
    add(ticker);
    // Entering the tree is enough for the ticker to register itself with the menu manager.
    EXPECT_EQ(MenuManager::get()->marquee_scroll_container.get(), ticker);
    for (const char* line : {"NEWS_A", "NEWS_A", "NEWS_B"}) ticker->add_content_to_list(line);
    // Equal lines are separate entries, so removing one of two "NEWS_A" lines leaves the other in
    // place, and the order of the rest is kept.
    ticker->remove_content_to_list("NEWS_A");
    EXPECT_EQ(ticker->content_list(), (Array{"NEWS_A", "NEWS_B"}));
    EXPECT_EQ(label->get_text(), "NEWS_A;   NEWS_B");
}

TEST_F(HudWorld, TreatmentPriceWithDiscountAndRefusalWithoutGold) {
    auto* treatment = add(new TreatmentButton());
    EXPECT_EQ(treatment->price(), 50);
    // The discount is a share of the price: 50 less 20 percent is 40.
    hold_job(Dictionary{{"treatment_discount", 0.2}});
    EXPECT_EQ(treatment->price(), 40);

    // The second argument is the health, as the check for 20 after the refusal shows.
    player->character_status()->restore(50, 20, 50, 50, 50);
    // One gold below the discounted price, to test the edge. A refusal has to leave both health
    // and gold as they were.
    player->set_current_gold(39);
    treatment->on_confirm_treatment();
    EXPECT_EQ(last_box_text(), "INFO_NOT_ENOUGH_MONEY_TEXT");
    EXPECT_EQ(player->character_status()->current_health(), 20);
    EXPECT_EQ(player->current_gold(), 39);

    // Gold equal to the price is enough. The treatment adds 50 health, from 20 to 70, and takes
    // the discounted 40, which leaves no gold.
    player->set_current_gold(40);
    treatment->on_confirm_treatment();
    EXPECT_EQ(player->character_status()->current_health(), 70);
    EXPECT_EQ(player->current_gold(), 0);
}

// Holds the invest panel built from its scene, with the warning label and the animation player
// that the tests read.
class InvestWorld : public HudWorld {
protected:
    void SetUp() override {
        // The base set-up has to come first, because add() places the panel in the world it
        // creates.
        HudWorld::SetUp();
        panel = dynamic_cast<InvestPanel*>(SceneRegistry::instantiate(InvestPanel::SCENE));
        add(panel);
        warning = dynamic_cast<Label*>(panel->find_child("WarningPanel")->get_node_or_null(NodePath("%warning_label")));
        ASSERT_NE(warning, nullptr);
        anim = dynamic_cast<AnimationPlayer*>(panel->find_child("AnimationPlayer"));
        ASSERT_NE(anim, nullptr);
    }
    // Calls the panel's text handler directly and leaves the input field itself alone.
    void type(const String& text) { panel->on_text_changed(text); }
    // Advances by at most 60 steps of 0.05, three seconds in all, so an animation that never ends
    // cannot hang the test. When nothing is playing it returns at once, which makes it harmless
    // after a refusal.
    void play_out() {
        for (int i = 0; i < 60 && anim->is_playing(); ++i) anim->advance(0.05);
    }
    InvestPanel* panel = nullptr;
    Label* warning = nullptr;
    AnimationPlayer* anim = nullptr;
};

// Each refused case also breaks the checks that come later, which pins their order: gold first,
// then the upper limit, then the player's state. The first case is short of gold while at work and
// must report the gold; the second would reach 9990 + 50 = 10040, above 9999, and must report the
// limit although the player works too.
TEST_F(InvestWorld, ChecksInOrderAndInvestsAfterTheAnimation) {
    struct Case {
        int64_t gold, investment;
        const char* state;
        const char* amount;
        String refusal;
    };
    // Built from the translated text in the same way as the expected message, so the test does not
    // depend on the wording.
    const String limit = format(tr("INFO_INVEST_UPPER_LIMIT"), 9999);
    const std::vector<Case> cases{
        {10, 0, "work", "50", "INFO_NOT_ENOUGH_MONEY_TEXT"},
        {20000, 9990, "work", "50", limit},
        {20000, 0, "work", "50", "INFO_WORK_STATE_CANNOT_INVEST"},
        {20000, 0, "idle", "-5x0", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.amount + String(" ") + c.state);
        player->set_current_gold(c.gold);
        player->set_current_investment(c.investment);
        set_state(c.state);
        type(c.amount);
        panel->on_invest_pressed();
        EXPECT_EQ(panel->invest_refusal(), c.refusal);
        // The animation is the sign of acceptance: it starts exactly when there is no refusal
        // text.
        EXPECT_EQ(anim->is_playing(), c.refusal.empty());
        play_out();
        // The accepted case is left out here, since its gold and investment do change; its totals
        // are checked after the loop.
        if (!c.refusal.empty()) {
            EXPECT_EQ(player->current_gold(), c.gold);
            EXPECT_EQ(player->current_investment(), c.investment);
        }
    }
    // The digits-only field read "-5x0" as 50.
    EXPECT_EQ(player->current_gold(), 19950);
    EXPECT_EQ(player->current_investment(), 50);
    // A finished investment clears the amount and the field, so another press would not invest the
    // same sum again.
    EXPECT_EQ(panel->amount(), 0);
    EXPECT_EQ(dynamic_cast<LineEdit*>(panel->find_child("InputField"))->get_text(), "0");
}

// Zero is not a refusal. The panel accepts it and plays the animation, but gold and investment
// stay as they are.
TEST_F(InvestWorld, AmountZeroPlaysAndChangesNothing) {
    player->set_current_gold(100);
    type("0");
    panel->on_invest_pressed();
    EXPECT_TRUE(anim->is_playing());
    play_out();
    EXPECT_EQ(player->current_gold(), 100);
    EXPECT_EQ(player->current_investment(), 0);
}

TEST_F(InvestWorld, GoldThatFellDuringTheAnimationStopsTheInvestment) {
    player->set_current_gold(100);
    type("80");
    panel->on_invest_pressed();
    ASSERT_TRUE(anim->is_playing());
    // The gold drops between the press, when 80 was covered by 100, and the end of the animation,
    // when the sum is booked. The panel has to check again at that point, and it takes nothing at
    // all, not even the 30 that is left.
    player->set_current_gold(30);
    play_out();
    EXPECT_EQ(player->current_gold(), 30);
    EXPECT_EQ(player->current_investment(), 0);
}

TEST_F(InvestWorld, StartBusinessContextAndChecks) {
    // The context is built from the global game system, so the investment system has to be set
    // there before the static call.
    auto* investment = add(new InvestmentSystem());
    gs->investment_system = investment;
    EXPECT_EQ(
        InvestPanel::start_business_context(),
        (Dictionary{{"reduce_lost_chance", false}, {"correct_invest", false}, {"watched_finance_channel", false}}));
    // The perk is a number in the job but a flag in the event context: 0.5 turns into true.
    hold_job(Dictionary{{"reduce_lost_chance", 0.5}});
    investment->watched_finance_channel = true;
    // An option is mentioned while the player has picked none. The empty pick must not count as a
    // correct one.
    investment->mentioned_invest_option = "resource/investment/investment2";
    EXPECT_EQ(InvestPanel::start_business_context(),
              (Dictionary{{"reduce_lost_chance", true}, {"correct_invest", false}, {"watched_finance_channel", true}}))
        << "an option mentioned but none picked";

    panel->start_business_event = event_record("start_business", "5");
    // The principal is checked before the permission, and 30 is enough: 29 gives the principal
    // warning, 30 gets past it and meets the next one. Both appear in the panel's own label.
    player->set_current_investment(29);
    panel->on_start_business_pressed();
    EXPECT_EQ(warning->get_text(), "INFO_NOT_ENOUGH_PRINCIPAL");
    player->set_current_investment(30);
    panel->on_start_business_pressed();
    EXPECT_EQ(warning->get_text(), "INFO_CANNOT_START_BUSINESS");
    // With principal and permission in place the press queues the event.
    player->can_start_business = true;
    panel->on_start_business_pressed();
    EXPECT_EQ(queue_names(), (std::vector<String>{"start_business"}));
}

TEST_F(HudWorld, ButtonsRefuseABusyPlayerAMissingBedOrPet) {
    auto* reading = add(new ReadingButton());
    reading->reading_event = event_record("reading", "2");
    set_state("work");
    // No bookshelf is placed: the furniture check refuses before the event is offered.
    EXPECT_EQ(reading->start_activity(), HudActivityButton::NOT_OFFERED);
    EXPECT_EQ(last_box_text(), "FURNITURE_REQUIREMENT_BOOKSHELF");
    EXPECT_TRUE(logic->event_queue.empty());

    set_state("idle");
    // Both buttons are pressed while the player is idle, so the missing bed and the missing pet
    // are the reasons left for refusing.
    add(new SleepButton())->press();
    EXPECT_EQ(last_box_text(), "INFO_NO_BED_TEXT");
    add(new WalkPetButton())->press();
    EXPECT_EQ(last_box_text(), "INFO_NO_PET_TO_WALK");
    EXPECT_TRUE(logic->event_queue.empty());
}

// Menu entries reach an activity without going through its HUD button, so the cooldown has to be
// enforced in the shared functions and not just by greying out a button.
TEST_F(HudWorld, MenuEntriesRefuseARunningCooldownAsTheirButtonsDo) {
    std::map<String, CooldownUpdateTimeData*> timers;
    for (const char* name : {"walkpet_cooldown_time1", "workout_cooldown_time1"}) {
        auto* timer = new CooldownUpdateTimeData();
        // The node name is also the key in update_time_dict, and it is the name by which a button
        // asks for its timer.
        timer->set_name(name);
        timer->update_time = 24;
        logic->add_child(timer);
        logic->update_time_dict[name] = Variant(timer);
        timer->start_cool_down();
        timers[name] = timer;
    }
    const String workout = event_record("workout", "1");
    // Brings two different calls to one yes-or-no result: one returns an activity result that is
    // compared with NOT_OFFERED, the other returns whether the bag opened.
    struct Entry {
        const char* title;
        std::function<bool()> press;  // whether the activity was offered or its bag opened
    };
    for (const Entry& e : {Entry{"menu_walk_pet",
                                 [] {
                                     return HudActivityButton::start_menu_event(ActivityRule::WALK_PET.event_path) !=
                                            HudActivityButton::NOT_OFFERED;
                                 }},
                           Entry{"menu_workout", [&] {
                                     return HudActivityButton::open_activity_bag(ActivityRule::WORKOUT, workout,
                                                                                 "FitnessBag");
                                 }}}) {
        SCOPED_TRACE(e.title);
        EXPECT_FALSE(e.press());
        EXPECT_EQ(last_box_text(), "INFO_ACTIVITY_COOLING_DOWN");
        // Both places are checked because an opened bag sets the current event, as the end of this
        // test shows, while other activities put their event in the queue.
        EXPECT_TRUE(gs->current_event.is_null());
        EXPECT_TRUE(logic->event_queue.empty());
    }

    // A menu entry follows the cooldown as the HUD button does.
    auto* entry = add(new Button());
    // Any button can follow a timer by name; this one is a plain Button without activity code.
    HudActivityButton::follow_cooldown(entry, "workout_cooldown_time1");
    tree->step_frames(2);
    // The button changes with no frame stepped in between, so it reacts to the timer's signals and
    // does not poll.
    timers["workout_cooldown_time1"]->start_cool_down();
    EXPECT_TRUE(entry->is_disabled());
    timers["workout_cooldown_time1"]->emit_signal("update_event");
    EXPECT_FALSE(entry->is_disabled());
    // The signal alone has freed the button. The flag is cleared by hand as well before the bag is
    // opened.
    timers["workout_cooldown_time1"]->enabled = false;
    EXPECT_TRUE(HudActivityButton::open_activity_bag(ActivityRule::WORKOUT, workout, "FitnessBag"));
    ASSERT_TRUE(gs->current_event.is_valid());
    EXPECT_EQ(gs->current_event->get_path(), workout);
}

// Neither the crafting panel nor a rental target exists in this world at first, so the gate
// disables both buttons and replaces their tooltips.
TEST_F(HudWorld, ButtonsWithoutABuiltTargetAreDisabledUntilItExists) {
    auto* hud = add(new Control());
    auto* craft = new CraftButton();
    craft->set_tooltip_text("HUD_CRAFT");
    hud->add_child(craft);
    auto* rental = new HouseRentalButton();
    hud->add_child(rental);
    TargetGate::apply_under(hud);
    // The casts give both pointers one common type, which the braced list needs to be deduced.
    for (BaseButton* b : {static_cast<BaseButton*>(craft), static_cast<BaseButton*>(rental)}) {
        SCOPED_TRACE(b->get_class());
        EXPECT_TRUE(b->is_disabled());
        EXPECT_EQ(b->get_tooltip_text(), TargetGate::NOT_READY_TOOLTIP);
    }

    // Once the interface has the crafting panel, a new crafting button is usable as it is.
    add_crafting_panel(world);
    // A fresh button is used because the first one already carries the gate's disabled state and
    // tooltip. The gate runs after the button is added, since it looks at what is under the HUD at
    // the time of the call.
    auto* later = new CraftButton();
    later->set_tooltip_text("HUD_CRAFT");
    hud->add_child(later);
    TargetGate::apply_under(hud);
    EXPECT_FALSE(later->is_disabled());
    EXPECT_EQ(later->get_tooltip_text(), "HUD_CRAFT");
}

// Loading a save sets a timer running without start_cool_down being called, and the button has to
// follow that too.
TEST_F(HudWorld, CooldownDisablesTheButtonAfterALoad) {
    auto* timer = new CooldownUpdateTimeData();
    timer->set_name("walkpet_cooldown_time1");
    timer->update_time = 24;
    logic->add_child(timer);
    logic->update_time_dict[timer->get_name()] = Variant(timer);
    auto* button = add(new WalkPetButton());
    tree->step_frames(2);
    timer->load_save_data(Dictionary{{"self", timer->get_path().str()}, {"enabled", true}});
    EXPECT_TRUE(button->is_disabled());
    timer->emit_signal("update_event");
    EXPECT_FALSE(button->is_disabled());
    // Loading a timer that is not running must leave the button usable, so the load itself is not
    // what disables it.
    timer->load_save_data(Dictionary{{"self", timer->get_path().str()}, {"enabled", false}});
    EXPECT_FALSE(button->is_disabled());
}

}  // namespace
