/*
 * Runs the rental feature's scene in a real scene tree and compares what its widgets show with
 * what its controller holds. The bench puts the fake clock and the entry under one root, and
 * set_up installs the fixed offer service before it calls the entry's setup. Tests then act
 * through button presses, drops, the timer's signal or the clock, and read the widgets back
 * through the panel. Steps are run where layout or a queued free has to take effect before the
 * next check.
 */
#include <gtest/gtest.h>

#include "engine/scene/scene_registry.h"
#include "engine/scene/scene_tree.h"
#include "engine/ui/base_button.h"
#include "engine/ui/label.h"
#include "engine/ui/scroll_container.h"
#include "engine/ui/texture_rect.h"
#include "game/devtools/dev_tools.h"
#include "game/houses/rental/house_rental_feature_root.h"
#include "game/houses/rental/house_rental_key_button.h"
#include "game/houses/rental/house_rental_offer_card.h"
#include "game/houses/rental/house_rental_panel.h"
#include "game/simulation/saving/saving_manager.h"

#include "tests/game/houses/rental/rental_fixture.h"

namespace {

// The rental entry in a tree, over the bench's ports, with the fake clock beside it.
class RentalPanelBench : public RentalBench {
protected:
    void SetUp() override {
        // The clock has to be added first, because the next line finds it as child 0. After
        // release() the fixture's own handle no longer has it, so tests here use clock_node.
        tree.get_root()->add_child(clock.release());
        clock_node = static_cast<RentalTestClock*>(tree.get_root()->get_child(0));
        entry = static_cast<HouseRentalFeatureRoot*>(SceneRegistry::instantiate(HouseRentalFeatureRoot::SCENE));
        tree.get_root()->add_child(entry);
        step();
    }
    void step(int frames = 1) {
        for (int i = 0; i < frames; ++i) tree.step(1.0 / 60.0);
        // Widget sizes and scroll ranges are current only after the layout pass, so it follows the
        // frames.
        Control::flush_layout();
    }
    // With an empty array the config keeps its default durations of 5, 10 and 15 days, which gives
    // three offers.
    Ref<HouseRentalConfig> config(const Array& days = Array()) {
        Ref<HouseRentalConfig> c = Ref<HouseRentalConfig>::make();
        if (!days.empty()) c->duration_options = days;
        return c;
    }
    bool set_up(const Array& days = Array()) {
        // The service goes in before setup, since setup itself draws offers and they should be
        // counted by fixed_offers.
        entry->get_controller()->set_offer_service(fixed_offers);
        return entry->setup(deps, config(days));
    }
    template <typename T>
    T* part(const char* name) const {
        // The "%" prefix looks a widget up by its unique name inside the panel, so tests don't
        // depend on where it sits in the layout.
        return entry->get_node_as<HouseRentalPanel>(HouseRentalFeatureRoot::PANEL)->get_node_as<T>(String("%") + name);
    }
    // Counts from zero like get_offers(), so card(2) shows the third slot.
    HouseRentalOfferCard* card(int i) const {
        return part<HouseRentalOfferCard>(HouseRentalPanelPresenter::CARD_NAMES[i]);
    }
    size_t keys() const { return part<Control>("HouseButtonContainer")->get_child_count(); }
    // The shape of data a card accepts: a house id together with the key button's own origin mark.
    static Dictionary key_data(const String& house) {
        return Dictionary{{"house_id", house}, {"origin", HouseRentalKeyButton::DRAG_ORIGIN}};
    }

    SceneTree tree;
    // Plain pointers to nodes that live in the tree; they are filled by SetUp and valid for the
    // length of a test.
    RentalTestClock* clock_node = nullptr;
    HouseRentalFeatureRoot* entry = nullptr;
};

}  // namespace

TEST_F(RentalPanelBench, NothingOpensOrRunsUntilACompleteSetUp) {
    entry->open_panel();
    EXPECT_FALSE(entry->is_visible());
    // Only this one port is taken away, so the refusal and the name in the log must come from it.
    deps->time_driver = WeakRef<Node>();
    EXPECT_FALSE(set_up());
    EXPECT_TRUE(root.logged("HouseRentalFeatureRoot: 依赖未注入完整"));
    EXPECT_TRUE(root.logged("time_driver"));
    entry->open_panel();
    EXPECT_FALSE(entry->is_panel_open());
    EXPECT_TRUE(entry->get_controller()->get_offers().empty());

    // A refused setup can be tried again on the same entry once the port is back; only a
    // successful one is final.
    deps->time_driver = WeakRef<Node>(timer);
    ASSERT_TRUE(set_up());
    EXPECT_FALSE(set_up());  // once
    // Counted after three setup calls, so the two refused ones drew no batch.
    EXPECT_EQ(fixed_offers->batches, 2);  // the controller's first offers, then the entry's refresh
    entry->open_panel();
    EXPECT_TRUE(entry->is_panel_open());
    part<BaseButton>("CloseButton")->press();
    EXPECT_FALSE(entry->is_visible());
    EXPECT_FALSE(entry->is_panel_open());
}

TEST_F(RentalPanelBench, TheDebugRowDrivesTheControllerOnlyWithTheDeveloperTools) {
    auto* debug = entry->get_node_or_null(NodePath(HouseRentalFeatureRoot::DEBUG_PANEL));
    ASSERT_EQ(debug != nullptr, DevTools::enabled());
    {
        // A second entry made with the tools off has no developer row.
        DevTools::set_enabled(false);
        auto* plain = static_cast<HouseRentalFeatureRoot*>(SceneRegistry::instantiate(HouseRentalFeatureRoot::SCENE));
        tree.get_root()->add_child(plain);
        step();
        EXPECT_EQ(plain->get_node_or_null(NodePath(HouseRentalFeatureRoot::DEBUG_PANEL)), nullptr);
        plain->free();
        // The block uses EXPECT only: a failing ASSERT would return before this reset and leave
        // the tools switched off for later tests.
        DevTools::reset();
    }
    if (!debug) return;
    hold({"H1"});
    ASSERT_TRUE(set_up());
    // Taken after setup, so the difference below is one batch for each of the two buttons.
    const int batches = fixed_offers->batches;
    dynamic_cast<BaseButton*>(debug->find_child("ForceRefreshButton"))->press();
    dynamic_cast<BaseButton*>(debug->find_child("AdvanceCycleButton"))->press();
    EXPECT_EQ(fixed_offers->batches, batches + 2);
    // Puts the house on the offer by hand, as a drop would; start_rental takes only the offer id
    // and reads the house from the offer.
    entry->get_controller()->get_offers()[0]->house_id = "H1";
    ASSERT_TRUE(entry->get_controller()->start_rental(entry->get_controller()->get_offers()[0]->offer_id));
    dynamic_cast<BaseButton*>(debug->find_child("ClearContractButton"))->press();
    EXPECT_TRUE(entry->get_controller()->get_active_contracts().empty());
    // The flag reads false, not nil, because the start wrote it and clearing the contract wrote it
    // back.
    EXPECT_EQ(rental_flag("H1"), Variant(false));
}

TEST_F(RentalPanelBench, TheSnapshotFillsCardsKeysAndCountdown) {
    ASSERT_TRUE(set_up(Array{int64_t(5), int64_t(10)}));
    entry->open_panel();
    step();
    EXPECT_TRUE(card(0)->is_visible());
    EXPECT_TRUE(card(1)->is_visible());
    EXPECT_FALSE(card(2)->is_visible());  // two offers
    EXPECT_EQ(keys(), 0u);
    EXPECT_TRUE(part<Control>("EmptyLabel")->is_visible());
    EXPECT_FALSE(part<Control>("HouseButtonScroll")->is_visible());
    EXPECT_EQ(part<Label>("RemainTimeLabel")->get_text(), "next 00:30:00");

    hold({"H1", "H2", "MANOR"});
    // 120 hours on the timer stand for 1800 seconds, so one hour is 15 seconds and 60 hours give
    // 900, shown as 00:15:00. The signal carries the same 900.
    timer->set_current_time(60);
    timer->emit_signal("update_time_ui", Array{900.0});  // every time update renders while open
    EXPECT_EQ(keys(), 3u);
    EXPECT_FALSE(part<Control>("EmptyLabel")->is_visible());
    EXPECT_TRUE(part<Control>("HouseButtonScroll")->is_visible());
    EXPECT_EQ(part<Label>("RemainTimeLabel")->get_text(), "next 00:15:00");
    auto* first = dynamic_cast<HouseRentalKeyButton*>(part<Control>("HouseButtonContainer")->get_child(0));
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->get_house_id(), "H1");
    EXPECT_EQ(first->get_node_as<Label>("%NameLabel")->get_text(), "Flat one");
}

TEST_F(RentalPanelBench, AKeyDroppedOnAFreeCardStartsTheRentalAndLocksTheCard) {
    hold({"H1", "H2"});
    ASSERT_TRUE(set_up());
    entry->open_panel();
    HouseRentalOfferCard* free_card = card(0);
    // H1 would fit this card, so the two refusals come from the data: first a foreign origin, then
    // a bare string instead of a dictionary.
    EXPECT_FALSE(free_card->_can_drop_data({}, Dictionary{{"house_id", "H1"}, {"origin", "inventory"}}));
    EXPECT_FALSE(free_card->_can_drop_data({}, Variant("H1")));
    ASSERT_TRUE(free_card->_can_drop_data({}, key_data("H1")));
    free_card->_drop_data({}, key_data("H1"));
    ASSERT_EQ(entry->get_controller()->get_active_contracts().size(), 1u);
    EXPECT_TRUE(entry->is_house_rented("H1"));

    EXPECT_TRUE(free_card->is_locked());
    // H2 is of the class this slot asks for, so only the lock can refuse it.
    EXPECT_FALSE(free_card->_can_drop_data({}, key_data("H2")));
    EXPECT_EQ(free_card->get_node_as<Label>("%HouseTypeLabel")->get_text(), "HOUSE_FOR_RENTING_TITLE");
    EXPECT_EQ(free_card->get_node_as<Control>("%ActionPanel")->get_modulate(), HouseRentalOfferCard::LOCKED_ACTION_MODULATE);
    EXPECT_FALSE(free_card->get_node_as<Control>("%AddIcon")->is_visible());
    auto* key_icon = free_card->get_node_as<TextureRect>("%KeyIcon");
    EXPECT_TRUE(key_icon->is_visible());
    ASSERT_TRUE(key_icon->get_texture().is_valid());
    EXPECT_EQ(key_icon->get_texture()->get_path(), "resource/house_ui/H1.png");
    EXPECT_EQ(keys(), 1u);  // the let house is no longer a key

    // A refused drop keeps its house on the offer and starts nothing.
    card(2)->_drop_data({}, key_data("H2"));  // slot 3 asks for a manor
    EXPECT_EQ(card(2)->get_offer_data()->house_id, "H2");
    EXPECT_EQ(entry->get_controller()->get_active_contracts().size(), 1u);
    EXPECT_EQ(feedback->shown.back(), "error: HOUSE_RENTAL_NOT_MEET_QUOTE");

    // The game clock settles it; the card is free again with a fresh offer.
    clock_node->set_time(1800.0);
    EXPECT_EQ(rewards->paid.size(), 1u);
    EXPECT_FALSE(card(0)->is_locked());
    EXPECT_TRUE(card(0)->get_node_as<Control>("%AddIcon")->is_visible());
    // H1 is a key again, and H2 still counts as one although it lies on the third offer.
    EXPECT_EQ(keys(), 2u);
}

TEST_F(RentalPanelBench, ASavedStateEndsTheSameReplayedBeforeOrAfterSetUp) {
    // A state with a contract on slot 2 that falls due at 3600.
    hold({"H1"});
    ASSERT_TRUE(set_up());
    clock_node->last_update_time = 100.0;
    entry->get_controller()->get_offers()[1]->house_id = "H1";
    ASSERT_TRUE(entry->get_controller()->start_rental(entry->get_controller()->get_offers()[1]->offer_id));
    const Dictionary record = entry->get_save_data();
    EXPECT_EQ(record.get("self"), Variant(entry->get_path().str()));
    const Dictionary saved = record.get("state").as_dict();
    EXPECT_EQ(entry->get_scene_file_path(), HouseRentalFeatureRoot::SCENE);
    EXPECT_TRUE(SceneRegistry::is_spawnable(HouseRentalFeatureRoot::SCENE));
    EXPECT_TRUE(entry->is_in_group(SavingManager::PERSIST_GROUP));

    // Loading and setup may come in either order, and both must lead to the same state.
    for (bool before_setup : {true, false}) {
        SCOPED_TRACE(before_setup ? "replayed before setup" : "replayed after setup");
        auto* other = static_cast<HouseRentalFeatureRoot*>(SceneRegistry::instantiate(HouseRentalFeatureRoot::SCENE));
        tree.get_root()->add_child(other);
        other->get_controller()->set_offer_service(fixed_offers);
        // A deep copy keeps the replay from altering saved, which is compared again after each
        // load.
        const Dictionary replay{{"self", other->get_path().str()}, {"state", saved.duplicate(true)}};
        if (before_setup) {
            other->load_save_data(replay);
            // A save between the load and setup writes the held state.
            EXPECT_EQ(other->get_save_data().get("state"), Variant(saved));
            ASSERT_TRUE(other->setup(deps, config()));
        } else {
            ASSERT_TRUE(other->setup(deps, config()));
            other->load_save_data(replay);
        }
        EXPECT_EQ(other->get_controller()->export_state(), saved);
        other->open_panel();
        EXPECT_TRUE(other->get_node_as<HouseRentalPanel>("HouseRentalPanel")
                        ->get_node_as<HouseRentalOfferCard>("%OfferCard2")
                        ->is_locked());
        other->queue_free();
        // The queued free takes effect in this step, so the first copy is gone before the second
        // is made.
        step();
    }

    // Taken in late, a contract already due is paid at once.
    rewards->paid.clear();
    // Writing the field directly sends no time update, so the first entry, whose contract is still
    // open, doesn't settle too. The one payment below comes from the late entry's setup.
    clock_node->last_update_time = 5000.0;
    auto* late = static_cast<HouseRentalFeatureRoot*>(SceneRegistry::instantiate(HouseRentalFeatureRoot::SCENE));
    tree.get_root()->add_child(late);
    late->load_save_data(Dictionary{{"state", saved.duplicate(true)}});
    ASSERT_TRUE(late->setup(deps, config()));
    EXPECT_EQ(rewards->paid.size(), 1u);
    EXPECT_TRUE(late->get_controller()->get_active_contracts().empty());
}

TEST_F(RentalPanelBench, TheSeparateScrollBarFollowsTheListBothWays) {
    hold({"H1", "H2", "H3", "H4", "APT", "MANOR", "LIGHT"});
    ASSERT_TRUE(set_up());
    entry->open_panel();
    step(2);
    auto* scroll = part<ScrollContainer>("HouseButtonScrollContainer");
    auto* bar = part<ScrollBar>("HouseButtonScroll");
    // The container's built-in bar holds the true range of the list; the separate bar has to
    // mirror it.
    const ScrollBar* own = scroll->get_v_scroll_bar();
    ASSERT_GT(own->get_max(), own->get_page());  // seven keys overflow the list
    EXPECT_DOUBLE_EQ(bar->get_value(), 0.0);
    // The page is seven percent of the bar's maximum as it stood before the scroll, so it must be
    // worked out before set_v_scroll changes that maximum.
    const double page_before = bar->get_max() / 100 * 7;
    scroll->set_v_scroll(40);
    EXPECT_DOUBLE_EQ(bar->get_page(), page_before);
    // Adding the page keeps the last reachable value equal to the list's travel. With a list of
    // 500, a view of 300 and a page of 35, the maximum is 235, and 235 - 35 is again 200.
    EXPECT_DOUBLE_EQ(bar->get_max(), own->get_max() - own->get_page() + page_before);
    EXPECT_DOUBLE_EQ(bar->get_value(), 40.0);
    // Now the other way: moving the separate bar scrolls the list.
    bar->set_value(10);
    EXPECT_DOUBLE_EQ(scroll->get_v_scroll(), 10.0);
}

TEST_F(RentalPanelBench, ASeparateBarOverAListThatFitsStaysAtTheTop) {
    hold({"H1", "H2", "H3"});
    ASSERT_TRUE(set_up());
    entry->open_panel();
    step(2);
    auto* bar = part<ScrollBar>("HouseButtonScroll");
    // The bar is shown because there are keys, even though the list has nowhere to scroll.
    ASSERT_TRUE(bar->is_visible());
    EXPECT_DOUBLE_EQ(bar->get_min(), 0.0);
    EXPECT_DOUBLE_EQ(bar->get_grabber_rect().position.y, 0.0);
}
