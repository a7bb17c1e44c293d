// The inventory: stacking, use and force removal, look-ups, batching, purchases, premises keys
// and its save record.
#include "engine/core/translation.h"
#include "game/simulation/services/signal_manager.h"
#include "game/simulation/services/toast_manager.h"

#include "tests/game/items/inventory_world.h"

using Layout = std::vector<std::pair<String, int64_t>>;

// The steps share one inventory and each starts from the layout the previous one left, so
// inserting or reordering a step changes every expectation after it.
TEST_F(InventoryWorld, StacksAndRemovesAsTheRulesSay) {
    struct Step {
        const char* what;
        std::function<bool(ItemManager&)> op;
        bool ok;
        Layout after;
    };
    // Some of the step functions capture this by reference, so it has to outlive the list.
    const Dictionary q2{{"quality", 2}};
    // Adding 60 to 99 and 51 puts 48 into the second stack and 12 into a new one. Removing 20
    // empties that stack of 12 and takes 8 from the one before it, leaving 91, and skips the stack
    // with a quality. The plain units are then 99 + 91 = 190, so a request for 191 is refused
    // without taking any.
    const std::vector<Step> steps = {
        {"150 with capacity 99", [](ItemManager& m) { return m.add_item("G1", 150); }, true, {{"G1", 99}, {"G1", 51}}},
        {"60 more fills, then a new stack",
         [](ItemManager& m) { return m.add_item("G1", 60); },
         true,
         {{"G1", 99}, {"G1", 99}, {"G1", 12}}},
        {"quality never joins a plain stack",
         [&](ItemManager& m) { return m.add_item("G1", 5, q2); },
         true,
         {{"G1", 99}, {"G1", 99}, {"G1", 12}, {"G1", 5}}},
        {"remove 20 takes from the newest matching stacks",
         [](ItemManager& m) { return m.remove_item("G1", 20); },
         true,
         {{"G1", 99}, {"G1", 91}, {"G1", 5}}},
        {"too few units: refused whole",
         [](ItemManager& m) { return m.remove_item("G1", 191); },
         false,
         {{"G1", 99}, {"G1", 91}, {"G1", 5}}},
        {"a removal with properties takes only those",
         [&](ItemManager& m) { return m.force_remove_item("G1", 5, q2); },
         true,
         {{"G1", 99}, {"G1", 91}}},
        {"not stackable: a slot per unit, also beside an existing one",
         [](ItemManager& m) { return m.add_item("N1", 1) && m.add_item("N1", 2); },
         true,
         {{"G1", 99}, {"G1", 91}, {"N1", 1}, {"N1", 1}, {"N1", 1}}},
        {"use of a non-consumable changes nothing",
         [](ItemManager& m) { return m.remove_item("N1", 2); },
         true,
         {{"G1", 99}, {"G1", 91}, {"N1", 1}, {"N1", 1}, {"N1", 1}}},
        {"force removes it, renumbering",
         [](ItemManager& m) { return m.force_remove_item("N1", 2); },
         true,
         {{"G1", 99}, {"G1", 91}, {"N1", 1}}},
        {"capacity 0 counts as 1",
         [](ItemManager& m) { return m.add_item("S0", 2); },
         true,
         {{"G1", 99}, {"G1", 91}, {"N1", 1}, {"S0", 1}, {"S0", 1}}},
        {"unknown ids fail",
         [](ItemManager& m) { return m.add_item("NOPE", 1) || m.force_remove_item("NOPE", 1); },
         false,
         {{"G1", 99}, {"G1", 91}, {"N1", 1}, {"S0", 1}, {"S0", 1}}},
        {"zero units: side effects only",
         [](ItemManager& m) { return m.add_item("G2", 0); },
         true,
         {{"G1", 99}, {"G1", 91}, {"N1", 1}, {"S0", 1}, {"S0", 1}}},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        // Both the result and the layout are checked, since an operation can succeed and change
        // nothing, as with using N1 or adding zero units.
        EXPECT_EQ(s.op(*items), s.ok);
        EXPECT_EQ(layout(), s.after);
    }
    EXPECT_EQ(items->get_item_count("G1"), 190);
    // A capacity of 0 still lets both S0 units be held, one in each slot.
    EXPECT_EQ(items->get_house_item_count("S0"), 2);
    EXPECT_EQ(items->get_item_slots_by_tag("WorkBag").size(), 2u);
    EXPECT_EQ(items->get_item_slots_by_property("placeable", true).size(), 1u);
    // Counts slots, not units: one N1 and two S0 remain once the G1 stacks are left out.
    EXPECT_EQ(items->get_item_slots_without_special(Array{"G1"}).size(), 3u);
}

TEST_F(InventoryWorld, SlotRemovalChecksIdentityAndRotAndTellsTheWardrobe) {
    ASSERT_TRUE(items->add_item("C1", 2));
    ASSERT_TRUE(items->add_item("G1", 5));
    Ref<ItemSlot> cloth = items->get_item_slot("C1");
    // Same id, quantity and index as the live G1 slot, but a different object.
    Ref<ItemSlot> stale = Ref<ItemSlot>::make("G1", 5, 1);

    EXPECT_FALSE(items->force_remove_item_slot(stale, 1));  // equal, but not the live slot
    EXPECT_TRUE(root.logged("未找到目标槽位: G1"));
    // A null slot, a count of zero and a count above the 2 units held are each refused, so C1
    // still has both units for the removal below.
    EXPECT_FALSE(items->force_remove_item_slot(nullptr));
    EXPECT_FALSE(items->force_remove_item_slot(cloth, 0));
    EXPECT_FALSE(items->force_remove_item_slot(cloth, 3));
    EXPECT_TRUE(items->remove_item_slot(cloth, 1));
    // The slot held here is the live one, and its quantity is reduced in place.
    EXPECT_EQ(cloth->quantity, 1);
    // Guards the front() and back() reads below: one call from gaining the item and one from
    // losing a unit.
    ASSERT_GE(wardrobe->calls.size(), 2u);
    EXPECT_EQ(wardrobe->calls.front().first, "add_skin_to_lib");
    EXPECT_EQ(wardrobe->calls.front().second, (Array{"part4", "Cloth/a"}));
    EXPECT_EQ(wardrobe->calls.back().first, "remove_skin_from_lib");  // also while units remain

    // A rotten stack is dropped whole.
    ASSERT_TRUE(items->add_item("F1", 5, Dictionary{{"is_rotten", true}}));
    // The look-up names no properties and still finds the stack, because the spoilage keys aren't
    // compared.
    Ref<ItemSlot> rotten = items->get_item_slot("F1");
    ASSERT_TRUE(rotten);
    EXPECT_TRUE(items->is_slot_rotten(rotten));
    // One unit is asked for, but all five go, which the count of 0 confirms.
    EXPECT_TRUE(items->force_remove_item_slot(rotten, 1));
    EXPECT_EQ(items->get_item_count("F1"), 0);
    EXPECT_EQ(layout(), (Layout{{"C1", 1}, {"G1", 5}}));
}

TEST_F(InventoryWorld, LookUpsIgnoreSpoilageButNotOtherFlags) {
    logic->set_last_update_time(10);
    ASSERT_TRUE(items->add_item("F1", 1));
    logic->set_last_update_time(20);
    ASSERT_TRUE(items->add_item("F1", 1));
    EXPECT_EQ(items->item_slots.size(), 2u);  // stamped at different times: two stacks
    EXPECT_EQ(items->get_item_count("F1"), 2);
    EXPECT_DOUBLE_EQ(items->item_slots[1]->custom_properties.get("spoilage_created_at").to_float(), 20.0);
    // Asked without properties, the removal takes one unit from each of the two stacks, although
    // their stamps differ.
    EXPECT_TRUE(items->force_remove_item("F1", 2));

    ASSERT_TRUE(items->add_item("WP359", 1, Dictionary{{"is_rental", true}}));
    // is_rental isn't a spoilage key, so a plain look-up doesn't match the slot. It is found by
    // naming the flag or by ignoring properties.
    EXPECT_FALSE(items->get_item_slot("WP359"));
    EXPECT_TRUE(items->get_item_slot("WP359", Dictionary{{"is_rental", true}}));
    EXPECT_TRUE(items->get_item_slot_without_properties("WP359"));
    // get_item_count leaves out the rented house, while get_house_item_count includes it.
    EXPECT_EQ(items->get_item_count("WP359"), 0);
    EXPECT_EQ(items->get_house_item_count("WP359"), 1);
}

TEST_F(InventoryWorld, AnnouncesEveryChangeOnceOrOncePerBatch) {
    // Counts the global signal, while updates() counts the inventory's own; the two have to stay
    // in step.
    int bus = 0;
    SignalManager::get()->connect(SignalManager::CHANGED_INVENTORY, Callable([&](const Array&) { ++bus; }));
    items->add_item("G1", 1);
    EXPECT_EQ(updates(), 1);
    EXPECT_EQ(bus, 1);
    items->begin_batch_update();
    // Batches nest: the first end below closes the inner one and stays silent, and the second
    // announces once for the whole batch.
    items->begin_batch_update();
    items->add_item("G1", 1);
    // This cancels the add above, yet the batch still announces, because a change is remembered
    // and not compared with the starting state.
    items->force_remove_item("G1", 1);
    items->end_batch_update();
    EXPECT_EQ(updates(), 1);
    items->end_batch_update();
    EXPECT_EQ(updates(), 2);
    items->begin_batch_update();
    items->end_batch_update();  // nothing changed
    items->end_batch_update();  // unmatched
    EXPECT_EQ(updates(), 2);
    // The unmatched end above must not upset the batch depth, so a single add is still announced
    // at once.
    items->add_item("G1", 1);
    EXPECT_EQ(updates(), 3);
    EXPECT_EQ(bus, 3);
}

TEST_F(InventoryWorld, PurchasesPayAddAndAnnounce) {
    String task;
    SignalManager::get()->connect(SignalManager::TASK_TEXT_UPDATED,
                                  Callable([&](const Array& a) { task = a.get(0).to_string(); }));
    // The message has a number placeholder in both languages, so the check for "20" holds
    // whichever one is active.
    ASSERT_TRUE(TranslationServer::get()->load_csv_text(
        "key,zh,en\nITEM_BUY_NOT_ENOUGH_GOLD,金币不足，需要 %d 金币,Not enough gold: %d needed\n"));
    player->set_current_gold(15);
    // Two units at 10 cost 20 against 15 gold, so the purchase is refused and the gold stays
    // untouched.
    Ref<PurchaseResult> poor = items->purchase_item("G1", 2);
    EXPECT_FALSE(poor->success);
    EXPECT_NE(poor->message.find("20"), String::npos) << poor->message;
    EXPECT_DOUBLE_EQ(poor->show_duration, 2.0);
    EXPECT_EQ(player->current_gold(), 15);
    // These message keys aren't in the table loaded above, so they come back untranslated.
    EXPECT_EQ(items->purchase_item("NOPE")->message, "ITEM_BUY_FAIL");
    EXPECT_EQ(items->purchase_item("G1", 0)->message, "ITEM_BUY_COUNT_MUST_HAVE");
    EXPECT_TRUE(items->item_slots.empty());

    // Full stacks take a new one; a given unit price wins over the list price.
    player->set_current_gold(100000);
    ASSERT_TRUE(items->add_item("G1", 99));
    // A unit price of 0 is a real price and doesn't fall back to the list price of 10, so the
    // purchase is free.
    Ref<PurchaseResult> ok = items->purchase_item("G1", 3, 0);
    EXPECT_TRUE(ok->success);
    EXPECT_EQ(ok->total_cost, 0);
    EXPECT_DOUBLE_EQ(ok->show_duration, 0.5);
    EXPECT_EQ(layout(), (Layout{{"G1", 99}, {"G1", 3}}));

    // Gold drops from 100000 to 99000, which also shows that the free purchase before it took
    // nothing.
    Ref<PurchaseResult> manor = items->purchase_item("WP395");
    EXPECT_TRUE(manor->success);
    EXPECT_EQ(manor->total_cost, 1000);
    // The manor's message stays for 3 seconds, against half a second for the ordinary purchase
    // above.
    EXPECT_DOUBLE_EQ(manor->show_duration, 3.0);
    EXPECT_EQ(player->current_gold(), 99000);
    ASSERT_FALSE(achievements->calls.empty());
    EXPECT_EQ(achievements->calls.back().second, Array{"BUY_THE_MANOR"});

    // Buying this house also sends a task text, which the callback at the top stored.
    EXPECT_TRUE(items->purchase_item("WP364")->success);
    EXPECT_EQ(task, "TASK_TEXT_DESC_6");
    // Gaining the manor otherwise earns nothing.
    const size_t calls = achievements->calls.size();
    items->add_item("WP395", 1);
    EXPECT_EQ(achievements->calls.size(), calls);
}

TEST_F(InventoryWorld, ASpecialHouseComesWithItsWallpaper) {
    player->set_current_gold(1000);
    ASSERT_TRUE(items->purchase_item("WP398")->success);
    EXPECT_EQ(achievements->calls.back().second, Array{"WATCHMAN"});
    // The house gained a wallpaper_id, so a plain look-up by id would miss it.
    Ref<ItemSlot> house = items->get_item_slot_without_properties("WP398");
    ASSERT_TRUE(house);
    EXPECT_EQ(house->custom_properties.get("wallpaper_id").to_string(), "JJ1147");
    EXPECT_EQ(items->get_item_count("JJ1147"), 1);
    // A house that already names its wallpaper, or whose room has none, gets nothing.
    items->add_item("WP398", 1, Dictionary{{"wallpaper_id", "JJ9"}});
    // The room of WP397 has an empty background list, so there is no wallpaper to give.
    items->add_item("WP397", 1);
    EXPECT_EQ(items->get_item_count("JJ1147"), 1);
    EXPECT_EQ(items->get_house_item_count("WP397"), 1);
    // No item is filed under this sub-category; it stands for the special houses as a group, here
    // two WP398 and one WP397.
    EXPECT_EQ(items->get_item_slot_with_condition("房型", "特殊").size(), 3u);
    EXPECT_EQ(items->get_item_slot_with_condition("房型", "灯塔").size(), 2u);
    // With the category alone all houses match. The wallpaper item is filed under furniture and
    // isn't counted.
    EXPECT_EQ(items->get_item_slot_with_condition("房型").size(), 3u);
}

TEST_F(InventoryWorld, CompanyPremisesKeys) {
    // G1 isn't a house and WP364 is commercial housing, so neither is offered as a company key.
    // The others come back in inventory order.
    for (const char* id : {"WP359", "WP364", "WP374", "WP397", "G1"}) items->add_item(id, 1);
    std::vector<String> keys;
    for (const Ref<ItemSlot>& s : items->get_house_key_for_company()) keys.push_back(s->item_id);
    EXPECT_EQ(keys, (std::vector<String>{"WP359", "WP374", "WP397"}));
    const struct {
        const char* id;
        const char* size;
    } cases[] = {{"WP359", "SMALL_KEY"},
                 {"WP374", "MEDIUM_KEY"},
                 {"WP397", "LARGE_KEY"},
                 {"WP364", ""},
                 {"G1", ""},
                 {"NOPE", ""}};
    for (const auto& c : cases) EXPECT_EQ(items->get_house_key_size_for_company(c.id), c.size) << c.id;
    // An id that isn't a house gives an empty size and also logs an error.
    EXPECT_TRUE(root.logged("item_id G1 不是有效的房型物品"));
    // With an empty id, the size is taken from the slot passed in.
    EXPECT_EQ(items->get_house_key_size_for_company("", items->get_item_slot("WP374")), "MEDIUM_KEY");
}

TEST_F(InventoryWorld, TheSaveRecordRoundTripsAndLoadsOnlyTypedSlotFields) {
    items->add_item("G1", 3, Dictionary{{"quality", 1}});
    items->add_item("N1", 1);
    const Dictionary saved = items->get_save_data();
    EXPECT_EQ(saved.get("self").to_string(), items->get_path().str());
    EXPECT_EQ(saved.get("items_data").as_array().size(), 2u);

    items->reset_inventory();
    // Resetting may announce a change, so the count is taken after it and just before the load.
    const int before = updates();
    items->load_save_data(saved);
    EXPECT_EQ(updates(), before);  // loading announces nothing
    EXPECT_EQ(layout(), (Layout{{"G1", 3}, {"N1", 1}}));
    EXPECT_EQ(items->item_slots[0]->custom_properties, (Dictionary{{"quality", 1}}));

    // A deep copy, so the nested slot list can be changed without touching the saved record.
    Dictionary hostile = saved.duplicate(true);
    Array data = hostile.get("items_data").as_array();
    // An id that is a number, a quantity that is text and an entry that isn't a dictionary are
    // each skipped on load without stopping it.
    data.push_back(Dictionary{{"item_id", 5}, {"quantity", 1}});
    data.push_back(Dictionary{{"item_id", "G2"}, {"quantity", "lots"}});
    data.push_back("not a slot");
    data.push_back(Dictionary{{"item_id", "G2"}});
    hostile["items_data"] = data;
    // These keys name state of the manager itself. Loading must not take them over, or the item
    // database would be lost.
    hostile["item_db"] = Variant();
    hostile["_batch_update_depth"] = 5;
    items->load_save_data(hostile);
    // The two typed slots; the one that lacks its quantity would hold none and is dropped too.
    ASSERT_EQ(items->item_slots.size(), 2u);
    EXPECT_EQ(layout(), (Layout{{"G1", 3}, {"N1", 1}}));
    EXPECT_TRUE(items->item_db);
    items->add_item("G1", 1, Dictionary{{"quality", 1}});
    // With a batch depth of 5 taken from the record, this add would have stayed silent.
    EXPECT_EQ(updates(), before + 1);  // no batch was opened by the save
}

TEST_F(InventoryWorld, PurchaseWithToastShowsTheOutcomeEitherWay) {
    ToastManager* toasts = ToastManager::get();
    ASSERT_TRUE(toasts);
    player->set_current_gold(0);
    // The refused purchase still shows a toast and returns false.
    EXPECT_FALSE(items->purchase_item_with_toast("G1"));
    EXPECT_EQ(toasts->get_active_count(), 1);
    player->set_current_gold(100);
    EXPECT_TRUE(items->purchase_item_with_toast("G1", 1, 7));
    // The first toast is still active, as no frame has run since, so the second makes two.
    EXPECT_EQ(toasts->get_active_count(), 2);
    // The given unit price of 7 is charged instead of the list price of 10: 100 - 7 = 93.
    EXPECT_EQ(player->current_gold(), 93);
}
