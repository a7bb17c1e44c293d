#include <gtest/gtest.h>

#include "engine/core/clock.h"
#include "game/items/item_manager.h"
#include "game/simulation/simulation_autoloads.h"

#include "buff_test_support.h"
#include "tests/game/simulation/saving/saving_test_world.h"

namespace {

// A buff of the game's content runs, is saved with the slot by the save manager and comes back
// shortened by the real time the game was closed.
TEST(BuffSaving, AnActiveBuffIsSavedWithTheSlotAndComesBackShortened) {
    BuffContentScope content(LIFESIM_CONTENT_DIR);
    Clock::set_override(1000.0);
    SavingWorld w;
    register_simulation_autoloads(w.tree);
    BuffHandler* buffs = BuffHandler::get();
    ASSERT_NE(buffs, nullptr);
    auto* screen = new Node();
    screen->set_name("Screen");
    w.world->add_child(screen);

    Ref<BuffInfo> coffee = buffs->get_buff_db()->get_buff_info("BUFF101");
    ASSERT_TRUE(coffee.is_valid());
    coffee->target = WeakRef<Object>(screen);
    buffs->add_buff(coffee);
    ASSERT_DOUBLE_EQ(buffs->find_buff("BUFF101")->duration_timer, 600.0);
    w.tree->step_frames(60, 1.0 / 6.0);  // ten seconds of frames
    EXPECT_NEAR(buffs->find_buff("BUFF101")->duration_timer, 590.0, 1e-6);

    w.saving->save_game();
    w.step();
    w.saving->flush_pending_writes();
    bool found = false;
    for (const Dictionary& r : w.read_slot())
        if (r.get("self") == Variant("/root/BuffHandler")) {
            found = true;
            EXPECT_EQ(r.get("buff_count"), Variant(1));
        }
    EXPECT_TRUE(found);

    // The game closes for 100 real seconds; the slot is loaded into an emptied handler.
    buffs->clear_all_buffs();
    Clock::set_override(1100.0);
    ASSERT_TRUE(w.load());
    Ref<BuffInfo> back = buffs->find_buff("BUFF101");
    ASSERT_TRUE(back.is_valid());
    EXPECT_NEAR(back->duration_timer, 490.0, 1e-6);
    EXPECT_EQ(back->target.get(), screen);
    EXPECT_NE(back->buff_data, coffee->buff_data);  // a copy of the database's definition

    // Closed for longer than it had left: not restored.
    w.saving->save_game();
    w.step();
    w.saving->flush_pending_writes();
    buffs->clear_all_buffs();
    Clock::set_override(1100.0 + 491.0);
    ASSERT_TRUE(w.load());
    EXPECT_TRUE(buffs->find_buff("BUFF101").is_null());
    Clock::clear_override();
}

// Using an item of the game's content starts the buff it carries; the buff ticks, is saved with
// the slot, and comes back after a reload shortened, with the item as its creator.
TEST(BuffSaving, AnItemUsedStartsItsBuffWhichSurvivesAReload) {
    BuffContentScope content(LIFESIM_CONTENT_DIR);
    Clock::set_override(5000.0);
    SavingWorld w;
    register_simulation_autoloads(w.tree);
    BuffHandler* buffs = BuffHandler::get();
    ItemManager* items = ItemManager::get();
    ASSERT_TRUE(buffs && items);
    ASSERT_TRUE(items->add_item("WP104", 2));
    Ref<ItemSlot> slot = items->get_item_slot("WP104");
    ASSERT_TRUE(slot.is_valid());
    Ref<Item> coffee = items->get_item_ref("WP104");
    EXPECT_EQ(buffs->add_item_buffs(coffee), 2) << "its event buff and its food buff";
    EXPECT_TRUE(items->remove_item_slot(slot));
    EXPECT_EQ(items->get_item_count("WP104"), 1);
    Ref<BuffInfo> active = buffs->find_buff("BUFF101");
    ASSERT_TRUE(active.is_valid());
    EXPECT_EQ(active->creator.as_object(), coffee.ptr());
    w.tree->step_frames(120, 0.5);  // a minute of frames
    EXPECT_NEAR(active->duration_timer, 540.0, 1e-6);

    w.saving->save_game();
    w.step();
    w.saving->flush_pending_writes();
    buffs->clear_all_buffs();
    Clock::set_override(5000.0 + 240.0);
    ASSERT_TRUE(w.load());
    Ref<BuffInfo> back = buffs->find_buff("BUFF101");
    ASSERT_TRUE(back.is_valid());
    EXPECT_NEAR(back->duration_timer, 300.0, 0.1);
    EXPECT_EQ(back->creator.as_object(), coffee.ptr());
    EXPECT_EQ(items->get_item_count("WP104"), 1);
    Clock::clear_override();
}

}  // namespace
