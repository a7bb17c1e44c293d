// The company entrance in the main world with the shipped content: the type and the house key
// pick the record and the price; the button opens, reopens or moves the company; the key slot
// marks its house as in company use; the entrance follows the company panel and its save.
#include <gtest/gtest.h>

#include "engine/ui/base_button.h"
#include "engine/ui/label.h"
#include "engine/ui/option_button.h"
#include "game/careers/company/item_ui_1.h"
#include "game/careers/company/my_company_panel.h"
#include "game/careers/company/select_key_panel.h"
#include "game/careers/company/start_company_entrance.h"
#include "game/characters/player.h"
#include "game/interface/confirm_panel.h"
#include "game/interface/menu_manager.h"
#include "game/interface/widget_layout.h"
#include "game/items/item_manager.h"

#include "tests/game/careers/company/message_boxes.h"
#include "tests/game/simulation/menu/menu_test_world.h"

namespace {

using widget_layout::unique;

// The record that INTERNET yields with the house keys WP359 and WP360, as the panel reports it in
// current_company_path.
const String INTERNET_COMPANY = "resource/start_company/company_data/company1";

// Opens a full world per test. The content is declared before the world, so it is set up first and
// torn down last.
struct EntranceWorld {
    ShippedContent content;
    MenuTestWorld w;
    StartCompanyEntrance* entrance = nullptr;
    MyCompanyPanel* company = nullptr;
    Player* player = nullptr;
    ItemManager* items = nullptr;

    EntranceWorld() {
        w.saving()->set_slot("1");
        w.open_world(12);
        find();
        // A constructor can't use ASSERT, so it leaves early when the world has no item manager;
        // the tests then check the entrance before using it.
        if (!items) return;
        for (const char* key : {"WP359", "WP360", "WP397"}) items->add_item(key, 1);
        // A round sum that makes charges easy to read: opening for 3000 leaves 97000.
        player->set_current_gold(100000);
    }
    // Fetches the nodes of the world now open. It has to run again after each open_world, because
    // the earlier pointers belong to the world before it.
    void find() {
        entrance = object_cast<StartCompanyEntrance>(MenuManager::get()->start_company_entrance.get());
        company = object_cast<MyCompanyPanel>(MenuManager::get()->my_company_panel.get());
        player = Player::current();
        items = ItemManager::get();
    }
    Ref<ItemSlot> key(const String& id) const { return first_slot(id); }
    // Returns the inventory's own slot, not a copy, so marks set on it by the entrance can be read
    // back here. An unknown id gives a null Ref.
    Ref<ItemSlot> first_slot(const String& id) const {
        for (const Ref<ItemSlot>& s : items->get_all_item_slots())
            if (s->item_id == id) return s;
        return Ref<ItemSlot>();
    }
    // A missing slot and a slot without the property both count as not in use.
    bool in_company_use(const String& id) const {
        Ref<ItemSlot> s = first_slot(id);
        return s.is_valid() && s->custom_properties.get("is_ufrc", false).to_bool();
    }
    // Picks the option by its text. The handler is called by hand after select() to stand for the
    // user's choice. A text that matches no option changes nothing, so a mistyped name shows up
    // later as a wrong price.
    void choose(const String& type) {
        auto* options = unique<OptionButton>(entrance, "company_type_option");
        for (int i = 0; i < options->get_item_count(); ++i)
            if (options->get_item_text(i) == type) {
                options->select(i);
                entrance->on_type_selected(i);
            }
    }
    // Drops an inventory key on the slot as a key-list tile would.
    void drop_key(const String& id) {
        const Variant data(static_cast<Object*>(key(id).ptr()));
        // A failed ASSERT in this helper leaves just the helper; the calling test goes on and
        // fails at its next check.
        ASSERT_TRUE(entrance->key_slot_can_drop({}, data));
        entrance->key_slot_drop({}, data);
    }
    size_t box_count(const String& text) { return message_box_count(w.tree, text); }
};

TEST(StartCompanyEntrance, TheTypeAndTheKeysSizePickTheRecordAndItsPrice) {
    EntranceWorld e;
    ASSERT_NE(e.entrance, nullptr);
    auto* options = unique<OptionButton>(e.entrance, "company_type_option");
    ASSERT_EQ(options->get_item_count(), 8);
    EXPECT_EQ(e.entrance->get_selected_type(), options->get_item_text(0)) << "the first type is chosen at the start";

    e.drop_key("WP397");  // a warehouse
    EXPECT_EQ(e.entrance->get_selected_key_type(), "LARGE_KEY");
    EXPECT_TRUE(e.in_company_use("WP397"));
    e.choose("HOSPITAL");
    // Type and key size together select the record: HOSPITAL with the large key leaves one record,
    // and its price reaches both the getter and the label.
    ASSERT_EQ(e.entrance->filtered_company.size(), 1u);
    EXPECT_EQ(e.entrance->filtered_company[0], Variant("resource/start_company/company_data/company7"));
    EXPECT_EQ(e.entrance->get_price(), 20000);
    EXPECT_EQ(unique<Label>(e.entrance, "price_label")->get_text(), "20000");
    EXPECT_NE(e.entrance->get_node("%select_key_button")->find_children_of_class("ItemUI1").size(), 0u);

    // A filled slot swallows a further key and keeps its own.
    const Variant other(static_cast<Object*>(e.key("WP359").ptr()));
    // Accepting the drop and taking the key are separate: the slot says yes here, yet WP397 stays
    // and WP359 is not marked.
    EXPECT_TRUE(e.entrance->key_slot_can_drop({}, other));
    e.entrance->key_slot_drop({}, other);
    EXPECT_EQ(e.entrance->get_selected_key()->item_id, "WP397");
    EXPECT_FALSE(e.in_company_use("WP359"));

    e.choose("INTERNET");
    // No INTERNET record fits the large key, so the list is empty and the price 0. The press must
    // then be stopped by the missing record and not go through as a free opening.
    EXPECT_TRUE(e.entrance->filtered_company.empty());
    EXPECT_EQ(e.entrance->get_price(), 0);
    const int64_t gold = e.player->current_gold();
    e.entrance->on_my_business_pressed();
    EXPECT_EQ(e.box_count("TYPE_OR_KEY_NOT_FILLED_MESSAGE"), 1u);
    EXPECT_EQ(e.player->current_gold(), gold);
    // Still changeable means that no company was opened by the refused press.
    EXPECT_TRUE(e.company->get_is_current_company_changeable());

    // Dragging the key back onto the key list empties the slot.
    const Variant drag = e.entrance->key_slot_get_drag({});
    // The payload comes from the slot's own drag method, so this covers both ends of the way back
    // to the list.
    auto* list = unique<SelectKeyPanel>(e.entrance, "select_key_panel");
    ASSERT_TRUE(list->_can_drop_data({}, drag));
    list->_drop_data({}, drag);
    EXPECT_TRUE(e.entrance->get_selected_key().is_null());
    EXPECT_FALSE(e.in_company_use("WP397"));
    EXPECT_EQ(e.entrance->get_selected_key_type(), "");
    e.choose("HOSPITAL");
    // The type alone is not enough for a price: HOSPITAL cost 20000 above and costs 0 without a
    // key.
    EXPECT_EQ(e.entrance->get_price(), 0);
    EXPECT_EQ(e.entrance->key_slot_get_drag({}), Variant()) << "an empty slot drags nothing";
}

TEST(StartCompanyEntrance, OpensReopensFreeAndMovesForTheNewPrice) {
    EntranceWorld e;
    ASSERT_NE(e.entrance, nullptr);
    // Stays false when the search finds no button at all, so a missing button fails the test
    // instead of skipping it.
    bool hud_opened_entrance = false;
    for (Node* n : e.w.tree.get_root()->find_children_of_class("StartCompanyButton")) {
        object_cast<BaseButton>(n)->press();
        // Thirty frames leave room for the opening animation before visibility is read.
        e.w.step(30);
        hud_opened_entrance = e.entrance->is_visible();
    }
    EXPECT_TRUE(hud_opened_entrance) << "no company yet: the HUD's button opens the entrance";

    e.choose("INTERNET");
    e.drop_key("WP359");
    EXPECT_EQ(e.entrance->get_price(), 3000);
    e.entrance->on_my_business_pressed();
    e.w.step(30);
    EXPECT_EQ(e.player->current_gold(), 97000);
    EXPECT_EQ(e.company->current_company_path, INTERNET_COMPANY);
    EXPECT_EQ(e.company->start_company_key, "WP359");
    EXPECT_TRUE(e.company->is_visible());
    EXPECT_FALSE(e.entrance->is_visible());
    EXPECT_TRUE(unique<BaseButton>(e.entrance, "company_type_option")->is_disabled()) << "a company is open";

    // The own key reopens the panel without charge.
    e.company->set_total_material_value(700);
    e.entrance->on_my_business_pressed();
    EXPECT_EQ(e.player->current_gold(), 97000);
    EXPECT_DOUBLE_EQ(e.company->get_total_material_value(), 700);

    // A different type while open is refused.
    e.entrance->set_selected_type("MEDIA_COMPANY");
    e.entrance->on_my_business_pressed();
    EXPECT_EQ(e.box_count("CANNOT_CHANGE_COMPANY_ATM_MESSAGE"), 1u);
    // Back to the open company's type, or the steps below would stop at the same refusal.
    e.choose("INTERNET");

    // Another key of the same type moves the company; not while a cycle runs.
    const Variant drag = e.entrance->key_slot_get_drag({});
    // The slot has to be emptied first, because a filled one ignores a further key.
    unique<SelectKeyPanel>(e.entrance, "select_key_panel")->_drop_data({}, drag);
    e.drop_key("WP360");
    // The mark follows the key in the slot at once, while the company itself stays at WP359 until
    // the move is paid.
    EXPECT_FALSE(e.in_company_use("WP359"));
    EXPECT_TRUE(e.in_company_use("WP360"));
    e.company->set_is_running(true);
    EXPECT_TRUE(unique<BaseButton>(e.entrance, "select_key_button")->is_disabled());
    EXPECT_EQ(e.entrance->key_slot_get_drag({}), Variant()) << "no drag while running";
    e.entrance->on_my_business_pressed();
    EXPECT_EQ(e.box_count("CANNOT_CHANGE_COMPANY_DURING_RUNNING_MESSAGE"), 1u);
    e.company->set_is_running(false);
    EXPECT_FALSE(unique<BaseButton>(e.entrance, "select_key_button")->is_disabled());
    // One short of the price of 3000: the press is refused and the company keeps its old key. With
    // exactly 3000 the move goes through and leaves 0.
    e.player->set_current_gold(2999);
    e.entrance->on_my_business_pressed();
    EXPECT_EQ(e.box_count("INFO_NOT_ENOUGH_MONEY_TEXT"), 1u);
    EXPECT_EQ(e.company->start_company_key, "WP359");
    e.player->set_current_gold(3000);
    e.entrance->on_my_business_pressed();
    EXPECT_EQ(e.player->current_gold(), 0) << "gold equal to the price is enough";
    EXPECT_EQ(e.company->start_company_key, "WP360");
    EXPECT_DOUBLE_EQ(e.company->get_total_material_value(), 700) << "a move keeps the invested value";

    // Closing keeps the key in use; the same type then goes through the moving rules.
    e.company->unregister_company();
    EXPECT_FALSE(unique<BaseButton>(e.entrance, "company_type_option")->is_disabled());
    EXPECT_TRUE(e.in_company_use("WP360")) << "closing leaves the key slot as it is";
    e.player->set_current_gold(5000);
    e.entrance->on_my_business_pressed();
    EXPECT_EQ(e.player->current_gold(), 2000);
    EXPECT_FALSE(e.company->get_is_current_company_changeable());
    EXPECT_EQ(e.company->current_company_path, INTERNET_COMPANY);
}

TEST(StartCompanyEntrance, TheSaveKeepsTheTypeAndTheKeyAndTheOwnKeyStillReopens) {
    EntranceWorld e;
    ASSERT_NE(e.entrance, nullptr);
    const Dictionary empty = e.entrance->get_save_data();
    // An empty slot is saved as an empty Dictionary, not as nil, and the load at the end of this
    // test reads that same form.
    EXPECT_EQ(empty.get("selected_key"), Variant(Dictionary()));
    EXPECT_EQ(empty.get("company_type_option"), Variant(0));

    e.choose("INTERNET");
    e.drop_key("WP359");
    e.entrance->on_my_business_pressed();
    // Taken after the opening was paid, so any second charge after the load shows as a difference.
    const int64_t gold = e.player->current_gold();
    const Dictionary saved = e.entrance->get_save_data();
    EXPECT_EQ(saved.get("selected_key").as_dict().get("item_id"), Variant("WP359"));
    e.w.save_and_wait();

    e.w.open_world(12);
    // The reopened world has new nodes; entrance and company still point into the old one until
    // this call.
    e.find();
    ASSERT_NE(e.entrance, nullptr);
    EXPECT_EQ(e.entrance->get_selected_type(), "INTERNET");
    ASSERT_TRUE(e.entrance->get_selected_key().is_valid());
    EXPECT_EQ(e.entrance->get_selected_key()->item_id, "WP359");
    // Checks the mark on the slot of the loaded inventory, which has to match the key restored in
    // the entrance.
    EXPECT_TRUE(e.in_company_use("WP359"));
    EXPECT_EQ(e.entrance->get_price(), 3000);
    EXPECT_TRUE(unique<BaseButton>(e.entrance, "company_type_option")->is_disabled());
    e.entrance->on_my_business_pressed();
    e.w.step(30);
    EXPECT_EQ(e.player->current_gold(), gold) << "the own key reopens without charge after a load";
    EXPECT_TRUE(e.company->is_visible());

    // An empty slot loads empty.
    Dictionary cleared = saved;
    cleared["selected_key"] = Dictionary();
    // Loads into an entrance that still holds WP359, so the load must release the old key and its
    // mark, not just leave the slot alone.
    e.entrance->load_save_data(cleared);
    EXPECT_TRUE(e.entrance->get_selected_key().is_null());
    EXPECT_FALSE(e.in_company_use("WP359"));
}

}  // namespace
