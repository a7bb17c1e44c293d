/*
 * Exercises the item crafting panel in a small fixture world whose recipes and items are JSON
 * files written to a test root before the base set-up runs. The tests select a recipe, call the
 * make handler and advance the panel by calling its _process with chosen seconds, then read the
 * outcome from the crafting service, the inventory, the buff list and the log. Those services are
 * shared with the panel, so a craft has to be consistent in each place. A second fixture builds on
 * the first, adding items with effect texts and places plus an English locale, and checks cards,
 * tooltips, category buttons and scroll bars.
 */
#include "engine/core/translation.h"
#include "engine/scene/scene_registry.h"
#include "engine/ui/scroll_container.h"
#include "game/activities/item_crafting/crafting_scroll_bars.h"
#include "game/simulation/services/touch_tooltip_manager.h"
#include "game/activities/item_crafting/crafting_cards.h"
#include "game/activities/item_crafting/item_crafting.h"
#include "game/items/buff_modules/crafting_module.h"

#include "engine/ui/label.h"
#include "game/interface/widget_layout.h"
#include "tests/game/items/crafting/crafting_world.h"

namespace {

class ItemCraftingTest : public CraftingWorld {
protected:
    // The recipes are written before CraftingWorld::SetUp runs, so the files are already in place
    // when the crafting world comes up. The panel is created last, because it needs that world's
    // scene tree.
    void SetUp() override {
        // Timed item recipes beside the fixture's untimed ones.
        timed("item/timed40", "TIMED40_R", R"({"item_id": "WOOD", "quantity": 1})", 40.0, R"(["fishing"])");
        // No ingredients and no duration: the smallest recipe, used to show that an empty
        // requirement list counts as fulfilled.
        timed("item/plain", "PLAIN_R", "", 0.0, R"([])");
        // Three ingredients, so that a player can own some but not all of them. The quantity of 9
        // for TOMATO keeps it out of reach in these tests.
        timed("item/three", "THREE_R", R"({"item_id": "WOOD", "quantity": 1}, {"item_id": "EGG", "quantity": 1},
               {"item_id": "TOMATO", "quantity": 9})",
              5.0, R"([])");
        CraftingWorld::SetUp();
        panel = dynamic_cast<ItemCrafting*>(SceneRegistry::instantiate(ItemCrafting::SCENE));
        ASSERT_TRUE(panel);
        // From here the current scene holds the panel as a child; the raw pointer in the fixture
        // only refers to it.
        tree->get_current_scene()->add_child(panel);
    }

    // Builds the JSON by pasting strings. The ingredients go inside brackets that are already
    // there, so pass bare objects separated by commas, or an empty string for none; tags must
    // bring their own brackets. The success rate of 1.0 keeps chance out of the results, and the
    // output is TOOL for each recipe written here, so counting TOOL tells whether a craft took
    // place.
    void timed(const String& rel, const String& id, const String& ingredients, double duration, const String& tags) {
        root.write("resource/items_data/recipes/" + rel + ".json",
                   R"({"record_type": "CraftingRecipe", "id": ")" + id +
                       R"(", "craft_type": 1, "display_name": "NAME_)" + id +
                       R"(", "crafting_requirements": {"record_type": "CraftingRequirements", "ingredients": [)" +
                       ingredients + R"(]}, "crafting_output": "TOOL", "crafting_params": {"record_type":
                       "CraftingParams", "base_success_rate": 1.0, "duration": )" +
                       format("%s", duration) + R"(}, "tags": )" + tags + "}");
    }

    // Each call makes a new module, so calling it twice gives two separate buffs whose reductions
    // combine.
    Ref<BuffInfo> speed_buff(double rate) {
        Ref<CraftingModule> m = Ref<CraftingModule>::make();
        m->speed_improvement_rate = rate;
        return with_module(BuffSlot::before_crafting, m);
    }

    // Calls the button's handler directly instead of pressing the button, so the button's disabled
    // state plays no part here.
    void make(const String& recipe_id) {
        panel->select_recipe(crafting->get_recipe(recipe_id));
        panel->_on_make_button_pressed();
    }

    // Returns the cards in display order. This works because a card's node name is the id of its
    // recipe; card() in the derived fixture relies on the same rule.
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
    // Each buff halves what the one before left: 40 * 0.5 * 0.5 = 10. Adding the two rates would
    // have given zero.
    EXPECT_DOUBLE_EQ(panel->crafting_duration, 10.0);
    // The saved task carries the shortened duration, not the 40 seconds of the recipe, so a
    // restored craft continues on the same scale as the panel.
    EXPECT_EQ(crafting->get_active_crafting_task().get("total_duration").to_float(), 10.0);
    for (Node* card : panel->get_node("%RecipeGrid")->get_children())
        EXPECT_TRUE(dynamic_cast<BaseButton*>(card)->is_disabled());
    // A type pressed during the craft is refused and the filter's button stays pressed.
    auto* study = dynamic_cast<BaseButton*>(panel->get_node("%AvailableGrid")->get_child(1));
    // Child 0 is the general button, which is pressed at this point. The refusal has to restore
    // both buttons, otherwise the pressed one would no longer match current_recipe_tag.
    study->set_pressed(true);
    EXPECT_FALSE(study->is_pressed());
    EXPECT_TRUE(dynamic_cast<BaseButton*>(panel->get_node("%AvailableGrid")->get_child(0))->is_pressed());
    EXPECT_EQ(panel->current_recipe_tag, "");

    // Before the first checkpoint the task still holds the full duration.
    panel->_process(4.0);
    EXPECT_EQ(crafting->get_active_crafting_task().get("remaining_time").to_float(), 10.0);
    // 4 + 2 = 6 seconds have passed and a checkpoint has been written, leaving 10 - 6 = 4.
    panel->_process(2.0);
    EXPECT_EQ(crafting->get_active_crafting_task().get("remaining_time").to_float(), 4.0);
    // Showing again rewinds to the checkpoint, not to the panel's own timer.
    panel->_process(1.5);
    // The panel has now run 7.5 seconds, but the task still says 4 remain. Showing restores the
    // timer from the task, 10 - 4 = 6, so the last 1.5 seconds are counted again.
    panel->hide();
    panel->show();
    EXPECT_DOUBLE_EQ(panel->crafting_timer, 6.0);

    // The craft ends while the panel is hidden: the item is made, toasted, and the buffs are gone.
    panel->hide();
    // 6 + 4 reaches the full 10 seconds. The panel must go on processing while hidden, or a craft
    // would stall whenever the player closes it.
    panel->_process(4.0);
    EXPECT_FALSE(panel->is_crafting);
    EXPECT_EQ(count_lines("ITEM_CRAFT_COMPLETE"), 1);
    EXPECT_TRUE(crafting->get_active_crafting_task().empty());
    EXPECT_EQ(items->get_item_count("TOOL"), 1);
    EXPECT_EQ(items->get_item_count("WOOD"), 0);
    // The buffs are spent by the finished craft; both were still needed when the duration was
    // worked out at its start.
    EXPECT_TRUE(buffs->buff_list.empty());
}

TEST_F(ItemCraftingTest, ADurationBroughtToZeroCraftsAtOnceAndLeavesTheListUnfiltered) {
    items->add_item("WOOD", 1);
    // A rate of 1.0 takes away the whole 40 seconds, so no task is stored and the item arrives
    // within the make call itself.
    speed_buff(1.0);
    panel->show();
    panel->on_type_selected(RecipeTypeSelect::FISHING, "fishing");
    // TIMED40_R is the one recipe here that carries the fishing tag.
    EXPECT_EQ(listed(), std::vector<String>{"TIMED40_R"});
    make("TIMED40_R");
    EXPECT_FALSE(panel->is_crafting);
    EXPECT_TRUE(crafting->get_active_crafting_task().empty());
    EXPECT_EQ(items->get_item_count("TOOL"), 1);
    EXPECT_TRUE(buffs->buff_list.empty());
    // Every item recipe until the next rebuild that uses the chosen type.
    EXPECT_EQ(listed().size(), 5u);
    // Hiding and showing triggers that rebuild. The chosen type was kept through the craft, so the
    // list is filtered again without another selection.
    panel->hide();
    panel->show();
    EXPECT_EQ(listed(), std::vector<String>{"TIMED40_R"});
}

TEST_F(ItemCraftingTest, TheListPutsCraftableRecipesFirstThenByIngredientsOwned) {
    items->add_item("WOOD", 1);
    items->add_item("EGG", 1);
    // PLAIN_R and TIMED40_R and HALF_R can be made; THREE_R owns two of three, TOOL_R none.
    std::vector<String> order;
    // The pairs hold a recipe and whether it can be made. Only the last two places are checked
    // below, which leaves the mutual order of the three craftable recipes open.
    for (const auto& [recipe, craftable] : panel->sorted_recipes("")) order.push_back(recipe->id);
    ASSERT_EQ(order.size(), 5u);
    // Neither of the last two can be made, so the owned ingredients decide: WOOD and EGG put
    // THREE_R ahead of TOOL_R.
    EXPECT_EQ(order[3], "THREE_R");
    EXPECT_EQ(order[4], "TOOL_R");
    // A recipe without ingredients is craftable: its make button is enabled.
    panel->select_recipe(crafting->get_recipe("PLAIN_R"));
    EXPECT_TRUE(panel->check_can_make());
    EXPECT_FALSE(dynamic_cast<BaseButton*>(panel->get_node("%MakeButton"))->is_disabled());
    panel->select_recipe(crafting->get_recipe("THREE_R"));
    EXPECT_FALSE(panel->check_can_make());
    // The pair is the amount owned followed by the amount needed: no TOMATO out of 9.
    EXPECT_EQ(panel->curr_ingredients.get("TOMATO"), Variant(Array{0, 9}));
}

TEST_F(ItemCraftingTest, ShowingDiscardsBrokenTasksWithoutOutput) {
    // One fault per row: a blank recipe id, no time left, and an id that no recipe has. The other
    // values are plausible, so each row fails for its own reason.
    const Dictionary tasks[] = {
        {{"recipe_id", ""}, {"remaining_time", 5.0}, {"total_duration", 5.0}},
        {{"recipe_id", "TIMED40_R"}, {"remaining_time", 0.0}, {"total_duration", 5.0}},
        {{"recipe_id", "GONE_R"}, {"remaining_time", 5.0}, {"total_duration", 5.0}},
    };
    for (const Dictionary& task : tasks) {
        crafting->active_crafting_task = task.duplicate();
        // Hiding first makes each show a real change of visibility, which is what starts the
        // attempt to restore the task.
        panel->hide();
        panel->show();
        EXPECT_FALSE(panel->is_crafting) << task.get("recipe_id").to_string();
        EXPECT_TRUE(crafting->get_active_crafting_task().empty());
    }
    EXPECT_EQ(count_lines("恢复制作状态失败：配方不存在 [GONE_R]"), 1);
    // A task with no time left is dropped as well, not treated as a craft that has just finished.
    EXPECT_EQ(items->get_item_count("TOOL"), 0);
}

// 3725 is 1 * 3600 + 2 * 60 + 5. Fields after the first are padded to two digits, the first is
// not, and fractions are cut off: 42.7 reads 42, not 43.
TEST_F(ItemCraftingTest, TheTimeLeftReadsHoursMinutesOrSeconds) {
    EXPECT_EQ(ItemCrafting::format_time_left(3725), "1:02:05");
    EXPECT_EQ(ItemCrafting::format_time_left(125), "2:05");
    EXPECT_EQ(ItemCrafting::format_time_left(42.7), "42 s");
}

// The cards: effects and places as the player reads them, the drawer and the bubble.
class CraftingCardsTest : public ItemCraftingTest {
protected:
    void SetUp() override {
        // Inside the raw string the \n stays two characters, which the JSON reader turns into a
        // real line break. The tests need that break to tell the card's text from the tooltip's.
        root.item("resource/items_data/items/LAMP", "LAMP", R"("effect": "FIRST LINE\nSECOND LINE")");
        root.item("resource/items_data/items/ROPE", "ROPE", R"("source_place": "T_PLACE_A,T_PLACE_B")");
        recipe("item/lamp", "LAMP_R", "item", R"({"item_id": "ROPE", "quantity": 2})", "LAMP", 1.0);
        // GHOST_R asks for an item that does not exist and LOST_R produces one. Both load as
        // recipes, so it is up to the panel to leave them out.
        recipe("item/ghost", "GHOST_R", "item", R"({"item_id": "NO_SUCH_ITEM", "quantity": 1})", "TOOL", 1.0);
        recipe("item/lost", "LOST_R", "item", "", "NO_SUCH_OUTPUT", 1.0);
        ItemCraftingTest::SetUp();
        TranslationServer* ts = TranslationServer::get();
        // The translation server is shared by the whole process, so the locale is remembered here
        // and put back in TearDown; otherwise later tests would run in English.
        locale_ = ts->get_locale();
        ts->load_csv_text("key,zh,en\nSOURCE_PLACE_TITLE,获取地点,Found at\nT_PLACE_A,甲地,Pier\nT_PLACE_B,乙地,Market\n",
                          "cards test");
        ts->set_locale("en");
        panel->show();
    }
    void TearDown() override {
        TranslationServer::get()->set_locale(locale_);
        ItemCraftingTest::TearDown();
    }
    // Looks the card up by recipe id on each call and gives null when there is none. Call it again
    // after a rebuild instead of keeping the pointer, since the list is made anew.
    ItemRecipe* card(const String& id) const {
        return dynamic_cast<ItemRecipe*>(panel->get_node("%RecipeGrid")->get_node_or_null(NodePath(id)));
    }
    Ref<TouchTooltipData> shown() const {
        TouchTooltipManager* r = TouchTooltipManager::find_runtime();
        return r ? r->get_current_data() : Ref<TouchTooltipData>();
    }
    String locale_;
};

TEST_F(CraftingCardsTest, ARecipeCardShowsTheEffectOnOneLineAndTheDrawerKeepsItsLines) {
    ItemRecipe* lamp = card("LAMP_R");
    ASSERT_TRUE(lamp);
    EXPECT_EQ(lamp->get_node_as<Label>("V/ItemName")->get_text(), "NAME_LAMP_R");
    // The break becomes a blank on the card, while the tooltip keeps both lines.
    EXPECT_EQ(lamp->get_node_as<Label>("V/Ingredients")->get_text(), "FIRST LINE SECOND LINE");
    EXPECT_EQ(lamp->get_tooltip_text(), "FIRST LINE\nSECOND LINE");
    EXPECT_FALSE(lamp->get_node_as<Control>("CanMakeTag")->is_visible());

    lamp->show_touch_tooltip();
    tree->step_frames(3, 0.016);
    ASSERT_TRUE(shown().is_valid());
    EXPECT_EQ(shown()->body, "FIRST LINE\nSECOND LINE");
    EXPECT_EQ(shown()->title, "NAME_LAMP_R");
    EXPECT_EQ(shown()->mode, TouchTooltipManager::TOP_DRAWER);
    EXPECT_TRUE(TouchTooltipManager::find_runtime()->get_panel()->get_node_as<Control>("TopDrawerPanel")->is_visible());
    lamp->show_touch_tooltip();  // the same card again closes it
    EXPECT_TRUE(shown().is_null());

    // No effect text: an empty line on the card and no drawer.
    ItemRecipe* tool = card("TOOL_R");
    ASSERT_TRUE(tool);
    EXPECT_EQ(tool->get_node_as<Label>("V/Ingredients")->get_text(), "");
    tool->show_touch_tooltip();
    EXPECT_TRUE(shown().is_null());

    // Owning the ingredients marks the card.
    items->add_item("ROPE", 2);
    // The mark is looked at after a rebuild with the new stock, on a card fetched afresh.
    panel->rebuild_recipe_list("");
    EXPECT_TRUE(card("LAMP_R")->get_node_as<Control>("CanMakeTag")->is_visible());
}

TEST_F(CraftingCardsTest, AnIngredientCardListsEveryPlaceTranslatedAndToggleItsBubble) {
    items->add_item("ROPE", 1);
    panel->select_recipe(crafting->get_recipe("LAMP_R"));
    auto* rope = dynamic_cast<SyntheticMaterials*>(panel->get_node("%HIngredientsCards")->get_node_or_null(NodePath("ROPE")));
    ASSERT_TRUE(rope);
    EXPECT_EQ(rope->item_id, "ROPE");
    // LabelPre shows the 1 ROPE owned, LabelSub the 2 that LAMP_R needs.
    EXPECT_EQ(rope->get_node_as<Label>("V/Counts/LabelPre")->get_text(), "1");
    EXPECT_EQ(rope->get_node_as<Label>("V/Counts/LabelSub")->get_text(), "2");
    EXPECT_EQ(rope->tooltip_body, "Found at:\nPier , Market");
    EXPECT_EQ(rope->get_tooltip_text(), "") << "no plain hover text";
    // Pieces are translated as they stand: a blank after the comma names another key.
    EXPECT_EQ(SyntheticMaterials::translate_places("T_PLACE_A, T_PLACE_B"), "Pier ,  T_PLACE_B");

    rope->get_node_as<BaseButton>("ToolTipButton")->emit_signal("pressed");
    ASSERT_TRUE(shown().is_valid());
    EXPECT_EQ(shown()->mode, TouchTooltipManager::BUBBLE);
    EXPECT_EQ(shown()->body, "Found at:\nPier , Market");
    rope->get_node_as<BaseButton>("ToolTipButton")->emit_signal("pressed");
    EXPECT_TRUE(shown().is_null());
}

TEST_F(CraftingCardsTest, ARecipeNamingNoItemGetsNoCardAndOneWarning) {
    EXPECT_FALSE(card("GHOST_R"));
    EXPECT_FALSE(card("LOST_R"));
    panel->rebuild_recipe_list("");
    // The list was built when the panel was shown and again just above, yet each bad recipe is
    // logged once.
    EXPECT_EQ(count_lines("GHOST_R"), 1);
    EXPECT_EQ(count_lines("LOST_R"), 1);
    EXPECT_TRUE(card("LAMP_R"));
}

TEST_F(CraftingCardsTest, OnlyACategoryToggledOnChangesTheList) {
    auto* grid = panel->get_node("%AvailableGrid");
    // A button's place in the grid matches its type value, which is why FISHING can serve as the
    // child index.
    auto* all = dynamic_cast<RecipeTypeSelect*>(grid->get_child(0));
    auto* fishing = dynamic_cast<RecipeTypeSelect*>(grid->get_child(RecipeTypeSelect::FISHING));
    ASSERT_TRUE(all && fishing);
    EXPECT_EQ(fishing->get_text(), "ITEM_CRAFT_TYPE_4");
    int announced = 0;
    all->connect("type_selected", Callable([&](const Array&) { ++announced; }));
    fishing->set_pressed(true);  // the general button goes off: it says nothing
    EXPECT_EQ(announced, 0);
    EXPECT_EQ(listed(), std::vector<String>{"TIMED40_R"});
    // Switching a category off says nothing by itself; the filter stays until another button goes
    // on.
    fishing->set_pressed(false);
    EXPECT_EQ(listed(), std::vector<String>{"TIMED40_R"});
    all->set_pressed(true);
    EXPECT_EQ(announced, 1);
    // The five recipes of the base fixture plus LAMP_R. GHOST_R and LOST_R have no card and do not
    // count.
    EXPECT_EQ(listed().size(), 6u);
}

TEST_F(CraftingCardsTest, TheOuterBarsShareTheirAreasRangeAndShowBeyondOnePage) {
    auto* recipe_bar = panel->get_node_as<RecipeScroll>("Column/Recipes/RecipeScrollBar");
    auto* item_bar = panel->get_node_as<ItemScroll>("Column/Body/Detail/IngredientsRow/ItemsScrollBar");
    ASSERT_TRUE(recipe_bar && item_bar);
    EXPECT_TRUE(recipe_bar->is_shared_with(panel->get_node_as<ScrollContainer>("%TouchScroll")->get_v_scroll_bar()));
    EXPECT_TRUE(item_bar->is_shared_with(panel->get_node_as<ScrollContainer>("%CraftingListScroll")->get_v_scroll_bar()));

    // hidden_at is the largest number of children that still fits on one page; one more must bring
    // the bar out.
    struct Case {
        const char* list;
        ScrollBar* bar;
        int hidden_at;
    };
    for (const Case& c : {Case{"%RecipeGrid", recipe_bar, 4}, Case{"%HIngredientsCards", item_bar, 12}}) {
        SCOPED_TRACE(c.list);
        Node* list = panel->get_node(c.list);
        // Starts from an empty list, so the count depends only on the children added below.
        widget_layout::free_children(list);
        EXPECT_FALSE(c.bar->is_visible());
        for (int i = 0; i < c.hidden_at; ++i) list->add_child(new Control());
        EXPECT_FALSE(c.bar->is_visible());
        list->add_child(new Control());
        EXPECT_TRUE(c.bar->is_visible());
        Node* last = list->get_child(c.hidden_at);
        // Removing first lowers the child count at once; queue_free alone would act later, after
        // the check. A removed node no longer has a parent to free it, hence the call that
        // follows.
        list->remove_child(last);  // one leaves: back to one page
        last->queue_free();
        EXPECT_FALSE(c.bar->is_visible());
    }
}

}  // namespace
