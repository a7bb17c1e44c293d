#include <gtest/gtest.h>

#include "engine/core/random.h"
#include "game/items/crafting/crafting_manager.h"
#include "game/items/item_manager.h"
#include "game/simulation/simulation_autoloads.h"

#include "tests/game/items/buff_test_support.h"
#include "tests/game/simulation/saving/saving_test_world.h"

namespace {

// A dish cooked from the game's own recipe and items changes the inventory, the proficiency and
// the history; a timed craft is under way. All of it is saved with the slot by the save manager
// and comes back after a reset, as when the player returns from the main menu.
TEST(CraftingSaving, ACraftAndATimedTaskSurviveASaveAndALoad) {
    BuffContentScope content(LIFESIM_CONTENT_DIR);
    SavingWorld w;
    register_simulation_autoloads(w.tree);
    CraftingManager* crafting = CraftingManager::get();
    ItemManager* items = ItemManager::get();
    ASSERT_TRUE(crafting && items);
    Ref<CraftingRecipe> sp1 = crafting->get_recipe("SP1");
    ASSERT_TRUE(sp1.is_valid());
    ASSERT_EQ(sp1->craft_type, CraftingEnums::FOOD);
    ASSERT_TRUE(crafting->get_unlocked_recipe_by_id("SP1"));

    Random::seed(1);
    for (const Variant& e : sp1->get_ingredients())
        items->add_item(e.as_dict().get("item_id").to_string(), e.as_dict().get("quantity").to_int());
    Ref<ItemSlot> dish = crafting->start_crafting("SP1", sp1->output_amount, -1, true);
    ASSERT_TRUE(dish.is_valid());
    const Dictionary quality = dish->custom_properties.duplicate();
    crafting->start_crafting_task("SP11", 10.0);
    crafting->update_remaining_time(4.0);
    w.step();
    w.saving->save_game();
    w.step();
    w.saving->flush_pending_writes();

    // Back at the main menu: everything is reset.
    items->reset_inventory();
    crafting->reset_crafting_data();
    ASSERT_EQ(items->get_item_count(sp1->crafting_output, quality), 0);
    ASSERT_EQ(crafting->get_proficiency("SP1")->crafting_count, 0);

    ASSERT_TRUE(w.load());
    EXPECT_EQ(items->get_item_count(sp1->crafting_output, quality), sp1->output_amount);
    EXPECT_EQ(crafting->get_proficiency("SP1")->crafting_count, sp1->output_amount);
    EXPECT_EQ(crafting->get_crafting_history("SP1").get("success_count"), Variant(1));
    EXPECT_EQ(crafting->get_active_crafting_task().get("recipe_id"), Variant("SP11"));
    EXPECT_EQ(crafting->get_active_crafting_task().get("remaining_time"), Variant(4.0));
    EXPECT_EQ(crafting->get_active_crafting_task().get("total_duration"), Variant(10.0));
}

}  // namespace
