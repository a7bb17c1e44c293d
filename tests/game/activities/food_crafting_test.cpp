/*
 * Exercises the cooking panel, its cutting board and its timing game through their own handlers.
 * The usual path is to pick a recipe, lay pieces on the board, press cook, win or lose the timing
 * game, and wait two seconds for the dish. Pieces on the board are counted in pending_deductions,
 * while the inventory keeps its counts until the craft is carried out. Several tests break the
 * path midway, by closing the panel or picking another recipe, to settle what still gets made and
 * what is shown. Time moves through tree steps, whose lengths are chosen around the two-second
 * wait and the game's five seconds.
 */
#include "engine/core/translation.h"
#include "engine/input/input_event.h"
#include "engine/scene/scene_registry.h"
#include "engine/ui/base_button.h"
#include "engine/ui/rich_text_label.h"
#include "game/activities/food_crafting/cooking_qte.h"
#include "game/activities/food_crafting/food_crafting.h"
#include "game/items/crafting/proficiency_data.h"

#include "tests/game/items/crafting/crafting_world.h"

namespace {

class FoodCraftingTest : public CraftingWorld {
protected:
    void SetUp() override {
        // Items and recipes are written before the base SetUp runs, so that the world it builds
        // already finds them.
        for (const char* id : {"ONION", "RICE"})
            root.item(String("resource/items_data/items/") + id, id,
                      R"("tags": ["cook_ingredient"], "properties": {"record_type": "ItemProperties"})");
        root.item("resource/items_data/items/STEW", "STEW", R"("tags": ["热"])");
        // The last argument is the chance of success: the stew at 1.0 comes out each time, the
        // flop at 0.0 never does.
        recipe("food/D_stew", "STEW_R", "food", R"({"item_id": "ONION", "quantity": 1}, {"item_id": "RICE", "quantity": 2})",
               "STEW", 1.0);
        recipe("food/E_flop", "FLOP_R", "food", R"({"item_id": "ONION", "quantity": 1})", "STEW", 0.0);
        CraftingWorld::SetUp();
        panel = dynamic_cast<FoodCrafting*>(SceneRegistry::instantiate(FoodCrafting::SCENE));
        ASSERT_TRUE(panel);
        tree->get_current_scene()->add_child(panel);
        for (const char* id : {"STEW_R", "FLOP_R"}) crafting->unlock_recipe(id);
    }

    std::vector<std::pair<String, int64_t>> tiles() const {
        std::vector<std::pair<String, int64_t>> out;
        // Tiles already queued for deletion remain children until they are freed. Counting them
        // would mix the previous grid with the rebuilt one.
        for (Node* c : panel->get_node("%GridMaterial")->get_children())
            if (auto* t = dynamic_cast<FoodIngredient*>(c); t && !c->is_queued_for_deletion())
                out.emplace_back(t->item_slot->item_id, t->item_slot->quantity);
        return out;
    }
    void put_on_board(const String& id, int times = 1) {
        // Each piece is a fresh slot of one, handed straight to the drop handler. The inventory is
        // not touched, so a test can lay pieces it never added there.
        for (int k = 0; k < times; ++k) panel->on_board_dropped(Ref<ItemSlot>(new ItemSlot(id, 1)), 1);
    }
    // Picks the stew, lays its onion and two rice on the board and starts cooking.
    void start_stew() {
        // The recipe has to be picked first, because selecting one clears the board.
        panel->select_recipe(crafting->get_recipe("STEW_R"));
        put_on_board("ONION");
        put_on_board("RICE", 2);
        panel->_on_cooking_button_pressed();
    }
    BaseButton* cook_button() const { return dynamic_cast<BaseButton*>(panel->get_node("%CookingButton")); }
    // Plays the timing game to the end, pressing with the cursor inside the zone or outside it.
    void play_qte(bool hit) {
        CookingQTE* qte = panel->get_current_qte();
        ASSERT_TRUE(qte);
        auto* zone = dynamic_cast<Control*>(qte->get_node("QTEBackground/HitZone"));
        auto* cursor = dynamic_cast<Control*>(qte->get_node("QTEBackground/Cursor"));
        // The zone's own position puts the cursor on its left edge, a hit; five pixels past its
        // right edge is a miss. No step runs before the press, so the cursor cannot drift.
        cursor->set_position(hit ? zone->get_position() : zone->get_position() + Vector2(zone->get_size().x + 5, 0));
        qte->_on_button_pressed();
    }

    FoodCrafting* panel = nullptr;
};

TEST_F(FoodCraftingTest, TheForcedQualityFollowsTheTimingGameThenInspirationThenTheJobPerk) {
    struct Case {
        const char* name;
        bool qte_required, qte_won, inspired, perk;
        int64_t quality;
    };
    const Case cases[] = {
        {"lost game beats inspiration and perk", true, false, true, true, CraftingEnums::POOR},
        {"inspiration beats the perk", true, true, true, true, CraftingEnums::DELICIOUS},
        {"perk alone", true, true, false, true, CraftingEnums::DELICIOUS},
        {"expert skips the game, inspired", false, false, true, false, CraftingEnums::DELICIOUS},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case brings a full set of ingredients, so none relies on what the case before it
        // left over.
        items->add_item("ONION", 1);
        items->add_item("RICE", 2);
        // Removes the perk given in an earlier case; without this the last case, which has none,
        // would inherit it.
        player->current_job()->current_job_data = Ref<JobData>();
        if (c.perk) give_job_perk("easier_to_cook_delicious_food", true);
        // The outcome is set directly and no game is played. In the last case it is false, but the
        // game is not required, so the loss must not count.
        panel->qte_success = c.qte_won;
        panel->cached_is_inspired = c.inspired;
        Ref<ItemSlot> dish = panel->decide_craft(crafting->get_recipe("STEW_R"), c.qte_required);
        ASSERT_TRUE(dish.is_valid());
        // The default of -1 makes a dish without any quality fail the comparison.
        EXPECT_EQ(dish->custom_properties.get("quality", -1).to_int(), c.quality);
    }
}

TEST_F(FoodCraftingTest, TilesShowWhatIsLeftAfterThePiecesOnTheBoardAndOnlyTheRecipesIngredients) {
    // Different qualities occupy separate slots, so this rice makes two tiles and the onion a
    // third.
    items->add_item("RICE", 3, Dictionary{{"quality", 0}});
    items->add_item("RICE", 2, Dictionary{{"quality", 2}});
    items->add_item("ONION", 1);
    panel->rebuild_ingredient_tiles();
    EXPECT_EQ(tiles().size(), 3u);
    // Two pieces lower every slot of the item alike: 3 and 2 show as 1 and 0.
    put_on_board("RICE", 2);
    // The slot that is down to 0 loses its tile, so a single rice tile remains beside the onion.
    EXPECT_EQ(tiles(), (std::vector<std::pair<String, int64_t>>{{"RICE", 1}, {"ONION", 1}}));
    // A recipe without onions... keeps only its own ingredients; selecting clears the board.
    panel->select_recipe(crafting->get_recipe("FLOP_R"));
    EXPECT_TRUE(panel->pending_deductions.empty());
    EXPECT_EQ(tiles(), (std::vector<std::pair<String, int64_t>>{{"ONION", 1}}));
    // A chosen recipe is enough to enable the button even with an empty board; the ingredients are
    // checked when it is pressed.
    EXPECT_FALSE(cook_button()->is_disabled());
    // Taking a piece off gives its count back.
    put_on_board("ONION");
    EXPECT_TRUE(tiles().empty());
    // The removed piece is a new slot object, so the count is given back by item id and not by
    // identity.
    panel->on_board_removed(Ref<ItemSlot>(new ItemSlot("ONION", 1)));
    EXPECT_EQ(tiles(), (std::vector<std::pair<String, int64_t>>{{"ONION", 1}}));
}

// The refusal names each ingredient still missing and by how many, not only that some are.
TEST_F(FoodCraftingTest, AShortBoardNamesTheIngredientsItLacksAndHowMany) {
    // Names are read from the items, so the expected text follows whatever display names the world
    // gives them.
    const String onion = items->get_item_ref("ONION")->display_name();
    const String rice = items->get_item_ref("RICE")->display_name();
    // Supplies the separator and the count pattern that the message is put together from. The
    // English separator is quoted because it contains a comma itself.
    ASSERT_TRUE(TranslationServer::get()->load_csv_text(
        "key,zh,en\nHINT_LIST_SEPARATOR,、,\", \"\nHINT_ITEM_COUNT,%s ×%d,%s ×%d\n", "hint test"));
    panel->select_recipe(crafting->get_recipe("STEW_R"));
    // The stew needs one onion and two rice, listed in recipe order. With one of each on the board
    // the onion is covered and 2 - 1 = 1 rice is missing.
    const struct {
        int onions, rice;
        String missing;
    } cases[] = {
        {0, 0, onion + " ×1、" + rice + " ×2"},
        {1, 1, rice + " ×1"},
        {0, 2, onion + " ×1"},
        {1, 2, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(format("%d onions, %d rice", c.onions, c.rice));
        // Emptying the pending counts is enough to reset the board between cases. No items are in
        // the inventory here, so the shortage is measured by the board alone.
        panel->pending_deductions.clear();
        put_on_board("ONION", c.onions);
        put_on_board("RICE", c.rice);
        EXPECT_EQ(panel->missing_ingredients(), c.missing);
    }
}

TEST_F(FoodCraftingTest, ACookOfTheRightPiecesPlaysTheGameAndShowsTheDishUntilTheNextPress) {
    items->add_item("ONION", 1);
    items->add_item("RICE", 2);
    panel->_on_cooking_button_pressed();  // no recipe: nothing starts
    EXPECT_FALSE(panel->get_current_qte());
    panel->select_recipe(crafting->get_recipe("STEW_R"));
    put_on_board("ONION");
    put_on_board("RICE");
    panel->_on_cooking_button_pressed();  // one rice short
    EXPECT_FALSE(panel->get_current_qte());
    // A refused press must not use anything up.
    EXPECT_EQ(items->get_item_count("RICE"), 2);

    put_on_board("RICE");
    panel->_on_cooking_button_pressed();
    // The button stays disabled from the start of the game until the dish is done, which keeps a
    // second cook from starting in between.
    EXPECT_TRUE(cook_button()->is_disabled());
    play_qte(true);
    EXPECT_FALSE(panel->get_current_qte());
    tree->step(2.1);  // the dish grows for two seconds
    EXPECT_EQ(items->get_item_slots_by_tag("热").size(), 1u);
    EXPECT_EQ(items->get_item_count("RICE"), 0);
    EXPECT_TRUE(panel->is_showing_result);
    auto* quality = dynamic_cast<RichTextLabel*>(panel->get_node("%FoodQuality"));
    EXPECT_TRUE(quality->is_visible());
    EXPECT_NE(quality->get_text().find("[font_size=32]"), String::npos);
    EXPECT_TRUE(panel->pending_deductions.empty());
    EXPECT_FALSE(cook_button()->is_disabled());

    // Even a turn of the wheel counts as a press, and its position does not matter.
    panel->_input(InputEvent::mouse_button({5, 5}, MOUSE_BUTTON_WHEEL_DOWN, true));
    EXPECT_FALSE(panel->is_showing_result);
    EXPECT_FALSE(quality->is_visible());
}

TEST_F(FoodCraftingTest, ALostGameGivesAPoorDishAndAFailedCraftShowsNoQuality) {
    items->add_item("ONION", 2);
    items->add_item("RICE", 2);
    panel->select_recipe(crafting->get_recipe("STEW_R"));
    put_on_board("ONION");
    put_on_board("RICE", 2);
    panel->_on_cooking_button_pressed();
    // Losing does not cancel the cook: the ingredients still become a dish, with its quality
    // forced to POOR.
    play_qte(false);
    tree->step(2.1);
    auto stew = items->get_item_slots_by_tag("热");
    ASSERT_EQ(stew.size(), 1u);
    EXPECT_EQ(stew[0]->custom_properties.get("quality").to_int(), CraftingEnums::POOR);

    // A craft that never succeeds: no dish, no quality read, the panel can cook again.
    panel->select_recipe(crafting->get_recipe("FLOP_R"));
    // The stew used one of the two onions, which leaves exactly the one this recipe needs.
    put_on_board("ONION");
    panel->_on_cooking_button_pressed();
    // The game is won here, so the missing dish can only come from the recipe's own failure.
    play_qte(true);
    tree->step(2.1);
    EXPECT_FALSE(panel->is_showing_result);
    EXPECT_FALSE(dynamic_cast<Control*>(panel->get_node("%FoodQuality"))->is_visible());
    EXPECT_FALSE(cook_button()->is_disabled());
    EXPECT_TRUE(panel->pending_deductions.empty());
}

TEST_F(FoodCraftingTest, ClosingForgetsTheRecipeAndHidesAndOpeningNeedsACookingPiece) {
    panel->select_recipe(crafting->get_recipe("STEW_R"));
    panel->show();  // no cooking piece is placed in this world: refused at once
    EXPECT_FALSE(panel->is_visible());
    panel->_on_right_pressed();
    EXPECT_TRUE(panel->current_recipe.is_null());
    EXPECT_TRUE(panel->required_ingredient_ids.empty());
    EXPECT_TRUE(cook_button()->is_disabled());
    EXPECT_FALSE(panel->is_visible());
}

TEST_F(FoodCraftingTest, ClosingDuringTheGameCooksNothingButDuringTheAnimationTheDishIsStillMade) {
    // Enough for two stews, so the rice count tells how many were made: 4 means none and 2 means
    // one.
    items->add_item("ONION", 2);
    items->add_item("RICE", 4);
    start_stew();
    ASSERT_TRUE(panel->get_current_qte());
    // Closing takes the running game away with it, so its timeout cannot report a loss and cook a
    // poor dish later.
    panel->_on_right_pressed();
    tree->step(6.0);  // past the game's own 5 s: it was removed, so nothing is cooked
    EXPECT_FALSE(panel->get_current_qte());
    EXPECT_TRUE(items->get_item_slots_by_tag("热").empty());
    EXPECT_EQ(items->get_item_count("RICE"), 4);

    start_stew();
    play_qte(true);
    tree->step(0.5);
    panel->_on_right_pressed();  // the dish picture is freed while it still grows
    tree->step(0.5);
    EXPECT_TRUE(items->get_item_slots_by_tag("热").empty()) << "the craft waits out its two seconds";
    // Brings the total to 2.5 s since the game was won. The craft runs on its own time and does
    // not depend on the freed picture.
    tree->step(1.5);
    EXPECT_EQ(items->get_item_slots_by_tag("热").size(), 1u);
    EXPECT_EQ(items->get_item_count("RICE"), 2);
    EXPECT_FALSE(panel->is_showing_result) << "no result waits in the closed panel";
    EXPECT_FALSE(dynamic_cast<Control*>(panel->get_node("%FoodQuality"))->is_visible());
}

TEST_F(FoodCraftingTest, AnotherRecipePickedWhileTheDishCooksKeepsTheNewBoardAndShowsNoOldResult) {
    items->add_item("ONION", 3);
    items->add_item("RICE", 2);
    start_stew();
    play_qte(true);
    tree->step(0.5);
    ASSERT_TRUE(panel->is_cooking());

    panel->select_recipe(crafting->get_recipe("FLOP_R"));
    put_on_board("ONION");
    // One second in total, still short of the two, so there is no dish yet; the next step takes it
    // to 2.2 s.
    tree->step(0.5);
    EXPECT_TRUE(items->get_item_slots_by_tag("热").empty());
    tree->step(1.2);
    // The stew is made as its two seconds end; the new recipe's board is left as the player set it.
    EXPECT_EQ(items->get_item_slots_by_tag("热").size(), 1u);
    EXPECT_EQ(panel->current_recipe->id, "FLOP_R");
    EXPECT_FALSE(panel->is_showing_result);
    EXPECT_FALSE(dynamic_cast<Control*>(panel->get_node("%FoodQuality"))->is_visible());
    // Finishing the stew must not clear the pending counts as it normally does, because they now
    // belong to the other recipe.
    EXPECT_EQ(panel->pending_deductions.get("ONION", 0).to_int(), 1);
    EXPECT_FALSE(cook_button()->is_disabled());
}

TEST_F(FoodCraftingTest, ACookStartedWhileALeftDishStillCooksMakesThatDishFirst) {
    items->add_item("ONION", 3);
    items->add_item("RICE", 2);
    start_stew();
    play_qte(true);
    tree->step(0.5);
    panel->select_recipe(crafting->get_recipe("STEW_R"));
    // The ingredients are taken when the dish is made and not when cooking starts, so the rice is
    // still there.
    EXPECT_EQ(items->get_item_count("RICE"), 2);
    panel->_on_cooking_button_pressed();  // nothing on the board: refused, but the stew is made
    EXPECT_EQ(items->get_item_count("RICE"), 0);
    EXPECT_FALSE(panel->is_cooking());
    // Runs past the moment the original wait would have ended, so a leftover timer making a second
    // stew would show.
    tree->step(2.5);
    EXPECT_EQ(items->get_item_slots_by_tag("热").size(), 1u) << "made once";
}

class CuttingBoardTest : public FoodCraftingTest {
protected:
    CuttingBoard* board_of(Vector2 size) {
        auto* b = new CuttingBoard();
        tree->get_current_scene()->add_child(b);
        b->set_position({0, 0});
        b->set_size(size);
        return b;
    }
    static void piece_at(CuttingBoard* b, Vector2 at) {
        auto* p = new Control();
        // A plain Control is enough to occupy a place, since the board looks at where its children
        // lie.
        b->add_child(p);
        p->set_size({CuttingBoard::PIECE_SIZE, CuttingBoard::PIECE_SIZE});
        p->set_position(at);
    }
};

TEST_F(CuttingBoardTest, APieceNearAnotherTakesTheFirstFreeRingPlaceAndStaysInside) {
    CuttingBoard* b = board_of({400, 300});
    // A piece is 128 px wide, so its corner may lie at most at 300 - 128 = 172 down; -50 is pulled
    // up to 0.
    EXPECT_EQ(b->place_for({-50, 280}), Vector2(0, 172));  // clamped wholly inside
    piece_at(b, {0, 0});
    // Every place on the first ring (51.2 px) is nearer than 64 to the piece; the second ring's
    // first direction (to the right) is free.
    const Vector2 spot = b->place_for({10, 0});
    // The second ring has twice the radius of the first: 10 + 2 × 51.2 = 112.4, far enough from
    // the piece at the origin.
    EXPECT_NEAR(spot.x, 112.4, 1e-6);
    EXPECT_NEAR(spot.y, 0.0, 1e-6);

    // A board with room for one piece only: the new piece overlaps at the clamped target.
    CuttingBoard* small = board_of({128, 128});
    piece_at(small, {0, 0});
    // The board is exactly one piece in size, so every target is clamped to the origin, and a full
    // board still yields a place instead of failing.
    EXPECT_EQ(small->place_for({30, 30}), Vector2(0, 0));
}

TEST(CookingQteTest, APressWithTheCursorOnTheZonesEdgeWinsOnceAndTimeRunningOutLoses) {
    SceneTree tree;
    auto* qte = dynamic_cast<CookingQTE*>(SceneRegistry::instantiate(CookingQTE::SCENE));
    ASSERT_TRUE(qte);
    tree.get_root()->add_child(qte);
    int won = 0, lost = 0;
    qte->connect("game_success", Callable([&](const Array&) { ++won; }));
    qte->connect("game_failed", Callable([&](const Array&) { ++lost; }));
    auto* zone = dynamic_cast<Control*>(qte->get_node("QTEBackground/HitZone"));
    auto* cursor = dynamic_cast<Control*>(qte->get_node("QTEBackground/Cursor"));
    auto* area = dynamic_cast<Control*>(qte->get_node("QTEBackground/Area"));

    // Wherever the zone is drawn it spans the cursor's row, so only the timing decides.
    for (int k = 0; k < 50; ++k) {
        // Each start places the zone anew, so repeating it checks many placements. The zone must
        // cover the cursor's full height and stay within the area's width.
        qte->start_game();
        EXPECT_LE(zone->get_position().y, cursor->get_position().y);
        EXPECT_GE(zone->get_rect().end().y, cursor->get_rect().end().y);
        EXPECT_GE(zone->get_position().x, area->get_position().x);
        EXPECT_LE(zone->get_rect().end().x, area->get_rect().end().x);
    }
    qte->start_game();
    // Lines the cursor's right edge up with the zone's right edge, the last position that still
    // lies wholly inside it.
    cursor->set_position({zone->get_rect().end().x - cursor->get_size().x, cursor->get_position().y});
    qte->_on_button_pressed();
    qte->_on_button_pressed();  // after the end: nothing
    EXPECT_EQ(won, 1);
    EXPECT_EQ(lost, 0);
    EXPECT_FALSE(qte->is_running());

    // The same node can be started again after a finished round.
    qte->start_game();
    tree.step(2.0);
    // Two of the five seconds are gone, so (5 - 2) / 5 = 0.6 remains.
    EXPECT_NEAR(qte->get_remaining_time_percent(), 0.6, 0.05);
    // Brings the total to 5.1 s, just past the limit, so the game ends as lost without a press.
    tree.step(3.1);
    EXPECT_EQ(lost, 1);
    EXPECT_FALSE(qte->is_running());
}

}  // namespace
