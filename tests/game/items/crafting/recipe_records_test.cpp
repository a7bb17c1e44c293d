/*
 * Checks the records behind crafting without a running game: proficiency levels and quality odds,
 * the map form and validation of recipes, the recipe database and the food texts. Most tests build
 * their objects in memory; the database test writes files into a temporary content root and reads
 * them back through the loader. Tables of cases pin the values at the thresholds. Lists of
 * messages and recipes are compared whole, so their order counts as part of the behaviour.
 */
#include <gtest/gtest.h>
#include <map>

#include "engine/core/random.h"
#include "game/items/buff_data.h"
#include "game/items/buff_modules/food_use_module.h"
#include "game/items/crafting/crafting_recipe_db.h"
#include "game/items/crafting/food_quality_display_helper.h"
#include "game/items/crafting/proficiency_system.h"

#include "tests/game/items/item_fixture.h"

namespace {

using E = CraftingEnums;

TEST(ProficiencySystem, LevelsRiseAtEightAndEighteenUnits) {
    // Progress counts within the level: 17 units are 8 for the first level plus 9 of the 10 for
    // the next, hence 0.9. At the top level, current shows the whole total of 18, required is 0
    // and progress stays at 1.0.
    struct Case {
        int crafts;
        int64_t level, current, required;
        double progress;
        bool max;
    } cases[] = {
        {0, E::NOVICE, 0, 8, 0.0, false},    {7, E::NOVICE, 7, 8, 7.0 / 8.0, false}, {8, E::SKILLED, 0, 10, 0.0, false},
        {17, E::SKILLED, 9, 10, 0.9, false}, {18, E::EXPERT, 18, 0, 1.0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.crafts);
        ProficiencySystem p;
        Dictionary last;
        for (int i = 0; i < c.crafts; ++i) last = p.add_proficiency("R");
        // The last call is the one that crosses the threshold, so its result must report the
        // level-up.
        if (c.crafts == 8 || c.crafts == 18) {
            EXPECT_EQ(last.get("level_up"), Variant(true));
        }
        EXPECT_EQ(p.get_proficiency("R")->proficiency_level, c.level);
        const Dictionary progress = p.get_upgrade_progress("R");
        EXPECT_EQ(progress.get("is_max_level"), Variant(c.max));
        EXPECT_EQ(progress.get("current"), Variant(c.current));
        EXPECT_EQ(progress.get("required"), Variant(c.required));
        EXPECT_DOUBLE_EQ(progress.get("progress").to_float(), c.progress);
        // With 0 crafts, the two reads above must not leave a record behind; only adding
        // proficiency stores one.
        EXPECT_EQ(p.export_data().has("R"), c.crafts > 0);
    }
    // A big count gains one level per call.
    ProficiencySystem p;
    // 20 units exceed both thresholds, 8 and 18, yet the level rises only to SKILLED.
    EXPECT_EQ(p.add_proficiency("R", 20).get("new_level"), Variant(int64_t(E::SKILLED)));
    // The level counter restarts at 0; the 12 units beyond the first threshold are not carried
    // into it.
    EXPECT_EQ(p.get_proficiency("R")->level_crafting_count, 0);
    // One more unit is enough for EXPERT although the level counter was 0: the threshold is
    // compared with the total, now 21 and past 18.
    EXPECT_EQ(p.add_proficiency("R", 1).get("new_level"), Variant(int64_t(E::EXPERT)));
}

// The odds of each level, and what draws give: a novice never cooks delicious by chance, an
// expert never poor; a level outside 1..3 (a damaged save) cooks normal.
TEST(ProficiencySystem, QualityFollowsTheOddsOfTheLevel) {
    struct Case {
        int64_t level;
        double poor, normal, delicious;
    } cases[] = {{E::NOVICE, 0.7, 0.3, 0.0}, {E::SKILLED, 0.1, 0.8, 0.1}, {E::EXPERT, 0.0, 0.5, 0.5}, {7, 0, 1, 0}};
    Random::seed(42);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        ProficiencySystem p;
        // Importing a record sets the level directly, without crafting up to it, and is also the
        // way an invalid level such as 7 gets in.
        p.import_data(Dictionary{{"R", Dictionary{{"recipe_id", "R"}, {"proficiency_level", c.level}}}});
        // The keys 0, 1 and 2 are the quality values. Level 7 has no odds at all, so its
        // distribution is empty while its draws still give normal.
        if (c.level <= E::EXPERT)
            EXPECT_EQ(p.get_quality_distribution("R"), (Dictionary{{0, c.poor}, {1, c.normal}, {2, c.delicious}}));
        else
            EXPECT_TRUE(p.get_quality_distribution("R").empty());
        std::map<int64_t, int> counts;
        const int draws = 4000;
        for (int i = 0; i < draws; ++i) ++counts[p.determine_quality("R")];
        // With 4000 draws the standard deviation of a share is at most about 0.008, so 0.03 leaves
        // room for chance but catches wrong odds.
        EXPECT_NEAR(counts[E::POOR] / double(draws), c.poor, 0.03);
        EXPECT_NEAR(counts[E::NORMAL] / double(draws), c.normal, 0.03);
        EXPECT_NEAR(counts[E::DELICIOUS] / double(draws), c.delicious, 0.03);
        // The tolerance alone would let up to 120 of the 4000 draws pass, so odds of zero are also
        // checked exactly.
        if (c.delicious == 0.0) {
            EXPECT_EQ(counts[E::DELICIOUS], 0);
        }
        if (c.poor == 0.0) {
            EXPECT_EQ(counts[E::POOR], 0);
        }
    }
}

TEST(CraftingRecipe, MapFormReadsTypesAndDefaultsAndWritesBack) {
    // The type name is read without regard to case here, and the tag 3 is dropped because it is
    // not a string.
    Ref<CraftingRecipe> item =
        CraftingRecipe::from_dict(Dictionary{{"id", "SP9"}, {"craft_type", "ITEM"}, {"tags", Array{"a", 3}}});
    EXPECT_EQ(item->craft_type, E::ITEM);
    EXPECT_EQ(item->tags, Array{"a"});
    // Without a parameters map the field default; a map without the rate reads 1.0.
    EXPECT_DOUBLE_EQ(item->get_base_success_rate(), 0.7);
    EXPECT_DOUBLE_EQ(CraftingRecipe::from_dict(Dictionary{{"crafting_params", Dictionary()}})->get_base_success_rate(),
                     1.0);
    for (const char* type : {"Cook", "", "FOOD"})
        EXPECT_EQ(CraftingRecipe::from_dict(Dictionary{{"craft_type", type}})->craft_type, E::FOOD) << type;

    const Dictionary out = item->to_dict();
    // Writing gives the lower-case name, not the spelling that was read.
    EXPECT_EQ(out.get("craft_type"), Variant("item"));
    EXPECT_EQ(out.get("crafting_requirements").as_dict().get("cost"), Variant(Dictionary()));
    Ref<CraftingRequirements> paid = CraftingRequirements::from_dict(Dictionary{{"cost", Dictionary{{"gold", 5}}}});
    EXPECT_EQ(paid->to_dict().get("cost"), Variant(Dictionary{{"gold", 5}}));
}

TEST(CraftingRecipe, ValidationNamesWhatIsWrong) {
    // Only the rate is given. The missing id and output are errors, while the missing name and
    // ingredients are just warnings.
    Ref<CraftingRecipe> r =
        CraftingRecipe::from_dict(Dictionary{{"crafting_params", Dictionary{{"base_success_rate", 1.5}}}});
    const Dictionary v = r->validate();
    EXPECT_EQ(v.get("success"), Variant(false));
    EXPECT_EQ(v.get("errors"), Variant(Array{"配方ID不能为空", "配方必须有一个产出", "成功率必须在0-1之间"}));
    EXPECT_EQ(v.get("warnings"), Variant(Array{"配方名称为空", "配方没有定义所需材料"}));

    // Malformed entries survive from_dict so that validate can report them: "x" gives one error,
    // and the second entry gives two, for a numeric item_id and a fractional quantity.
    Ref<CraftingRequirements> req = CraftingRequirements::from_dict(
        Dictionary{{"ingredients", Array{"x", Dictionary{{"item_id", 1}, {"quantity", 1.5}}}},
                   {"cost", Dictionary{{"gold", -1}}}});
    EXPECT_EQ(req->validate().get("errors"),
              Variant(Array{"材料格式错误", "材料缺少有效的item_id", "材料缺少有效的quantity", "货币消耗不能为负数"}));

    // A duration of 0.5 is merely warned about, but a negative gain is an error.
    Ref<CraftingParams> params = CraftingParams::from_dict(Dictionary{{"duration", 0.5}, {"proficiency_gain", -1}});
    EXPECT_EQ(params->validate().get("errors"), Variant(Array{"熟练度增益不能为负数"}));
    EXPECT_EQ(params->validate().get("warnings"), Variant(Array{"制作时长过短，建议至少1秒"}));
}

TEST(CraftingRecipeDB, LoadsDepthFirstByNameAndIndexesById) {
    ItemContentRoot root("recipe_db");
    auto recipe = [&](const String& rel, const String& id, int type, const String& output) {
        root.write("resource/items_data/recipes/" + rel, R"({"record_type": "CraftingRecipe", "id": ")" + id +
                                                             R"(", "craft_type": )" + std::to_string(type) +
                                                             R"(, "crafting_output": ")" + output + "\"}");
    };
    // b is written before a, so the order expected below cannot come from the order of creation.
    recipe("food/b.json", "B", 0, "first");
    recipe("food/a.json", "A", 0, "a");
    recipe("item/c.json", "C", 1, "c");
    recipe("item/z.json", "B", 1, "second");  // a later id replaces the earlier in its place
    recipe("0top.json", "TOP", 0, "top");
    // The hidden file and the text file are passed over, while bad.json is tried and reported
    // because its record has the wrong type.
    root.write("resource/items_data/recipes/.hidden.json", R"({"record_type": "CraftingRecipe", "id": "H"})");
    root.write("resource/items_data/recipes/notes.txt", "ignored");
    root.write("resource/items_data/recipes/item/bad.json", R"({"record_type": "Item", "id": "X"})");

    CraftingRecipeDB db;
    std::vector<String> order;
    for (const auto& r : db.get_all_recipes()) order.push_back(r->id);
    EXPECT_EQ(order, (std::vector<String>{"TOP", "A", "B", "C"}));
    EXPECT_EQ(db.get_recipe("B")->crafting_output, "second");
    // The replaced B counts with its new type, so the items are B and C.
    EXPECT_EQ(db.get_recipes_by_type(E::ITEM).size(), 2u);
    EXPECT_TRUE(db.get_recipe("H").is_null());
    EXPECT_TRUE(root.logged("[CraftingRecipeDB] 配方资源加载失败或类型不符: resource/items_data/recipes/item/bad"));
    EXPECT_EQ(db.to_string(), "CraftingRecipeDB with 4 recipes");
}

TEST(FoodQualityDisplay, NamesAndEffectsFollowTheStoredQuality) {
    struct Case {
        Dictionary props;
        const char* name;
        const char* effect;
    } cases[] = {
        {Dictionary{{"quality", 2}}, "FOOD_COOKING_QUALITY_DELICIOUS DISH",
         "EFFECT_HUNGER+12\nEFFECT_EMOTION+2\nEFFECT_HEALTH+0.5"},
        {Dictionary{{"quality", 0}}, "FOOD_COOKING_QUALITY_POOR DISH",
         "EFFECT_HUNGER+8\nEFFECT_EMOTION-2\nEFFECT_HEALTH+0.5"},
        {Dictionary{{"quality", 1}}, "FOOD_COOKING_QUALITY_NORMAL DISH", "EFFECT_HUNGER+10\nEFFECT_HEALTH+0.5"},
        {Dictionary(), "DISH", "EFFECT_HUNGER+10\nEFFECT_HEALTH+0.5"},
    };
    // Base values 10 and 0.5: hunger shows 12 for delicious and 8 for poor, while health stays at
    // 0.5 throughout. No emotion is set here, so the +2 and -2 lines come from the quality alone.
    Ref<FoodUseModule> food = Ref<FoodUseModule>::make();
    food->hunger_raise = 10.0;
    food->health_raise = 0.5;
    Ref<BuffData> buff = Ref<BuffData>::make();
    buff->on_create = food;
    Ref<Item> dish = Ref<Item>::make();
    dish->properties = Ref<ItemProperties>::make();
    dish->properties->buffs.push_back(buff);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Without a stored quality, the name gets no prefix and the effects show the base values.
        const int64_t q = FoodQualityDisplayHelper::extract_quality(c.props);
        EXPECT_EQ(FoodQualityDisplayHelper::build_food_display_name(nullptr, "DISH", q), c.name);
        EXPECT_EQ(FoodQualityDisplayHelper::build_quality_adjusted_effect_text(nullptr, dish, c.props), c.effect);
    }
    EXPECT_DOUBLE_EQ(food->hunger_raise, 10.0);  // the item's own module is untouched
    EXPECT_EQ(FoodQualityDisplayHelper::format_effect_value(3.0), "+3");
    // A null item gives an empty text instead of failing.
    EXPECT_EQ(FoodQualityDisplayHelper::build_quality_adjusted_effect_text(nullptr, Ref<Item>(), Dictionary()), "");
    EXPECT_EQ(E::get_quality_color(FoodQualityDisplayHelper::QUALITY_UNSET), Color(1, 1, 1));
    EXPECT_EQ(E::get_validation_error_message(42), "未知错误");
}

}  // namespace
