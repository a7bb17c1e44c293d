// What placed pieces offer: the provider chosen by sub-category then tag, and what the actions
// do in the shipped starting house (sleep and waking, no bed, a shower, the wardrobe's groups).
#include <gtest/gtest.h>

#include "engine/scene/camera_2d.h"
#include "engine/input/input_router.h"
#include "engine/scene/canvas_layer.h"
#include "engine/scene/navigation_agent_2d.h"
#include "engine/scene/sprite_2d.h"
#include "engine/ui/label.h"
#include "engine/ui/progress_bar.h"
#include "game/characters/pet_system.h"
#include "game/characters/player.h"
#include "game/activities/battle/battle_game.h"
#include "game/houses/feeder_component.h"
#include "game/houses/feeder_ui.h"
#include "game/houses/furniture_pop_up.h"
#include "game/houses/radial_menu_button.h"
#include "game/items/item_manager.h"
#include "game/houses/decorate_manager.h"
#include "game/houses/furniture_action_provider.h"
#include "game/houses/radial_menu_factory.h"
#include "game/interface/confirm_panel.h"
#include "game/interface/hud/hud.h"
#include "game/interface/menu_manager.h"
#include "game/items/item.h"
#include "game/simulation/game_logic.h"
#include "game/simulation/game_system.h"

#include "tests/game/simulation/menu/menu_test_world.h"

namespace {

// The category is the same for all items made here, so a provider chosen for them can depend on
// nothing but the sub-category and the tags.
Ref<Item> item(const char* sub_category, Array tags) {
    Ref<Item> it = Ref<Item>::make();
    it->category_id = "家具";
    it->sub_category_id = sub_category;
    it->tags = tags;
    return it;
}

// In the rows with two tags the winner is listed second, so a factory that took the first tag it
// met would fail. For 电器 cooking comes before TV and TV before the game console. A tag counts
// under its own sub-category: "enable_tv" under 其它, or "enable_bookshelf" under 桌椅, gives the
// default provider.
TEST(RadialMenuFactory, OneProviderBySubCategoryThenTag) {
    struct Case {
        const char* sub_category;
        Array tags;
        const char* provider;
    };
    const Case cases[] = {
        {"床", Array(), "BedActionProvider"},
        {"电器", Array{"enable_tv", "enable_cooking"}, "CookActionProvider"},
        {"电器", Array{"enable_game_play", "enable_tv"}, "TvActionProvider"},
        {"厨具", Array{"enable_coffee", "enable_tea"}, "TeaActionProvider"},
        {"厨具", Array{"enable_coffee"}, "CoffeeActionProvider"},
        {"柜子", Array{"enable_wardrobe"}, "WardrobeActionProvider"},
        {"柜子", Array(), "DefaultFurnitureActionProvider"},
        {"其它", Array{"enable_bookshelf", "enable_bathtub"}, "BathtubActionProvider"},
        {"其它", Array{"enable_bookshelf"}, "BookShelfActionProvider"},
        {"其它", Array(), "DefaultFurnitureActionProvider"},
        {"其它", Array{"enable_tv"}, "DefaultFurnitureActionProvider"},
        {"桌椅", Array{"enable_bookshelf"}, "DefaultFurnitureActionProvider"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(String(c.sub_category) + " " + c.provider);
        Ref<FurnitureActionProvider> p = RadialMenuFactory::get_provider(item(c.sub_category, c.tags));
        ASSERT_TRUE(p.is_valid());
        EXPECT_STREQ(p->get_class(), c.provider);
    }
    // A null item still gets a provider object, the default one, so the result can be used without
    // a null check. The next line shows that this provider offers no actions.
    EXPECT_STREQ(RadialMenuFactory::get_provider(Ref<Item>())->get_class(), "DefaultFurnitureActionProvider");
    EXPECT_TRUE(RadialMenuFactory::get_provider(item("其它", Array()))->get_actions().empty());
}

TEST(FurnitureAction, ADisabledActionDoesNotRun) {
    int runs = 0;
    Ref<FurnitureAction> a = FurnitureAction::make("x", "X", Callable([&runs](const Array&) { ++runs; }));
    a->run();
    a->disabled = true;
    a->run();
    // The run before disabling is counted and the one after it is not. Without the first run, an
    // action that did nothing at all would pass.
    EXPECT_EQ(runs, 1);
}

// Opens the shipped world anew for each test. The raw pointers below belong to that world and are
// good only while it is open. Tests reach a piece by its item id, then either run its action
// directly or go through its ring button.
class StartingHouseActions : public ::testing::Test {
protected:
    void SetUp() override {
        w.saving()->set_slot("1");
        w.open_world(12);
        // The game system and its managers are read after the world is opened, because they are
        // taken from the running world.
        gs = GameSystem::get();
        decor = dynamic_cast<DecorateManager*>(gs->decorate_manager.get());
        player = gs->player.get();
        logic = gs->game_logic.get();
        // A fatal failure in SetUp keeps the test body from running, so the tests use these
        // pointers unchecked.
        ASSERT_TRUE(decor && player && logic);
    }

    // Gives the first placed piece with this item id, or null when none is placed, as after the
    // bed has been recycled.
    GenericEntity* piece(const String& id) const {
        for (GenericEntity* p : decor->get_placed_furniture())
            if (p->get_item_id() == id) return p;
        return nullptr;
    }
    // Asks the provider afresh on each call, so the action reflects the state of the moment: the
    // bed gives sleep, then wake-up once the player sleeps. Only the first action is returned; a
    // missing piece and a piece without actions both give a null reference.
    Ref<FurnitureAction> action_of(const String& id) const {
        GenericEntity* p = piece(id);
        if (!p) return Ref<FurnitureAction>();
        Array actions = RadialMenuFactory::get_provider(p->get_item())->get_actions(Variant(p->get_item()));
        return actions.empty() ? Ref<FurnitureAction>() : Ref<FurnitureAction>(variant_as<FurnitureAction>(actions[0]));
    }
    // Places the player 20 units above the piece's origin, near enough for the actions that check
    // distance. Without such a piece the player stays where they were.
    void stand_by(const String& id) {
        if (GenericEntity* p = piece(id)) player->set_global_position(p->get_global_position() + Vector2(0, -20));
    }
    // The ring button is a child of the piece's sprite, not of the piece itself. Null when the
    // piece or its sprite is missing.
    RadialMenuButton* ring(const String& id) const {
        GenericEntity* p = piece(id);
        Sprite2D* s = p ? p->get_sprite() : nullptr;
        return s ? s->get_node_as<RadialMenuButton>("RadialMenuButton") : nullptr;
    }
    // The piece's press: the piece builds its menu, then the button opens or closes it.
    void press(const String& id) {
        // The piece must be placed and have a ring button. No step is run here, so a test sees the
        // state straight after the press, before any animation has moved on.
        RadialMenuButton* r = ring(id);
        r->show_for_entity(piece(id));
        r->emit("pressed");
    }
    // Runs 60 steps to the second. The added 0.5 rounds to the nearest step, so 6.9 s gives 414
    // steps even if the product falls a hair short of 414.
    void seconds(double s) { w.step(int(s * 60 + 0.5)); }
    Button* action_button(const String& id, size_t i = 0) const {
        RadialMenuButton* r = ring(id);
        return r && i < r->bindings().size() ? r->bindings()[i].button.get() : nullptr;
    }
    // Walks the whole tree with a stack and keeps the text of the last visible box it visits.
    // Children are popped last first, so of two visible sibling boxes the earlier one wins. With
    // no box visible the text stays empty.
    String last_box_text() const {
        String text;
        std::vector<Node*> stack{w.tree.get_root()};
        while (!stack.empty()) {
            Node* n = stack.back();
            stack.pop_back();
            if (auto* box = dynamic_cast<ConfirmPanel*>(n); box && box->is_visible_in_tree()) text = box->confirm_text;
            for (Node* c : n->get_children()) stack.push_back(c);
        }
        return text;
    }

    // Declared before the world, so the content is set up first and torn down after the world that
    // uses it.
    ShippedContent content;
    MenuTestWorld w;
    GameSystem* gs = nullptr;
    DecorateManager* decor = nullptr;
    Player* player = nullptr;
    GameLogic* logic = nullptr;
};

TEST_F(StartingHouseActions, EveryStartingPieceOffersItsAction) {
    struct Case {
        const char* item;
        const char* action;  // "" none
        const char* label;
    };
    for (const Case& c : {Case{"JJ167", "sleep", "SLEEP_BUTTON"},
                          {"JJ300", "bookshelf", "READING_BUTTON"},
                          {"JJ520", "change_clothes", "DRESS_UP_BUTTON"},
                          {"JJ530", "bathtub", "TAKE_SHOWER_BUTTON"},
                          {"JJ310", "watch_tv", "WATCH_TV_BUTTON"},
                          {"JJ311", "game", "PLAY_GAME_BUTTON"},
                          {"JJ462", "coffee", "TIP_MAKE_COFFEE"},
                          {"JJ463", "tea", "ACTION_MAKE_TEA"},
                          {"JJ228", "cook", "COOK_BUTTON"},
                          {"JJ481", "", ""},
                          {"JJ540", "", ""}}) {
        SCOPED_TRACE(c.item);
        // The two rows without an action need this check: action_of gives null for a missing piece
        // as well, which would otherwise pass as a piece that offers nothing.
        ASSERT_NE(piece(c.item), nullptr);
        Ref<FurnitureAction> a = action_of(c.item);
        EXPECT_EQ(a.is_valid() ? a->id : String(), c.action);
        if (a.is_valid()) {
            EXPECT_EQ(a->text, c.label);
            EXPECT_FALSE(a->disabled);
        }
    }
}

TEST_F(StartingHouseActions, TheBedSleepsAndWakesAndWithoutABedNothingIsQueued) {
    stand_by("JJ167");
    action_of("JJ167")->run();
    // The action puts its request in motion; half a second of steps gives the player time to enter
    // the state.
    w.step(30);
    ASSERT_TRUE(player->is_player_in_given_state(Array{"sleep"}));
    // Fetched again because the first action was built while the player was awake.
    Ref<FurnitureAction> wake = action_of("JJ167");
    EXPECT_EQ(wake->text, "WAKEUP_TEXT");
    wake->run();
    w.step(30);
    EXPECT_FALSE(player->is_player_in_given_state(Array{"sleep"}));
    // The queue has to be empty here, so that the same check at the end shows that the refused
    // sleep added nothing.
    EXPECT_TRUE(logic->event_queue.empty());

    // Taken while the bed is still placed: once it is recycled there is no piece left to ask for
    // an action.
    Ref<FurnitureAction> sleep = action_of("JJ167");
    decor->recycle_entity(piece("JJ167"), true);
    w.step();
    sleep->run();
    EXPECT_EQ(last_box_text(), "INFO_NO_BED_TEXT");
    EXPECT_TRUE(logic->event_queue.empty());
}

TEST_F(StartingHouseActions, AShowerNeedsTheBathAtHandAndTheWardrobeClosesWithTheHomeMenu) {
    // 300 units to the side is out of reach of the bath. The refusal shows its box during run()
    // itself, so the text is read without a step.
    player->set_global_position(piece("JJ530")->get_global_position() + Vector2(300, -20));
    action_of("JJ530")->run();
    EXPECT_EQ(last_box_text(), "FURNITURE_PROXIMITY_BATHE");
    EXPECT_TRUE(logic->event_queue.empty());
    // The same action, fetched anew from beside the bath, now goes through; the pair shows that
    // distance alone made the difference.
    stand_by("JJ530");
    action_of("JJ530")->run();
    w.step(30);
    EXPECT_TRUE(player->is_player_in_given_state(Array{"take_shower"}));

    MenuManager* menu = MenuManager::get();
    Node* wardrobe = menu->change_skin_panel.get();
    ASSERT_NE(wardrobe, nullptr);
    stand_by("JJ520");
    action_of("JJ520")->run();
    // The whole dictionary is compared, so a further panel in the group, or one missing from it,
    // fails the test.
    EXPECT_EQ(menu->group_names, (Dictionary{{"left_panel2", true}, {"left_panel3", true}}));
    EXPECT_TRUE(dynamic_cast<CanvasItem*>(wardrobe)->is_visible());
}

TEST_F(StartingHouseActions, TheConsoleStartsTheDuelOverTheInterface) {
    // Refused from 400 units away first, then run beside the console, as with the bath.
    player->set_global_position(piece("JJ311")->get_global_position() + Vector2(400, -20));
    action_of("JJ311")->run();
    EXPECT_EQ(last_box_text(), "FURNITURE_PROXIMITY_GAME_PLAY");
    stand_by("JJ311");
    action_of("JJ311")->run();
    w.step(30);
    ASSERT_TRUE(player->is_player_in_given_state(Array{"play_game"}));
    // The duel is looked for under the interface's canvas layer, which is what places it over the
    // interface.
    Node* layer = w.tree.get_root()->get_node_or_null(NodePath("World/main_ui/CanvasLayer"));
    ASSERT_NE(layer, nullptr);
    auto* duel = dynamic_cast<BattleGame*>(layer->find_child("BattleGame", false));
    ASSERT_NE(duel, nullptr);
    // Ends the duel directly instead of playing it. The two seconds of steps that follow leave
    // time for the game to be removed and the player to be released.
    duel->end_game(true, "victory");
    w.step(120);
    // The world has its player back, free to act again.
    EXPECT_EQ(layer->find_child("BattleGame", false), nullptr);
    // The same object as before the duel, not a new player: pointers held elsewhere remain good.
    EXPECT_EQ(gs->player.get(), player);
    EXPECT_TRUE(player->is_inside_tree());
    EXPECT_FALSE(player->is_player_in_given_state(Array{"play_game"}));
}

// Offsets start straight up and go clockwise, with y growing downwards. Of four buttons with
// radius r, number 0 sits at (0, -r), number 1 at (r, 0) and number 2 at (0, r).
TEST_F(StartingHouseActions, TheRingOpensInTheSharedOverlayStraightAboveThePiece) {
    RadialMenuButton* r = ring("JJ300");
    ASSERT_NE(r, nullptr);
    EXPECT_NEAR(r->open_offset(0, 1).x, 0, 1e-9);
    EXPECT_NEAR(r->open_offset(0, 1).y, -r->radius, 1e-9);
    EXPECT_NEAR(r->open_offset(1, 4).x, r->radius, 1e-9) << "the next one a quarter turn clockwise on screen";
    EXPECT_NEAR(r->open_offset(2, 4).y, r->radius, 1e-9);
    EXPECT_GE(r->radius, 112);

    stand_by("JJ300");
    press("JJ300");
    // The ring counts as active from the press on, while its button stays disabled until the
    // opening animation is over, 18 steps later at most.
    EXPECT_TRUE(r->active);
    EXPECT_TRUE(r->is_disabled()) << "until the animation ends";
    seconds(0.3);
    EXPECT_FALSE(r->is_disabled());
    // Two levels up from the buttons: first the shared overlay root, then the canvas layer that
    // holds it.
    auto* layer = dynamic_cast<CanvasLayer*>(r->buttons()->get_parent()->get_parent());
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(layer->get_name(), RadialMenuButton::OVERLAY_LAYER_NAME);
    EXPECT_EQ(layer->get_layer(), RadialMenuButton::OVERLAY_LAYER_INDEX);
    EXPECT_EQ(r->buttons()->get_parent()->get_name(), RadialMenuButton::OVERLAY_ROOT_NAME);
    Button* read = action_button("JJ300");
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->get_text(), "READING_BUTTON");
    EXPECT_FALSE(read->is_disabled());
    // A single action is number 0 of 1, so its button is straight above the centre.
    EXPECT_NEAR(read->get_position().y, -r->radius, 1e-6);
    // The ring button and the overlay are on different canvases, so the button's centre is first
    // taken to screen coordinates; the two centres may differ by one pixel.
    const Vector2 centre = r->get_global_transform_with_canvas().xform(r->get_size() / 2);
    const Rect2 box(r->buttons()->get_global_position(), r->buttons()->get_size());
    EXPECT_NEAR(box.center().x, centre.x, 1.0);
    EXPECT_NEAR(box.center().y, centre.y, 1.0);

    // Its action runs and the ring closes behind it.
    read->emit("pressed");
    // Active is cleared at once, but the buttons are hidden only after the closing animation,
    // hence the wait before the next check.
    EXPECT_FALSE(r->active);
    seconds(0.3);
    EXPECT_FALSE(r->buttons()->is_visible());
    // Reading may have begun or still be waiting in the queue; either shows that the action ran.
    EXPECT_TRUE(player->is_player_in_given_state(Array{"reading"}) || !logic->event_queue.empty());
}

// The HUD is drawn above the ring: a piece shown under its need bars opens its ring below them.
TEST_F(StartingHouseActions, ARingUnderTheHudCardsOpensBelowThem) {
    const std::vector<Rect2> cards = Hud::top_card_rects(&w.tree);
    // Without cards the loop at the end would check nothing and the test would pass for no reason.
    ASSERT_FALSE(cards.empty());
    Camera2D* cam = Camera2D::get_current();
    ASSERT_NE(cam, nullptr);
    RadialMenuButton* r = ring("JJ300");
    ASSERT_NE(r, nullptr);
    // The piece stands where the ring would reach up under the need bars at the top right.
    const Vector2 under_bars(1100, 230);
    const Vector2 centre = r->get_global_transform_with_canvas().xform(r->get_size() / 2);
    // Both screen points are turned into world points and the piece is moved by their difference,
    // which brings its button's centre to (1100, 230) whatever the camera's position and zoom.
    piece("JJ300")->set_global_position(piece("JJ300")->get_global_position() +
                                        cam->screen_to_world(under_bars) - cam->screen_to_world(centre));
    stand_by("JJ300");
    press("JJ300");
    seconds(0.3);
    // The ring's reach is taken as the rectangle of the buttons' holder, widened by the radius on
    // all sides.
    const Rect2 ring_rect = r->buttons()->get_global_rect().grow(r->radius);
    for (const Rect2& card : cards) EXPECT_FALSE(ring_rect.intersects(card));
    EXPECT_LT(ring_rect.end().y, 720) << "still on the screen";
}

// At four times the speed, 6.9 real seconds are 27.6 game seconds. A timer on game time would have
// closed the ring after 1.75 real seconds; it is still open at 6.9 and closed at 7.2.
TEST_F(StartingHouseActions, TheRingClosesAfterSevenSecondsOfRealTimeWhileTheGameRunsFaster) {
    stand_by("JJ310");
    w.tree.set_time_scale(4.0);
    press("JJ310");
    seconds(6.9);
    EXPECT_TRUE(ring("JJ310")->active);
    seconds(0.3);
    EXPECT_FALSE(ring("JJ310")->active);
    w.tree.set_time_scale(1.0);
}

TEST_F(StartingHouseActions, ACookButtonGreysFarFromTheStoveAndHoldsItsReleaseBuffer) {
    auto* cooking = dynamic_cast<CanvasItem*>(MenuManager::get()->food_crafting_panel());
    ASSERT_NE(cooking, nullptr);
    // The panel must start hidden, or its being visible at the end would not show that the button
    // opened it.
    ASSERT_FALSE(cooking->is_visible());
    GenericEntity* stove = piece("JJ228");
    const Vector2 foot = stove->get_global_position();
    // Moves the player sideways from the stove and refreshes by hand, without waiting for the
    // timer. The button keeps its state between calls, so the order of the distances below
    // matters: 107 passes only because 99 has just enabled it.
    auto stand = [&](double dx) {
        player->set_global_position(foot + Vector2(dx, 0));
        ring("JJ228")->refresh_requirements();
        return !action_button("JJ228")->is_disabled();
    };
    // A fresh action counts as enabled, so it is built with the release buffer.
    player->set_global_position(foot + Vector2(109, 0));
    // Built at 109, just beyond the 108 that an enabled button holds, so the button starts out
    // disabled.
    press("JJ228");
    ASSERT_NE(action_button("JJ228"), nullptr);
    EXPECT_EQ(ring("JJ228")->bindings()[0].activity_id, "cooking");
    EXPECT_TRUE(action_button("JJ228")->is_disabled());
    EXPECT_FALSE(stand(101)) << "disabled, it needs 100";
    EXPECT_TRUE(stand(99));
    EXPECT_TRUE(stand(107)) << "enabled, it holds up to 108";
    EXPECT_FALSE(stand(109));
    // The refresh timer finds the player back by the stove.
    player->set_global_position(foot + Vector2(20, 0));
    // The last call left the button disabled and nothing refreshes it by hand here, so only the
    // timer can have enabled it, within 15 steps.
    seconds(0.25);
    EXPECT_FALSE(action_button("JJ228")->is_disabled());
    action_button("JJ228")->emit("pressed");
    EXPECT_TRUE(cooking->is_visible());
}

// The ring is built while the player sleeps, so its one button wakes them. In decoration mode the
// same kind of press must leave the ring closed.
TEST_F(StartingHouseActions, TheBedRingWakesTheSleeperAndDecorationModeOpensNoRing) {
    stand_by("JJ167");
    action_of("JJ167")->run();
    seconds(0.5);
    ASSERT_TRUE(player->is_player_in_given_state(Array{"sleep"}));
    press("JJ167");
    ASSERT_NE(action_button("JJ167"), nullptr);
    EXPECT_EQ(action_button("JJ167")->get_text(), "WAKEUP_TEXT");
    EXPECT_EQ(ring("JJ167")->bindings()[0].activity_id, "") << "sleep has no furniture requirement";
    action_button("JJ167")->emit("pressed");
    seconds(0.5);
    EXPECT_FALSE(player->is_player_in_given_state(Array{"sleep"}));

    seconds(0.5);
    decor->set_is_decor_mode(true);
    press("JJ310");
    EXPECT_FALSE(ring("JJ310")->active);
    // Opening disables the button until its animation ends; still being enabled right after the
    // press shows that no opening began.
    EXPECT_FALSE(ring("JJ310")->is_disabled());
}

TEST_F(StartingHouseActions, TheFeederRefillsFromPetFoodAndHidesOnASecondPress) {
    GenericEntity* feeder_piece = piece("JJ481");
    ASSERT_NE(feeder_piece, nullptr);
    FeederComponent* feeder = feeder_piece->get_feeder_component();
    ASSERT_NE(feeder, nullptr);
    PetSystem* pets = gs->pet_system.get();
    ASSERT_NE(pets, nullptr);
    ItemManager* items = ItemManager::get();
    // Six is a full store, as the title "6 / 6" shows, so refilling is refused for want of room
    // and not for want of food.
    pets->set_current_pet_food(6);
    // Calls the press handler by name, as a press on the feeder would; the panel is fetched
    // afterwards.
    feeder->call("_on_pressed");
    FeederUI* ui = feeder->get_feeder_ui();
    ASSERT_NE(ui, nullptr);
    EXPECT_TRUE(ui->is_visible());
    EXPECT_EQ(ui->title_label()->get_text(), "6 / 6");
    EXPECT_TRUE(ui->refill_button()->is_disabled());
    EXPECT_EQ(ui->refill_label()->get_text(), "已满");
    // The panel's lower right corner lies on the piece's position, so the panel extends up and to
    // the left from there.
    EXPECT_EQ(ui->get_global_position() + ui->get_size(), feeder_piece->get_global_position());
    // On a layer of its own that follows the camera: the world's night tint stays off it.
    CanvasLayer* layer = ui->get_canvas_layer_node();
    ASSERT_NE(layer, nullptr);
    EXPECT_TRUE(layer->is_following_viewport());

    // Changed while the panel is open and without another press, so the panel has to follow the
    // store by itself.
    pets->set_current_pet_food(5);
    EXPECT_FALSE(ui->refill_button()->is_disabled()) << "the panel follows the store";
    EXPECT_EQ(ui->refill_label()->get_text(), "补充");
    const int64_t food = items->get_item_count("WP326");
    // Takes away all the food the player holds, so that the refill now fails for lack of the item
    // and leaves the store at 5.
    items->force_remove_item("WP326", food);
    ui->refill_button()->emit("pressed");
    EXPECT_EQ(pets->current_pet_food(), 5);
    EXPECT_EQ(ui->tooltip_label()->get_text(), "FEEDER_FOOD_NOT_ENOUGH");
    ASSERT_TRUE(items->add_item("WP326", 1));
    EXPECT_FALSE(ui->tooltip_label()->is_visible()) << "pet food bought clears the line before a press";
    // One unit of food raises the store by one: 5 becomes 6, the item count falls from 1 to 0, and
    // the title reads full again.
    ui->refill_button()->emit("pressed");
    EXPECT_EQ(pets->current_pet_food(), 6);
    EXPECT_EQ(items->get_item_count("WP326"), 0);
    EXPECT_EQ(ui->tooltip_label()->get_text(), "");
    EXPECT_EQ(ui->title_label()->get_text(), "6 / 6");

    feeder->call("_on_pressed");
    EXPECT_FALSE(ui->is_visible());
}

TEST_F(StartingHouseActions, PointingAtAPieceShowsOneNameBubbleOverItThatTheRingClears) {
    GenericEntity* tv = piece("JJ310");
    tv->emit("mouse_entered");
    // A second enter without a leave between must reuse the bubble instead of adding another.
    tv->emit("mouse_entered");
    EXPECT_EQ(tv->find_children_of_class("FurniturePopUp").size(), 1u);
    FurniturePopUp* pop = tv->get_pop_up_box();
    ASSERT_NE(pop, nullptr);
    EXPECT_EQ(pop->name_label()->get_text(), tv->get_item()->display_name());
    seconds(0.7);
    // After 42 steps the fade-in is over and the bubble is fully opaque.
    EXPECT_NEAR(pop->get_modulate().a, 1.0, 1e-6);
    const Rect2 bubble = dynamic_cast<Control*>(pop->get_node(NodePath("Bubble")))->get_global_rect();
    EXPECT_NEAR(bubble.center().x, tv->get_global_position().x, 1.0);
    // The piece's position is its foot, so the picture's top is the scaled sprite height above it.
    // With the foot at 500 and a sprite 100 high at scale 0.5, the top is 450, and the bubble's
    // lower edge must lie above 430 and not below 450 in y.
    const double top = tv->get_global_position().y - tv->get_sprite()->get_rect().size.y * tv->get_sprite()->get_scale().y;
    EXPECT_LE(bubble.end().y, top) << "above the picture";
    EXPECT_GT(bubble.end().y, top - 20);

    stand_by("JJ310");
    // Opening the ring drops the bubble: within six steps both the piece's pointer and the node
    // itself are gone.
    press("JJ310");
    seconds(0.1);
    EXPECT_EQ(tv->get_pop_up_box(), nullptr);
    EXPECT_TRUE(tv->find_children_of_class("FurniturePopUp").empty());
}

}  // namespace

// A tap on a piece through the real input path opens its ring; the player stays on the floor.
TEST_F(StartingHouseActions, ATapOnAPieceOpensItsRingAndDoesNotWalkThePlayerOntoIt) {
    for (const char* id : {"JJ310", "JJ311", "JJ228"}) {
        SCOPED_TRACE(id);
        RadialMenuButton* r = ring(id);
        ASSERT_NE(r, nullptr);
        // Noted before the tap; a tap that got through to the floor would set a new walking
        // target.
        const Vector2 target = player->navigation_agent()->get_target_position();
        // A point halfway across the button and 30 percent down from its top, turned into screen
        // coordinates because the router is given screen positions.
        const Vector2 at = r->get_global_transform_with_canvas().xform(r->get_size() * Vector2(0.5, 0.3));
        // A tap outside the 1280 by 720 screen would prove nothing, so the point is checked before
        // it is used.
        ASSERT_TRUE(Rect2(0, 0, 1280, 720).has_point(at)) << at.x << "," << at.y;
        InputRouter::dispatch(InputEvent::mouse_button(at, MOUSE_BUTTON_LEFT, true));
        // Press and release at the same point make a tap rather than a drag.
        InputRouter::dispatch(InputEvent::mouse_button(at, MOUSE_BUTTON_LEFT, false));
        w.step();
        EXPECT_TRUE(r->active);
        EXPECT_EQ(player->navigation_agent()->get_target_position(), target);
        EXPECT_FALSE(player->is_player_in_given_state(Array{"move", "run"}));
        // Closed and given half a second to finish, so that the next piece is tapped with no ring
        // open over it.
        r->hide_menu();
        seconds(0.5);
    }
}
