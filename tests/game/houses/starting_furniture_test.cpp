// The starting house of the main world: a new game finds its bed, wardrobe, bath, bookshelf, TV,
// game console and garden tree placed, the rules that look for them find them, and a later start
// restores what was saved: no piece twice, and no piece the player took back into the inventory.
#include <gtest/gtest.h>

#include "engine/core/paths.h"
#include "game/characters/change_skin_panel.h"
#include "game/characters/player.h"
#include "game/houses/decorate_manager.h"
#include "game/houses/furniture_requirement_service.h"
#include "game/interface/menu_manager.h"
#include "game/items/item_manager.h"
#include "game/simulation/game_system.h"
#include "game/simulation/menu/world_roots.h"

#include "tests/game/simulation/menu/menu_test_world.h"

namespace {

int placed(DecorateManager* decor, const String& id) {
    int n = 0;
    for (GenericEntity* p : decor->get_placed_furniture()) n += p->get_item_id() == id;
    return n;
}

GenericEntity* piece(DecorateManager* decor, const String& id) {
    for (GenericEntity* p : decor->get_placed_furniture())
        if (p->get_item_id() == id) return p;
    return nullptr;
}

TEST(StartingHouse, ANewGameFindsItsFurnitureAndLaterStartsPlaceNoneTwice) {
    ShippedContent content;
    {
        MenuTestWorld w;
        w.saving()->set_slot("1");
        w.open_world(12);  // the interface wires its menus after 0.1 s
        GameSystem* gs = GameSystem::get();
        auto* decor = dynamic_cast<DecorateManager*>(gs->decorate_manager.get());
        Player* player = gs->player.get();
        ASSERT_TRUE(decor && player);

        GenericEntity* bed = decor->get_random_bed();
        ASSERT_NE(bed, nullptr);
        EXPECT_EQ(bed->get_item_id(), "JJ167");
        ASSERT_EQ(decor->get_outdoor_furniture().size(), 1u);
        EXPECT_EQ(decor->get_outdoor_furniture()[0]->get_item_id(), "JJ540");

        // Standing at a piece's foot allows its activity.
        struct Case {
            const char* item;
            const char* activity;
        };
        for (const Case& c : {Case{"JJ520", "change_clothes"},
                              {"JJ530", "bathe"},
                              {"JJ300", "bookshelf"},
                              {"JJ310", "watch_tv"},
                              {"JJ311", "game_play"}}) {
            SCOPED_TRACE(c.item);
            GenericEntity* at = piece(decor, c.item);
            ASSERT_NE(at, nullptr);
            player->set_global_position(at->get_global_position() + Vector2(0, -20));  // on the walkway
            EXPECT_TRUE(FurnitureRequirementService::check(c.activity)->is_allowed);
        }

        // By the wardrobe its panel opens and stays open.
        player->set_global_position(piece(decor, "JJ520")->get_global_position() + Vector2(0, -20));
        auto* wardrobe = dynamic_cast<ChangeSkinPanel*>(MenuManager::get()->change_skin_panel.get());
        ASSERT_NE(wardrobe, nullptr);
        wardrobe->show();
        w.step(2);
        EXPECT_TRUE(wardrobe->is_visible());

        // The player takes the bed back; the next start restores the rest, once, and no bed.
        decor->recycle_entity(piece(decor, "JJ167"), true);
        w.step();
        w.save_and_wait();
        w.open_world(5);
        decor = dynamic_cast<DecorateManager*>(gs->decorate_manager.get());
        ASSERT_NE(decor, nullptr);
        EXPECT_TRUE(decor->has_saved_furniture());
        for (const char* id : {"JJ300", "JJ520", "JJ530", "JJ540", "JJ310", "JJ311"})
            EXPECT_EQ(placed(decor, id), 1) << id;
        EXPECT_EQ(placed(decor, "JJ167"), 0) << "held in the inventory";
        EXPECT_EQ(decor->get_random_bed(), nullptr);
        EXPECT_EQ(ItemManager::get()->get_item_count("JJ167"), 1);
    }
}

}  // namespace
