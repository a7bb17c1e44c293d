#include "engine/scene/scene_registry.h"
#include "game/activities/item_crafting/crafting_cards.h"
#include "game/activities/item_crafting/item_crafting.h"
#include "game/items/buff_modules/crafting_module.h"

#include "tests/game/items/crafting/crafting_world.h"

namespace {

class ItemCraftingTest : public CraftingWorld {
protected:
    void SetUp() override {
        // Timed item recipes beside the fixture's untimed ones.
        timed("item/timed40", "TIMED40_R", R"({"item_id": "WOOD", "quantity": 1})", 40.0, R"(["fishing"])");
        timed("item/plain", "PLAIN_R", "", 0.0, R"([])");
        timed("item/three", "THREE_R", R"({"item_id": "WOOD", "quantity": 1}, {"item_id": "EGG", "quantity": 1},
               {"item_id": "TOMATO", "quantity": 9})",
              5.0, R"([])");
        CraftingWorld::SetUp();
        panel = dynamic_cast<ItemCrafting*>(SceneRegistry::instantiate(ItemCrafting::SCENE));
        ASSERT_TRUE(panel);
        tree->get_current_scene()->add_child(panel);
    }

    void timed(const String& rel, const String& id, const String& ingredients, double duration, const String& tags) {
        root.write("resource/items_data/recipes/" + rel + ".json",
                   R"({"record_type": "CraftingRecipe", "id": ")" + id +
                       R"(", "craft_type": 1, "display_name": "NAME_)" + id +
                       R"(", "crafting_requirements": {"record_type": "CraftingRequirements", "ingredients": [)" +
                       ingredients + R"(]}, "crafting_output": "TOOL", "crafting_params": {"record_type":
                       "CraftingParams", "base_success_rate": 1.0, "duration": )" +
                       format("%s", duration) + R"(}, "tags": )" + tags + "}");
    }

    Ref<BuffInfo> speed_buff(double rate) {
        Ref<CraftingModule> m = Ref<CraftingModule>::make();
        m->speed_improvement_rate = rate;
        return with_module(BuffSlot::before_crafting, m);
    }

    void make(const String& recipe_id) {
        panel->select_recipe(crafting->get_recipe(recipe_id));
        panel->_on_make_button_pressed();
    }

    std::vector<String> listed() const {
        std::vector<String> ids;
        for (Node* c : panel->get_node("%RecipeGrid")->get_children()) ids.push_back(c->get_name());
        return ids;
    }

    ItemCrafting* panel = nullptr;
};

TEST_F(ItemCraftingTest, ATimedCraftIsShortenedByBuffsCheckpointedAndFinishedWithTheBuffsUsedUp) {
    items->add_item("WOOD", 1);
    speed_buff(0.5);
    speed_buff(0.5);
    panel->show();
    make("TIMED40_R");
    ASSERT_TRUE(panel->is_crafting);
    EXPECT_DOUBLE_EQ(panel->crafting_duration, 10.0);
    EXPECT_EQ(crafting->get_active_crafting_task().get("total_duration").to_float(), 10.0);
    for (Node* card : panel->get_node("%RecipeGrid")->get_children())
        EXPECT_TRUE(dynamic_cast<BaseButton*>(card)->is_disabled());
    // A type pressed during the craft is refused and the filter's button stays pressed.
    auto* study = dynamic_cast<BaseButton*>(panel->get_node("%AvailableGrid")->get_child(1));
    study->set_pressed(true);
    EXPECT_FALSE(study->is_pressed());
    EXPECT_TRUE(dynamic_cast<BaseButton*>(panel->get_node("%AvailableGrid")->get_child(0))->is_pressed());
    EXPECT_EQ(panel->current_recipe_tag, "");

    // Before the first checkpoint the task still holds the full duration.
    panel->_process(4.0);
    EXPECT_EQ(crafting->get_active_crafting_task().get("remaining_time").to_float(), 10.0);
    panel->_process(2.0);
    EXPECT_EQ(crafting->get_active_crafting_task().get("remaining_time").to_float(), 4.0);
    // Showing again rewinds to the checkpoint, not to the panel's own timer.
    panel->_process(1.5);
    panel->hide();
    panel->show();
    EXPECT_DOUBLE_EQ(panel->crafting_timer, 6.0);

    // The craft ends while the panel is hidden: the item is made, toasted, and the buffs are gone.
    panel->hide();
    panel->_process(4.0);
    EXPECT_FALSE(panel->is_crafting);
    EXPECT_EQ(count_lines("ITEM_CRAFT_COMPLETE"), 1);
    EXPECT_TRUE(crafting->get_active_crafting_task().empty());
    EXPECT_EQ(items->get_item_count("TOOL"), 1);
    EXPECT_EQ(items->get_item_count("WOOD"), 0);
    EXPECT_TRUE(buffs->buff_list.empty());
}

TEST_F(ItemCraftingTest, ADurationBroughtToZeroCraftsAtOnceAndLeavesTheListUnfiltered) {
    items->add_item("WOOD", 1);
    speed_buff(1.0);
    panel->show();
    panel->on_type_selected(RecipeTypeSelect::FISHING, "fishing");
    EXPECT_EQ(listed(), std::vector<String>{"TIMED40_R"});
    make("TIMED40_R");
    EXPECT_FALSE(panel->is_crafting);
    EXPECT_TRUE(crafting->get_active_crafting_task().empty());
    EXPECT_EQ(items->get_item_count("TOOL"), 1);
    EXPECT_TRUE(buffs->buff_list.empty());
    // Every item recipe until the next rebuild that uses the chosen type.
    EXPECT_EQ(listed().size(), 5u);
    panel->hide();
    panel->show();
    EXPECT_EQ(listed(), std::vector<String>{"TIMED40_R"});
}

TEST_F(ItemCraftingTest, TheListPutsCraftableRecipesFirstThenByIngredientsOwned) {
    items->add_item("WOOD", 1);
    items->add_item("EGG", 1);
    // PLAIN_R and TIMED40_R and HALF_R can be made; THREE_R owns two of three, TOOL_R none.
    std::vector<String> order;
    for (const auto& [recipe, craftable] : panel->sorted_recipes("")) order.push_back(recipe->id);
    ASSERT_EQ(order.size(), 5u);
    EXPECT_EQ(order[3], "THREE_R");
    EXPECT_EQ(order[4], "TOOL_R");
    // A recipe without ingredients is craftable: its make button is enabled.
    panel->select_recipe(crafting->get_recipe("PLAIN_R"));
    EXPECT_TRUE(panel->check_can_make());
    EXPECT_FALSE(dynamic_cast<BaseButton*>(panel->get_node("%MakeButton"))->is_disabled());
    panel->select_recipe(crafting->get_recipe("THREE_R"));
    EXPECT_FALSE(panel->check_can_make());
    EXPECT_EQ(panel->curr_ingredients.get("TOMATO"), Variant(Array{0, 9}));
}

TEST_F(ItemCraftingTest, ShowingDiscardsBrokenTasksWithoutOutput) {
    const Dictionary tasks[] = {
        {{"recipe_id", ""}, {"remaining_time", 5.0}, {"total_duration", 5.0}},
        {{"recipe_id", "TIMED40_R"}, {"remaining_time", 0.0}, {"total_duration", 5.0}},
        {{"recipe_id", "GONE_R"}, {"remaining_time", 5.0}, {"total_duration", 5.0}},
    };
    for (const Dictionary& task : tasks) {
        crafting->active_crafting_task = task.duplicate();
        panel->hide();
        panel->show();
        EXPECT_FALSE(panel->is_crafting) << task.get("recipe_id").to_string();
        EXPECT_TRUE(crafting->get_active_crafting_task().empty());
    }
    EXPECT_EQ(count_lines("恢复制作状态失败：配方不存在 [GONE_R]"), 1);
    EXPECT_EQ(items->get_item_count("TOOL"), 0);
}

TEST_F(ItemCraftingTest, TheTimeLeftReadsHoursMinutesOrSeconds) {
    EXPECT_EQ(ItemCrafting::format_time_left(3725), "1:02:05");
    EXPECT_EQ(ItemCrafting::format_time_left(125), "2:05");
    EXPECT_EQ(ItemCrafting::format_time_left(42.7), "42 s");
}

}  // namespace
