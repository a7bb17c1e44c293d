// The wardrobe: stepping through owned skins with wrap-around in both directions, the library
// kept free of doubles, the look composed in order and saved, the hair-only look restored, the
// confirm refused during a shift, and the starting wearables of an empty inventory.
#include "game/characters/change_skin_panel.h"

#include <gtest/gtest.h>

#include "engine/runtime/figure_skeleton.h"
#include "engine/runtime/skeleton_sprite.h"
#include "engine/scene/scene_registry.h"
#include "engine/scene/scene_tree.h"
#include "game/characters/player.h"
#include "game/interface/menu_manager.h"
#include "game/items/item_manager.h"
#include "game/simulation/game_system.h"
#include "game/simulation/simulation_autoloads.h"

#include "tests/game/items/item_fixture.h"

namespace {

// Builds a world with a player, a small skin library and two wearable items. The content is
// written before the tree and its autoloads are created, and each test opens its own panel through
// open_panel().
class Wardrobe : public ::testing::Test {
protected:
    void SetUp() override {
        // Three hairs in part1 are enough to tell wrapping from clamping. part2 stays empty for
        // the test that steps through an empty list, and part4 and part5 start empty so that
        // whatever appears there came from the items.
        root.write(
            "resource/change_skin/skin_lib.json",
            R"({"part1": ["h1", "h2", "h3"], "part2": [], "part3": [], "part4": [], "part5": [], "part6": ["s1"]})");
        root.write("resource/change_skin/skin_definitions.json",
                   R"({"Man": {"body": "shirt#111111", "hair": "short#111111", "foot_back": "shoe#999999"},
                       "h1": {"hair": "short#aa0000"}, "h2": {"hair": "bob#00aa00"}, "h3": {"hair": "bun#0000aa"},
                       "s1": {"foot_front": "shoe#222222"}, "Cloth/a": {"body": "coat#333333"},
                       "Job/suit": {"body": "coat#444444"}, "eyes": {"eye": "big#555555"}})");
        root.item(
            "resource/items_data/clothes/PF50", "PF50",
            R"("properties": {"record_type": "ItemProperties", "wearable": true, "wear_slot": "CLOTH", "wear_skin": "Cloth/a", "is_stackable": false})");
        // Pants/b has no entry in the skin definitions; the tests only check that its name reaches
        // the part5 list.
        root.item(
            "resource/items_data/clothes/PF51", "PF51",
            R"("properties": {"record_type": "ItemProperties", "wearable": true, "wear_slot": "TROUSER", "wear_skin": "Pants/b", "is_stackable": false})");
        tree = new SceneTree();
        register_simulation_autoloads(tree);
        world = new Node();
        world->set_name("World");
        tree->get_root()->add_child(world);
        tree->set_current_scene(world);
        boxes = world->create_child<Node>("Boxes");
        // Collects the message panels, so tests can count refusals.
        MenuManager::get()->onetime_confirm_panel_parent = boxes;
        player = Player::create();
        sprite = player->skin_2();
        sprite->set_skeleton_data(FigureSkeleton::build());  // a rig without the wardrobe's skins
        world->add_child(player);
    }
    // Deletes only the tree, so the raw node pointers below must not be used afterwards. The
    // content root is a member and outlives this call.
    void TearDown() override { delete tree; }

    // Adds a new panel to the world and runs one frame before handing it out. The cast gives null
    // if the scene's root is of another type.
    ChangeSkinPanel* open_panel() {
        auto* p = dynamic_cast<ChangeSkinPanel*>(SceneRegistry::instantiate(ChangeSkinPanel::SCENE));
        world->add_child(p);
        tree->step(1.0 / 60.0);
        return p;
    }
    String worn(const char* slot) const { return sprite->get_slot_attachment(slot); }

    ItemContentRoot root{"wardrobe"};
    SceneTree* tree = nullptr;
    Node* world = nullptr;
    Node* boxes = nullptr;
    Player* player = nullptr;
    SkeletonSprite* sprite = nullptr;
};

TEST_F(Wardrobe, StepsWrapAroundInBothDirections) {
    ChangeSkinPanel* panel = open_panel();
    // The index is stored signed and counts from the end when negative. With three hairs, -1 is h3
    // and -2 is h2; the next step down would be -3, a full round, and becomes 0. Upwards, 3
    // becomes 0 in the same way.
    const struct {
        int64_t step;
        int64_t index;
        const char* skin;
        const char* hair;
    } steps[] = {{-1, -1, "h3", "bun#0000aa"}, {-1, -2, "h2", "bob#00aa00"}, {-1, 0, "h1", "short#aa0000"},
                 {+1, 1, "h2", "bob#00aa00"},  {+1, 2, "h3", "bun#0000aa"},  {+1, 0, "h1", "short#aa0000"}};
    for (const auto& s : steps) {
        panel->change_current_skin(0, s.step);
        // The default of 99 makes a missing key fail instead of passing as index 0.
        EXPECT_EQ(panel->current_skin_index.get("part1", 99).to_int(), s.index);
        EXPECT_EQ(panel->current_skin_data.get("part1", "").to_string(), s.skin);
        EXPECT_EQ(worn("hair"), s.hair) << s.skin;
        // The mirror figure has to follow the player's own sprite on each step.
        EXPECT_EQ(panel->mirror()->get_slot_attachment("hair"), s.hair);
    }
    EXPECT_EQ(worn("body"), "shirt#111111");  // the base skin under the part
}

TEST_F(Wardrobe, StepsThroughAnEmptyListChangeNothing) {
    ChangeSkinPanel* panel = open_panel();
    // A deep copy, so a change made inside the panel's look cannot also alter the expected value.
    const Dictionary look = panel->current_skin_data.duplicate(true);
    panel->change_current_skin(1, 1);
    panel->change_current_skin(1, -1);
    EXPECT_EQ(panel->current_skin_data, look);
    EXPECT_EQ(panel->current_skin_index.get("part2", 99).to_int(), 0);
}

TEST_F(Wardrobe, GivesStartingWearablesOnlyToAnEmptyInventory) {
    ChangeSkinPanel* panel = open_panel();
    ItemManager* items = ItemManager::get();
    // One slot each for PF50 and PF51. Their wear slots decide the list: CLOTH goes to part4 and
    // TROUSER to part5.
    EXPECT_EQ(items->get_all_item_slots().size(), 2u);
    EXPECT_EQ(panel->part_skins("part4"), (Array{"Cloth/a"}));
    EXPECT_EQ(panel->part_skins("part5"), (Array{"Pants/b"}));

    // The first panel is really gone after this frame, but the inventory keeps its two items.
    panel->queue_free();
    tree->step(1.0 / 60.0);
    ChangeSkinPanel* again = open_panel();  // a loaded game that holds items
    EXPECT_EQ(items->get_all_item_slots().size(), 2u);
    // The new panel starts from the library file, where part4 is empty, and hands out no wearables
    // because the inventory already holds some.
    EXPECT_TRUE(again->part_skins("part4").empty());
}

TEST_F(Wardrobe, AWearableGainedTwiceIsOwnedOnceAndLosingItTakesItAway) {
    ChangeSkinPanel* panel = open_panel();
    panel->add_skin_to_lib("part6", "s2");
    panel->add_skin_to_lib("part6", "s2");
    EXPECT_EQ(panel->part_skins("part6"), (Array{"s1", "s2"}));
    // part6 starts at index 0, which is s1, so one step forward reaches the added s2.
    panel->change_current_skin(5, 1);
    EXPECT_EQ(panel->current_skin_data.get("part6", ""), Variant("s2"));
    panel->remove_skin_from_lib("part6", "s2");
    EXPECT_EQ(panel->part_skins("part6"), (Array{"s1"}));
}

TEST_F(Wardrobe, ComposesExtrasOverTheLookAndStoresThemOnlyWhenAsked) {
    ChangeSkinPanel* panel = open_panel();
    // Cloth/a also defines a body, so it covers the base shirt#111111. Without further arguments
    // the extras are also stored in the look, which the next call relies on.
    panel->update_skin(sprite, Array{"Cloth/a"});
    EXPECT_EQ(worn("body"), "coat#333333");
    EXPECT_EQ(panel->current_skin_data.get("extra_skins", Array()), Variant(Array{"Cloth/a"}));
    panel->update_skin(sprite, Array(), true, false);  // shows the stored extras again
    EXPECT_EQ(worn("body"), "coat#333333");
    panel->update_player_skin();  // plain look, extras cleared
    EXPECT_EQ(worn("body"), "shirt#111111");
    EXPECT_TRUE(panel->current_skin_data.get("extra_skins", Array()).as_array().empty());
}

TEST_F(Wardrobe, TheHairOnlyLookComesBackFromASave) {
    ChangeSkinPanel* panel = open_panel();
    panel->change_current_skin(0, 1);
    // Set directly in the look, since the eye skin is not part of the library lists.
    panel->current_skin_data["part_eye"] = "eyes";
    // Draws the hair and eyes with the work clothes and marks the look as only_hair, which has to
    // survive the save.
    panel->update_skin_except_hair(sprite, Array{"Job/suit"});
    const Dictionary saved = panel->get_save_data();

    // Loading the default look first removes the suit, so the checks after the second load prove a
    // real restore and not leftovers on the sprite.
    panel->load_save_data(Dictionary{{"current_skin_data", ChangeSkinPanel::default_look()}});
    EXPECT_EQ(worn("body"), "shirt#111111");
    panel->load_save_data(saved);
    EXPECT_TRUE(panel->current_skin_data.get("only_hair", false).to_bool());
    EXPECT_EQ(worn("hair"), "bob#00aa00");
    EXPECT_EQ(worn("body"), "coat#444444");
    EXPECT_EQ(worn("eye"), "big#555555");
    EXPECT_NE(worn("foot_back"), "shoe#999999");                             // no base skin, no other part
    EXPECT_NE(panel->mirror()->get_slot_attachment("body"), "coat#444444");  // the plain look
}

TEST_F(Wardrobe, RefusesTheConfirmDuringAShiftWithAMessage) {
    ChangeSkinPanel* panel = open_panel();
    panel->update_skin_except_hair(sprite, Array{"Job/suit"});
    panel->can_change_skin = false;
    // This redraws the player without the suit, so the next line has to put the work clothes on
    // again before the confirm is tried.
    panel->change_current_skin(0, 1);  // the arrows still change the player
    panel->update_skin_except_hair(sprite, Array{"Job/suit"});
    panel->button_update_player_skin();
    EXPECT_EQ(worn("body"), "coat#444444");
    // The refusal leaves the clothes alone and adds one message.
    ASSERT_EQ(boxes->get_child_count(), 1);
    panel->can_change_skin = true;
    panel->button_update_player_skin();
    EXPECT_EQ(worn("body"), "coat#444444");       // the stored work clothes stay over the look
    EXPECT_EQ(worn("foot_back"), "shoe#999999");  // now over the whole look
    // Still the one message from before: the accepted confirm adds none.
    EXPECT_EQ(boxes->get_child_count(), 1);
}

TEST_F(Wardrobe, ClosesAgainWhenNoWardrobeIsNearUnlessDebugging) {
    ChangeSkinPanel* panel = open_panel();
    // This world has no wardrobe, so the panel hides itself within a frame and leaves a message.
    panel->show();
    tree->step(1.0 / 60.0);
    EXPECT_FALSE(panel->is_visible());
    EXPECT_EQ(boxes->get_child_count(), 1);
    // With the debug flag set, the same show() skips the check for a wardrobe nearby and the panel
    // stays open.
    panel->is_debug = true;
    panel->show();
    tree->step(1.0 / 60.0);
    EXPECT_TRUE(panel->is_visible());
}

}  // namespace
