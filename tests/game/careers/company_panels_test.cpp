// The company panel and its two pages in the main world with the shipped content: how much raw
// material fits under the cap, how stacks group and leave the inventory, and how the settlement
// history is normalised, ordered and marked.
#include <gtest/gtest.h>

#include "engine/core/translation.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "engine/ui/line_edit.h"
#include "game/careers/company/my_company_panel.h"
#include "game/careers/company/raw_material_panel.h"
#include "game/careers/company/settlement_list.h"
#include "game/interface/menu_manager.h"
#include "game/interface/widget_layout.h"
#include "game/items/item_manager.h"
#include "game/simulation/services/toast_manager.h"

#include "tests/game/simulation/menu/menu_test_world.h"

namespace {

using widget_layout::unique;

const String INTERNET_COMPANY = "resource/start_company/company_data/company1";  // materials_internet, cap 2000

struct CompanyWorld {
    ShippedContent content;
    MenuTestWorld w;
    MyCompanyPanel* company = nullptr;
    RawMaterialPanel* raw = nullptr;
    SettlementList* list = nullptr;
    ItemManager* items = nullptr;

    // When the menu has no company panel, raw and list stay null, and the tests stop at their
    // first ASSERT instead of crashing here.
    CompanyWorld() {
        w.saving()->set_slot("1");
        w.open_world(12);
        company = object_cast<MyCompanyPanel>(MenuManager::get()->my_company_panel.get());
        if (company) {
            raw = company->raw_material_panel();
            list = company->settlement_list();
        }
        items = ItemManager::get();
    }
    // Opens the raw-material page of the internet company with the stock given.
    void open_raw(double stock) {
        // Registers the company once; a second call with other stock changes just the invested
        // value. The stock is set before the page opens, because the room under the cap is worked
        // out from it.
        if (company->current_company_path != INTERNET_COMPANY) company->register_ui(INTERNET_COMPANY);
        company->set_total_material_value(stock);
        company->open_raw_material_page();
        w.step();
    }
    bool button_enabled(const char* name) const { return !unique<Button>(raw, name)->is_disabled(); }
    // The texts of the toasts on screen.
    String toasts() const {
        // Joins the label texts, one per line, so a test can search for a part without knowing how
        // many toasts are up.
        String all;
        ToastManager* t = ToastManager::get();
        for (Node* n : t->get_container()->find_children_of_class("Label"))
            all += object_cast<Label>(n)->get_text() + "\n";
        return all;
    }
};

TEST(RawMaterialPanel, TheCapAndThePriceBoundTheQuantity) {
    struct Case {
        int64_t held, price, invested, cap, max;
    };
    // The result is the smaller of what is held and what fits. With 10 left under the cap and a
    // price of 3, three fit; over the cap at 5200 the room counts as 0, not as negative. A price
    // of 0 or below sets no bound, so all 7 or 10 go in even when the cap is full.
    const Case cases[] = {
        {10, 3, 4990, 5000, 3}, {10, 3, 5000, 5000, 0}, {10, 3, 5200, 5000, 0},
        {7, 0, 5000, 5000, 7},  {2, 3, 0, 5000, 2},     {10, -1, 0, 0, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.held << " held at " << c.price << ", " << c.invested << "/" << c.cap);
        EXPECT_EQ(RawMaterialPanel::max_quantity(c.held, c.price, c.invested, c.cap), c.max);
    }
    // The flag adds a fifth to the price and cuts the fraction: 7 becomes 8.4 and then 8, while 5
    // gives exactly 6.
    EXPECT_EQ(RawMaterialPanel::unit_price(7, true), 8) << "8.4 cut, not doubled";
    EXPECT_EQ(RawMaterialPanel::unit_price(5, true), 6);
    EXPECT_EQ(RawMaterialPanel::unit_price(7, false), 7);
}

TEST(RawMaterialPanel, StacksGroupWithoutTheirSpoilageTimes) {
    EXPECT_EQ(RawMaterialPanel::group_key("WP881", Dictionary()), "WP881");
    // The remaining properties are sorted by name, so the order in which a stack received them
    // can't split a group; the spoilage time is left out.
    EXPECT_EQ(RawMaterialPanel::group_key("WP881", Dictionary{{"spoilage_created_at", 5}, {"b", 2}, {"a", "x"}}),
              "WP881|a=x,b=2");
    CompanyWorld world;
    ASSERT_NE(world.raw, nullptr);
    // These two stacks differ in nothing but spoilage data and must merge to 2 + 3 = 5. The graded
    // unit has a property that counts and stays apart, which with WP882 makes three entries.
    world.items->add_item("WP881", 2, Dictionary{{"spoilage_created_at", 1.0}});
    world.items->add_item("WP881", 3, Dictionary{{"spoilage_created_at", 2.0}, {"spoilage_elapsed_seconds", 4.0}});
    world.items->add_item("WP881", 1, Dictionary{{"grade", "gold"}});
    world.items->add_item("WP882", 1);
    world.items->add_item("WP610", 1);  // not a raw material of this company
    world.open_raw(0);
    const Array entries = world.raw->get_entries();
    ASSERT_EQ(entries.size(), 3u);
    Dictionary cable, graded;
    for (const Variant& e : entries) {
        const Dictionary& d = e.as_dict();
        // Stacks that carry nothing but spoilage data are listed under the id with a trailing bar,
        // unlike the bare id that group_key gives for no properties at all.
        if (d.get("key") == Variant("WP881|")) cable = d;
        if (d.get("key") == Variant("WP881|grade=gold")) graded = d;
    }
    EXPECT_EQ(cable.get("quantity"), Variant(5)) << Variant(entries).to_string();
    EXPECT_EQ(graded.get("quantity"), Variant(1));
    EXPECT_EQ(cable.get("unit_price"), Variant(25));
}

TEST(RawMaterialPanel, TheQuantityFieldKeepsDigitsAndTheCapHoldsOverSeveralConfirms) {
    CompanyWorld world;
    ASSERT_NE(world.raw, nullptr);
    world.items->add_item("WP882", 40);  // 60 each
    world.open_raw(1700);                // room for 300: five
    EXPECT_TRUE(world.raw->is_visible());
    EXPECT_EQ(world.raw->material_tag, "materials_internet");
    EXPECT_FALSE(world.button_enabled("ConfirmButton")) << "nothing selected";
    // The button is disabled, so the handler is called directly to see that it guards itself and
    // shows the tip.
    world.raw->_on_confirm_pressed();
    world.w.step();
    EXPECT_NE(world.toasts().find(tr("RAW_MATERIAL_SELECT_TIP")), String::npos);

    ASSERT_TRUE(world.raw->select_item("WP882"));
    auto* edit = unique<LineEdit>(world.raw, "QuantityEdit");
    edit->set_text("");
    // Typed one character at a time, as the field filters on each insertion: the letter is
    // dropped, and "12" is then cut to the five units that fit.
    for (const char* typed : {"1", "a", "2"}) edit->insert_text_at_caret(typed);
    EXPECT_EQ(world.raw->get_quantity(), 5) << "12 clamped to the room";
    EXPECT_EQ(edit->get_text(), "5");
    world.raw->set_quantity(2);
    EXPECT_EQ(edit->get_text(), "2");

    const double company_stock = 1700;
    world.raw->_on_confirm_pressed();
    EXPECT_EQ(world.items->get_item_count("WP882"), 38);
    // Two units at 60 add 120, which makes 1820 of 2000. The remaining 180 is room for three, the
    // limit that the request for ten runs into below.
    EXPECT_DOUBLE_EQ(world.company->get_total_material_value(), company_stock + 120);
    world.raw->set_quantity(10);
    EXPECT_EQ(world.raw->get_quantity(), 3) << "the room left after the first confirm";
    world.raw->_on_max_pressed();
    world.raw->_on_confirm_pressed();
    // Three more units at 60 fill the cap exactly. The maximum is then 0 although units are still
    // held, and that is what disables the buttons.
    EXPECT_DOUBLE_EQ(world.company->get_total_material_value(), 2000);
    EXPECT_EQ(world.raw->get_max_quantity(), 0);
    EXPECT_FALSE(world.button_enabled("PlusButton"));
    EXPECT_FALSE(world.button_enabled("MaxButton"));
    EXPECT_FALSE(world.button_enabled("ConfirmButton"));
    world.w.step();
    EXPECT_NE(world.toasts().find(tr("RAW_MATERIAL_ALREADY_ADDED") + " " + tr("WP882_NAME") + " x 3"), String::npos);

    world.raw->close_panel();
    EXPECT_FALSE(world.raw->is_visible());
}

TEST(RawMaterialPanel, ARefusedRemovalChangesNothingAndTheLastUnitsDropTheEntry) {
    CompanyWorld world;
    ASSERT_NE(world.raw, nullptr);
    world.items->add_item("WP881", 2);
    world.open_raw(0);
    ASSERT_TRUE(world.raw->select_item("WP881", 2));
    // The stacks change while the panel still counts two.
    world.items->begin_batch_update();
    ASSERT_TRUE(world.items->force_remove_item("WP881", 1));
    // Asks for two units while one is left. The removal is all or nothing: neither the last unit
    // is taken nor any value added.
    world.raw->_on_confirm_pressed();
    world.items->end_batch_update();
    world.w.step();
    EXPECT_NE(world.toasts().find(tr("RAW_MATERIAL_STATE_CHANGED")), String::npos);
    EXPECT_DOUBLE_EQ(world.company->get_total_material_value(), 0);
    EXPECT_EQ(world.items->get_item_count("WP881"), 1);

    // Selecting again works from the refreshed entries, where one unit is left at 25.
    ASSERT_TRUE(world.raw->select_item("WP881", 1));
    world.raw->_on_confirm_pressed();
    EXPECT_TRUE(world.raw->get_entries().empty());
    world.w.step();
    EXPECT_NE(world.toasts().find(tr("WP881_NAME") + " x 1"), String::npos) << world.toasts();
    EXPECT_DOUBLE_EQ(world.company->get_total_material_value(), 25);
}

TEST(SettlementList, RecordsAreNormalisedInPlaceAndShownNewestFirst) {
    CompanyWorld world;
    ASSERT_NE(world.list, nullptr);
    // The costs add up to 300 + 200 + 150.7 = 650.7 and are stored as the whole number 650; the
    // net profit comes out as 350. The fields given here include no totals, so both must be
    // derived.
    Dictionary oldest{{"id", "INTERNET1"}, {"title", "INTERNET"}, {"summary", "3"}, {"profit", 1000.9},
                      {"raw_material_cost", 300}, {"salary_cost", 200}, {"mistake_cost", 150.7}, {"is_new", true}};
    Dictionary middle{{"id", "INTERNET2"}, {"summary", "6"}, {"profit", 10}};
    Dictionary newest{{"id", "INTERNET3"}, {"summary", "9"}, {"is_new", true}};
    // Five records go in and three come out: the one without an id is dropped, and so is one of
    // the two that share INTERNET2. The rest is shown in reverse order of this array.
    const Array history{oldest, Dictionary{{"title", "no id"}}, middle, Dictionary{{"id", "INTERNET2"}}, newest};
    world.list->open_panel(Dictionary{{"settlements", history}, {"clear_selection", true}});
    world.w.step();
    // The Dictionary variables above still refer to the records in the history, which is how the
    // checks below can see keys written by the list.
    const Array& shown = world.list->get_settlements();
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_EQ(shown[0].as_dict().get("id"), Variant("INTERNET3"));
    EXPECT_EQ(shown[2].as_dict().get("id"), Variant("INTERNET1"));
    EXPECT_EQ(oldest.get("total_cost"), Variant(650)) << "the caller's record gains the derived keys";
    EXPECT_EQ(oldest.get("net_profit"), Variant(350));
    // A record that lacks the mark gets it as false.
    EXPECT_EQ(middle.get("is_new"), Variant(false));
    EXPECT_EQ(world.list->get_selected_settlement().get("id"), Variant("INTERNET3")) << "the newest is selected";
    EXPECT_EQ(newest.get("is_new"), Variant(true)) << "an automatic selection keeps the mark";
    EXPECT_TRUE(world.list->is_background_close_enabled());

    // Cards are counted from the newest, so index 2 is the oldest record, INTERNET1. Unlike the
    // automatic selection, this press counts as having seen it.
    world.list->_on_card_pressed(2);
    EXPECT_EQ(world.list->get_selected_settlement().get("id"), Variant("INTERNET1"));
    EXPECT_EQ(oldest.get("is_new"), Variant(false)) << "a press clears the mark in the company's record";
    EXPECT_EQ(unique<Label>(world.list, "NetProfit")->get_text(), "350");
    EXPECT_EQ(unique<Label>(world.list, "TotalCost")->get_text(), "650");
    EXPECT_FALSE(world.list->set_selected_settlement("NO_SUCH"));
}

// The day of a card reads in each language's order and words, never "9 day".
TEST(SettlementList, ACardNamesItsDayInTheWordsOfTheLanguage) {
    CompanyWorld world;
    ASSERT_NE(world.list, nullptr);
    // Removes the loaded texts when the test ends, so the tests after it find the translations as
    // empty as before.
    struct Texts {
        ~Texts() { TranslationServer::get()->clear(); }
    } texts;
    TranslationServer::get()->load_dir(Paths::content_path("translations"));
    const std::pair<const char*, const char*> cases[] = {{"zh", "第 9 天"}, {"en", "Day 9"}, {"ja", "9日目"}};
    for (const auto& [locale, text] : cases) {
        SCOPED_TRACE(locale);
        // The locale is switched before the panel opens, as the card takes its words when it is
        // filled.
        TranslationServer::get()->set_locale(locale);
        world.list->open_panel(Dictionary{{"settlements", Array{Dictionary{{"id", "I9"}, {"summary", "9"}}}},
                                          {"clear_selection", true}});
        world.w.step();
        std::vector<String> shown;
        for (Node* n : world.list->find_children_of_class("Label"))
            if (auto* l = object_cast<Label>(n); l && l->get_name() == "IndustryValue") {
                bool card_shown = true;  // the list itself may be closed; hidden cards are spares
                // Walks from the label up to the list and stops before it. A spare card may hold a
                // label that is itself set visible under a hidden parent, so looking at the label
                // alone would count old texts.
                for (Node* up = l; up && up != world.list; up = up->get_parent())
                    if (auto* item = object_cast<CanvasItem>(up)) card_shown = card_shown && item->is_visible();
                if (card_shown) shown.push_back(l->get_text());
            }
        // Comparing the whole vector also demands that exactly one card is shown, not just that
        // one of them has the right text.
        EXPECT_EQ(shown, std::vector<String>{text});
    }
    TranslationServer::get()->set_locale("zh");
}

TEST(MyCompanyPanel, AnOpenCompanysButtonsOpenThePages) {
    CompanyWorld world;
    ASSERT_NE(world.company, nullptr);
    EXPECT_FALSE(unique<Button>(world.company, "material_button")->is_visible()) << "no company yet";
    world.company->register_ui(INTERNET_COMPANY, "HOUSE1");
    // The panel opens with an animation, and the 30 frames after it let that run before the
    // buttons are looked at and pressed.
    MenuManager::get()->toggle_node_with_animation(world.company, true);
    world.w.step(30);
    EXPECT_TRUE(unique<Button>(world.company, "material_button")->is_visible());
    EXPECT_FALSE(unique<Button>(world.company, "material_button")->is_disabled());
    unique<Button>(world.company, "material_button")->press();
    world.w.step();
    EXPECT_TRUE(world.raw->is_visible());
    // The cap of the registered company has reached the material page through the button, without
    // the helper that the other tests use.
    EXPECT_EQ(world.raw->max_invested_total_value, 2000);
    world.raw->close_panel();

    // Put straight into the company's history, without the derived totals. The costs are 120 + 300
    // + 0 = 420, so a profit of 880 leaves 460.
    world.company->history_revenue.push_back(Dictionary{{"id", "INTERNET1"}, {"title", "INTERNET"}, {"summary", "3"},
                                                        {"raw_material_cost", 120.0}, {"salary_cost", 300},
                                                        {"mistake_cost", 0.0}, {"profit", 880}, {"study_people", Array()},
                                                        {"is_new", true}});
    unique<Button>(world.company, "history_revenue_button")->press();
    world.w.step();
    EXPECT_TRUE(world.list->is_visible());
    EXPECT_EQ(world.list->get_settlements().size(), 1u);
    // The net profit is read from the company's own history, not from the list: opening the page
    // fills in the stored record itself.
    EXPECT_EQ(world.company->history_revenue[0].as_dict().get("net_profit"), Variant(460));
}

}  // namespace
