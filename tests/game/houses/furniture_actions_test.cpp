// What placed pieces offer: the provider chosen by sub-category then tag, and what the actions
// do in the shipped starting house (sleep and waking, no bed, a shower, the wardrobe's groups).
#include <gtest/gtest.h>

#include "game/characters/player.h"
#include "game/houses/decorate_manager.h"
#include "game/houses/furniture_action_provider.h"
#include "game/houses/radial_menu_factory.h"
#include "game/interface/confirm_panel.h"
#include "game/interface/menu_manager.h"
#include "game/items/item.h"
#include "game/simulation/game_logic.h"
#include "game/simulation/game_system.h"

#include "tests/game/simulation/menu/menu_test_world.h"

namespace {

Ref<Item> item(const char* sub_category, Array tags) {
    Ref<Item> it = Ref<Item>::make();
    it->category_id = "家具";
    it->sub_category_id = sub_category;
    it->tags = tags;
    return it;
}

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
    EXPECT_STREQ(RadialMenuFactory::get_provider(Ref<Item>())->get_class(), "DefaultFurnitureActionProvider");
    EXPECT_TRUE(RadialMenuFactory::get_provider(item("其它", Array()))->get_actions().empty());
}

TEST(FurnitureAction, ADisabledActionDoesNotRun) {
    int runs = 0;
    Ref<FurnitureAction> a = FurnitureAction::make("x", "X", Callable([&runs](const Array&) { ++runs; }));
    a->run();
    a->disabled = true;
    a->run();
    EXPECT_EQ(runs, 1);
}

class StartingHouseActions : public ::testing::Test {
protected:
    void SetUp() override {
        w.saving()->set_slot("1");
        w.open_world(12);
        gs = GameSystem::get();
        decor = dynamic_cast<DecorateManager*>(gs->decorate_manager.get());
        player = gs->player.get();
        logic = gs->game_logic.get();
        ASSERT_TRUE(decor && player && logic);
    }

    GenericEntity* piece(const String& id) const {
        for (GenericEntity* p : decor->get_placed_furniture())
            if (p->get_item_id() == id) return p;
        return nullptr;
    }
    Ref<FurnitureAction> action_of(const String& id) const {
        GenericEntity* p = piece(id);
        if (!p) return Ref<FurnitureAction>();
        Array actions = RadialMenuFactory::get_provider(p->get_item())->get_actions(Variant(p->get_item()));
        return actions.empty() ? Ref<FurnitureAction>() : Ref<FurnitureAction>(variant_as<FurnitureAction>(actions[0]));
    }
    void stand_by(const String& id) {
        if (GenericEntity* p = piece(id)) player->set_global_position(p->get_global_position() + Vector2(0, 60));
    }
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
        ASSERT_NE(piece(c.item), nullptr);
        Ref<FurnitureAction> a = action_of(c.item);
        EXPECT_EQ(a.is_valid() ? a->id : String(), c.action);
        if (a.is_valid()) {
            EXPECT_EQ(a->text, c.label);
            EXPECT_FALSE(a->disabled);
        }
    }
    EXPECT_STREQ(RadialMenuFactory::get_provider(piece("JJ228")->get_item())->get_class(), "CookActionProvider");
}

TEST_F(StartingHouseActions, TheBedSleepsAndWakesAndWithoutABedNothingIsQueued) {
    stand_by("JJ167");
    action_of("JJ167")->run();
    w.step(30);
    ASSERT_TRUE(player->is_player_in_given_state(Array{"sleep"}));
    Ref<FurnitureAction> wake = action_of("JJ167");
    EXPECT_EQ(wake->text, "WAKEUP_TEXT");
    wake->run();
    w.step(30);
    EXPECT_FALSE(player->is_player_in_given_state(Array{"sleep"}));
    EXPECT_TRUE(logic->event_queue.empty());

    Ref<FurnitureAction> sleep = action_of("JJ167");
    decor->recycle_entity(piece("JJ167"), true);
    w.step();
    sleep->run();
    EXPECT_EQ(last_box_text(), "INFO_NO_BED_TEXT");
    EXPECT_TRUE(logic->event_queue.empty());
}

TEST_F(StartingHouseActions, AShowerNeedsTheBathAtHandAndTheWardrobeClosesWithTheHomeMenu) {
    player->set_global_position(piece("JJ530")->get_global_position() + Vector2(300, 60));
    action_of("JJ530")->run();
    EXPECT_EQ(last_box_text(), "FURNITURE_PROXIMITY_BATHE");
    EXPECT_TRUE(logic->event_queue.empty());
    stand_by("JJ530");
    action_of("JJ530")->run();
    w.step(30);
    EXPECT_TRUE(player->is_player_in_given_state(Array{"take_shower"}));

    MenuManager* menu = MenuManager::get();
    Node* wardrobe = menu->change_skin_panel.get();
    ASSERT_NE(wardrobe, nullptr);
    stand_by("JJ520");
    action_of("JJ520")->run();
    EXPECT_EQ(menu->group_names, (Dictionary{{"left_panel2", true}, {"left_panel3", true}}));
    EXPECT_TRUE(dynamic_cast<CanvasItem*>(wardrobe)->is_visible());
}

TEST_F(StartingHouseActions, TheConsoleStartsTheDuelOverTheInterface) {
    player->set_global_position(piece("JJ311")->get_global_position() + Vector2(400, 60));
    action_of("JJ311")->run();
    EXPECT_EQ(last_box_text(), "FURNITURE_PROXIMITY_GAME_PLAY");
    stand_by("JJ311");
    action_of("JJ311")->run();
    w.step(30);
    ASSERT_TRUE(player->is_player_in_given_state(Array{"play_game"}));
    Node* layer = w.tree.get_root()->get_node_or_null(NodePath("World/main_ui/CanvasLayer"));
    ASSERT_NE(layer, nullptr);
    EXPECT_NE(layer->find_child("BattleGame", false), nullptr);
}

}  // namespace
