/*
 * Runs crafts through the real crafting manager, inventory and buff handler that the fixture sets
 * up. A craft passes the recipe lookup and the material check, then the success roll, and ends in
 * an output slot or a loss of material. The tests read the result from the inventory, the history,
 * the proficiency records and the payloads collected by the fixture's signal listeners. Recipe
 * rates of 1.0 and 0.0 fix the outcome; where chance remains, the checks accept a range or compare
 * sums. Log lines and history pile up within a test, so loops compare against earlier counts or
 * expect totals.
 */
#include "engine/core/random.h"
#include "game/items/buff_modules/crafting_module.h"

#include "tests/game/items/crafting/crafting_world.h"

namespace {

using CraftingManagerTest = CraftingWorld;

TEST_F(CraftingManagerTest, ASuccessfulFoodCraftTurnsIngredientsIntoADishWithQuality) {
    // The seed makes a run repeatable, but the checks below accept either quality a novice can
    // roll, so they do not depend on the exact draw.
    Random::seed(7);
    // DISH_R needs 2 eggs and 1 tomato. If the ingredients grew with the quantity of 3, this stock
    // would fall short of the 6 eggs and 3 tomatoes.
    items->add_item("EGG", 5);
    items->add_item("TOMATO", 1);
    Ref<ItemSlot> out = crafting->start_crafting("DISH_R", 3);
    ASSERT_TRUE(out.is_valid());
    EXPECT_EQ(out->item_id, "DISH");
    EXPECT_EQ(out->quantity, 3);
    const int64_t quality = out->custom_properties.get("quality", -1).to_int();
    // A novice never cooks a delicious dish by chance.
    EXPECT_TRUE(quality == CraftingEnums::POOR || quality == CraftingEnums::NORMAL) << quality;
    // One set of ingredients, quantity units of output carrying the quality.
    EXPECT_EQ(items->get_item_count("EGG"), 3);
    EXPECT_EQ(items->get_item_count("TOMATO"), 0);
    EXPECT_EQ(items->get_item_count("DISH", Dictionary{{"quality", quality}}), 3);
    // Proficiency counts units made, here 3, while the history below counts the same call as one
    // craft.
    EXPECT_EQ(crafting->get_proficiency("DISH_R")->crafting_count, 3);

    const Dictionary history = crafting->get_crafting_history("DISH_R");
    EXPECT_EQ(history.get("total_count"), Variant(1));
    EXPECT_EQ(history.get("success_count"), Variant(1));
    // The key is absent while the recipe has only succeeded, so readers of the history need a
    // default for it.
    EXPECT_FALSE(history.has("fail_count"));
    // The distribution is keyed by quality name, not by number: quality 0 is found under "poor".
    EXPECT_EQ(history.get("quality_distribution").as_dict().get(quality == 0 ? "poor" : "normal"), Variant(1));
    EXPECT_EQ(history.get("first_craft_time").to_string().size(), 19u);  // YYYY-MM-DDTHH:MM:SS
    ASSERT_EQ(completed.size(), 1u);
    EXPECT_EQ(completed[0].get("output_item_id"), Variant("DISH"));
    EXPECT_EQ(completed[0].get("quality"), Variant(quality));
}

TEST_F(CraftingManagerTest, AnItemCraftHasNoQualityNorProficiencyAndCountsAsNormal) {
    items->add_item("WOOD", 2);
    Ref<ItemSlot> out = crafting->start_crafting("TOOL_R");
    ASSERT_TRUE(out.is_valid());
    EXPECT_TRUE(out->custom_properties.empty());
    EXPECT_EQ(items->get_item_count("TOOL"), 1);
    // An empty export means that no recipe has any stored proficiency, not merely that the count
    // of TOOL_R is zero.
    EXPECT_TRUE(crafting->_proficiency->export_data().empty());
    EXPECT_EQ(crafting->get_crafting_history("TOOL_R").get("quality_distribution").as_dict().get("normal"), Variant(1));
}

// Refusals stop before any roll, without a history entry or a signal.
TEST_F(CraftingManagerTest, UnknownRecipesAndMissingMaterialsAreRefused) {
    items->add_item("EGG", 1);
    struct Case {
        const char* recipe;
        const char* message;
    } cases[] = {
        {"NO_SUCH", "NO_SUCH 制作失败: 配方不存在"},
        {"DISH_R", "DISH_R 制作失败: 材料不足"},
        // One egg cannot pay for two entries of one egg each.
        {"TWICE_R", "TWICE_R 制作失败: 材料不足"},
    };
    // The log is not cleared between cases; a count of 1 still holds because each message starts
    // with its own recipe id.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.recipe);
        EXPECT_TRUE(crafting->start_crafting(c.recipe).is_null());
        EXPECT_EQ(count_lines(c.message), 1);
        // Asking for the history of a recipe that was never crafted, even an unknown one, gives a
        // record with a total of 0.
        EXPECT_EQ(crafting->get_crafting_history(c.recipe).get("total_count"), Variant(0));
    }
    EXPECT_EQ(items->get_item_count("EGG"), 1);
    EXPECT_TRUE(completed.empty() && failed.empty());
    // The second egg brings the stock to 2, which covers both entries of TWICE_R and leaves none.
    items->add_item("EGG", 1);
    EXPECT_TRUE(crafting->start_crafting("TWICE_R").is_valid());
    EXPECT_EQ(items->get_item_count("EGG"), 0);
}

// A failure loses material with the job perk deciding the draw: 0 always loses (one random
// ingredient, 1 to its quantity units), 1 never does; both show the work-effect toast.
TEST_F(CraftingManagerTest, AFailureLosesMaterialAsTheJobPerkDecides) {
    struct Case {
        int64_t perk;
        bool loses;
    } cases[] = {{0, true}, {1, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.perk);
        // Seeding again starts both cases from the same random sequence, so the perk is what makes
        // them differ.
        Random::seed(11);
        // Eggs left from the first case would otherwise add to the 3 given below and spoil the
        // loss computed from 3.
        items->reset_inventory();
        failed.clear();
        items->add_item("EGG", 3);
        give_job_perk(CraftingManager::NO_MATERIAL_LOSS_JOB_CONTEXT_KEY, c.perk);
        const int before = count_lines("工作效果触发-制作失败不消耗材料");
        EXPECT_TRUE(crafting->start_crafting("NEVER_R", 2).is_null());
        EXPECT_EQ(count_lines("工作效果触发-制作失败不消耗材料"), before + 1);
        const int64_t lost = 3 - items->get_item_count("EGG");
        if (c.loses) {
            // NEVER_R has one ingredient of 3 eggs, so the drawn loss lies between 1 and 3. The
            // requested quantity of 2 does not widen it.
            EXPECT_GE(lost, 1);
            EXPECT_LE(lost, 3);
        } else {
            EXPECT_EQ(lost, 0);
        }
        ASSERT_EQ(failed.size(), 1u);
        EXPECT_EQ(failed[0].get("material_consumed"), Variant(c.loses));
        EXPECT_EQ(failed[0].get("quantity"), Variant(2));
        EXPECT_EQ(failed[0].get("recipe_name"), Variant("NAME_NEVER_R"));
    }
    // The history runs on through both cases, so it holds one failure from each.
    const Dictionary history = crafting->get_crafting_history("NEVER_R");
    EXPECT_EQ(history.get("total_count"), Variant(2));
    EXPECT_EQ(history.get("fail_count"), Variant(2));
    // Unlike fail_count after a success, success_count is present with 0 when the recipe has only
    // failed.
    EXPECT_EQ(history.get("success_count"), Variant(0));
    EXPECT_TRUE(crafting->_proficiency->export_data().empty());
}

// An ingredient whose quantity a module set to 0 passes the check and, chosen on a failure,
// loses nothing: the range 1..0 is never drawn from.
TEST_F(CraftingManagerTest, AFailureNeverDrawsFromAnEmptyRange) {
    auto zero = Ref<ContextEditModule>::make();
    zero->edit = [](Dictionary& ctx) {
        // Dictionaries share their contents when copied, so a write through the const Variant
        // reaches the ingredient list the manager goes on to use.
        for (const Variant& e : ctx.get("ingredients").as_array()) e.as_dict()["quantity"] = 0;
    };
    with_module(BuffSlot::on_crafting_validate, zero);
    give_job_perk(CraftingManager::NO_MATERIAL_LOSS_JOB_CONTEXT_KEY, 0);
    items->add_item("EGG", 1);
    // NEVER_R normally needs 3 eggs and only 1 is in stock. That all 20 tries end in a failure
    // signal instead of a refusal shows that the edited quantity reached the material check.
    for (int i = 0; i < 20; ++i) EXPECT_TRUE(crafting->start_crafting("NEVER_R").is_null());
    EXPECT_EQ(items->get_item_count("EGG"), 1);
    ASSERT_EQ(failed.size(), 20u);
    EXPECT_EQ(failed.back().get("material_consumed"), Variant(false));
    EXPECT_EQ(count_lines("(材料未消耗)"), 20);
}

TEST_F(CraftingManagerTest, ModulesSeeEveryStepAndChangeRatesQualityAndBonusItems) {
    // The success check: a modifier lifts a rate of 0 to certain success; a lowered loss chance
    // of 0 spares the material without the work-effect toast.
    auto sure = Ref<ContextEditModule>::make();
    sure->edit = [](Dictionary& ctx) {
        if (ctx.get("crafting_timeline").to_int() != CraftingModule::OnCraftingSuccessCheck) return;
        // The modifier is added to the rate: 0.0 + 1.0 gives certain success, where a factor would
        // have left 0.0 unchanged.
        ctx["success_rate_modifier"] = 1.0;
        ctx["crafting_timeline"] = 99;  // changed for nobody after it
    };
    Ref<BuffInfo> sure_buff = with_module(BuffSlot::before_crafting, sure);
    auto seen_after = Ref<ContextEditModule>::make();
    // This module must run after the one that writes 99; only then does its record show that the
    // timeline is set afresh for each module.
    with_module(BuffSlot::before_crafting, seen_after);
    items->add_item("EGG", 3);
    EXPECT_TRUE(crafting->start_crafting("NEVER_R").is_valid());
    ASSERT_EQ(seen_after->seen.size(), 1u);
    EXPECT_EQ(seen_after->seen[0].get("crafting_timeline"), Variant(int64_t(CraftingModule::OnCraftingSuccessCheck)));
    // The base rate is still 0.0 here although the first module raised the chance, because the
    // modifier travels under its own key.
    EXPECT_EQ(seen_after->seen[0].get("base_success_rate"), Variant(0.0));
    // The fixture's recipes give no such rate, so 0.8 is the default.
    EXPECT_EQ(seen_after->seen[0].get("material_consume_on_fail_rate"), Variant(0.8));
    buffs->remove_buff(sure_buff);

    // Quality: a modifier of 2 always lifts the base by one level; a forced quality wins.
    auto lift = Ref<ContextEditModule>::make();
    lift->edit = [](Dictionary& ctx) { ctx["quality_modifier"] = 2.0; };
    with_module(BuffSlot::on_crafting_quality, lift);
    auto bonus = Ref<ContextEditModule>::make();
    bonus->edit = [](Dictionary& ctx) {
        ctx.get("bonus_items").as_array().push_back(Dictionary{{"item_id", "BONUS"}, {"quantity", 2}});
    };
    with_module(BuffSlot::on_crafting_complete, bonus);
    // Six rounds at 2 bonus units each give the 12 counted at the end. The first three leave the
    // quality to the roll, the last three force it.
    for (int i = 0; i < 6; ++i) {
        items->add_item("EGG", 2);
        items->add_item("TOMATO", 1);
        // A forced quality of -1 means none is forced; 0 cannot serve for that, since it is the
        // value of POOR.
        const int64_t forced = i < 3 ? -1 : CraftingEnums::POOR;
        Ref<ItemSlot> out = crafting->start_crafting("DISH_R", 1, forced);
        ASSERT_TRUE(out.is_valid());
        // The quality event also fires when a quality is forced, so the last context seen belongs
        // to this round in both halves of the loop.
        const int64_t base = lift->seen.back().get("base_quality").to_int();
        EXPECT_EQ(lift->seen.back().get("force_quality"), Variant(forced));
        // Without a forced quality, base 0 becomes 1 and base 1 becomes 2, the highest level. With
        // POOR forced, the result stays 0 in spite of the modifier.
        EXPECT_EQ(out->custom_properties.get("quality").to_int(),
                  forced >= 0 ? forced : std::min<int64_t>(base + 1, 2));
    }
    // Bonus items are added without custom properties.
    EXPECT_EQ(items->get_item_count("BONUS"), 12);
}

TEST_F(CraftingManagerTest, AnInspiredCraftAlwaysSucceeds) {
    items->add_item("EGG", 3);
    // NEVER_R has a base rate of 0.0 and no module is attached, so success can only come from the
    // inspired flag.
    EXPECT_TRUE(crafting->start_crafting("NEVER_R", 1, -1, true).is_valid());
    EXPECT_EQ(count_lines("灵感状态加成：制作成功率提升至100%"), 1);
}

TEST_F(CraftingManagerTest, UnlockingKnownRecipesSignalsEveryTimeAndStoresOnce) {
    // The two starting ids are listed although this content root has no such recipes: the list
    // holds plain ids.
    EXPECT_EQ(crafting->unlocked_recipes, (Array{"SP1", "SP2"}));
    EXPECT_FALSE(crafting->unlock_recipe("NO_SUCH"));
    EXPECT_TRUE(crafting->unlock_recipe("TOOL_R"));
    EXPECT_TRUE(crafting->unlock_recipe("TOOL_R"));
    EXPECT_EQ(crafting->unlocked_recipes, (Array{"SP1", "SP2", "TOOL_R"}));
    EXPECT_EQ(unlocked, (std::vector<String>{"TOOL_R", "TOOL_R"}));
    EXPECT_TRUE(crafting->get_unlocked_recipe_by_id("TOOL_R"));
}

TEST_F(CraftingManagerTest, StatisticsSumTheHistory) {
    // HALF_R takes 1 wood, so 10 cover all 8 crafts. A refusal for lack of material would not
    // enter the history and the total would fall short.
    items->add_item("WOOD", 10);
    Random::seed(3);
    for (int i = 0; i < 8; ++i) crafting->start_crafting("HALF_R");
    const Dictionary stats = crafting->get_crafting_statistics();
    const int64_t crafts = stats.get("total_crafts").to_int();
    EXPECT_EQ(crafts, 8);
    EXPECT_EQ(stats.get("total_success").to_int() + stats.get("total_fails").to_int(), 8);
    EXPECT_DOUBLE_EQ(stats.get("success_rate").to_float(), stats.get("total_success").to_float() / 8.0);
    // An item craft counts as normal and a failure adds no quality, so this number equals the
    // successes whatever the rolls gave.
    EXPECT_EQ(stats.get("quality_distribution").as_dict().get("normal"), stats.get("total_success"));
}

// The save record restores key by key; the main-menu reset gives a new game's state.
TEST_F(CraftingManagerTest, SaveRecordLoadAndReset) {
    items->add_item("WOOD", 2);
    crafting->start_crafting("TOOL_R");
    crafting->unlock_recipe("TOOL_R");
    crafting->start_crafting_task("TOOL_R", 30.0, true);
    crafting->update_remaining_time(12.5);
    // The deep copy shares no nested container with the manager, so the reset below cannot empty
    // the record that is loaded afterwards.
    const Dictionary saved = crafting->get_save_data().duplicate(true);
    EXPECT_EQ(saved.get("self"), Variant("/root/CraftingManager"));

    crafting->reset_crafting_data();
    EXPECT_EQ(crafting->unlocked_recipes, (Array{"SP1", "SP2"}));
    EXPECT_FALSE(crafting->has_active_crafting_task());
    EXPECT_EQ(crafting->get_crafting_history("TOOL_R").get("total_count"), Variant(0));

    crafting->load_save_data(saved);
    EXPECT_EQ(crafting->unlocked_recipes, (Array{"SP1", "SP2", "TOOL_R"}));
    EXPECT_EQ(crafting->get_active_crafting_task().get("remaining_time"), Variant(12.5));
    EXPECT_EQ(crafting->get_active_crafting_task().get("is_inspired"), Variant(true));
    EXPECT_EQ(crafting->get_crafting_history("TOOL_R").get("success_count"), Variant(1));

    // A record without the task keeps the one in memory.
    Dictionary partial = saved.duplicate(true);
    partial.erase("active_crafting_task");
    crafting->complete_crafting_task();
    // The task in memory uses another recipe than the saved TOOL_R task, so the check after
    // loading can tell a kept task from a restored one.
    crafting->start_crafting_task("DISH_R", 5.0);
    crafting->load_save_data(partial);
    EXPECT_EQ(crafting->get_active_crafting_task().get("recipe_id"), Variant("DISH_R"));
    crafting->complete_crafting_task();
    EXPECT_TRUE(crafting->get_active_crafting_task().empty());
}

}  // namespace
