// The house checks and the swap of the house node, in a bare world tree.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/print.h"
#include "engine/scene/scene_registry.h"
#include "engine/scene/scene_tree.h"
#include "game/houses/house_validation_service.h"
#include "game/houses/scene_replacement_service.h"
#include "game/items/item.h"
#include "game/simulation/world/world_scene.h"

namespace {

using V = HouseValidationService;

// Fills in just the two fields these tests vary, id and category. The default category is the one
// that passes, so a test names another when it wants the refusal.
Ref<Item> house_item(const String& id, const String& category = "房型") {
    Ref<Item> item = Ref<Item>::make();
    item->id = id;
    item->category_id = category;
    return item;
}

// A tree with the few nodes a swap looks for and nothing of the running game, so the services are
// tested without managers or a save.
struct BareWorld : testing::Test {
    SceneTree tree;
    Node2D* house_parent = nullptr;

    // root / World / WorldScene / HouseParent / house
    void build(bool with_house = true) {
        auto* world = new Node2D();
        world->set_name("World");
        tree.get_root()->add_child(world);
        auto* whole = world->create_child<Node2D>("WorldScene");
        house_parent = whole->create_child<Node2D>("HouseParent");
        if (!with_house) return;
        // Place, turn, scale and z index all differ from their defaults, so any of them that a
        // swap fails to carry over shows.
        auto* old = house_parent->create_child<Node2D>("Rent_house03");
        old->set_position({12, -7});
        old->set_rotation(0.25);
        old->set_scale({1.5, 0.5});
        old->set_z_index(3);
    }
    // The registry is static, so changes to it would reach later tests. The bare scene is dropped,
    // and registering the houses again restores the castle background that one test removes.
    void TearDown() override {
        SceneRegistry::unregister_scene("scene/house/test_bare");
        register_house_scenes();
    }
};

TEST_F(BareWorld, ChecksGiveTheirCodesAndTexts) {
    // Exactly the longest id allowed; one more character makes it invalid.
    const String hundred(100, 'a');
    struct Case {
        Ref<Item> item;
        bool valid;
        V::ErrorCode code;
        const char* user_text;
    };
    // The first id is well formed and refused for its category alone. In the valid row the code is
    // a filler: the loop goes on to the next case before it is compared.
    const Case cases[] = {
        {house_item("JJ1231", "家具"), false, V::ERR_NOT_HOUSE, "无法应用该物品,请选择房屋类型物品"},
        {Ref<Item>(), false, V::ERR_INVALID_ID, "物品数据异常,请重试"},
        {house_item(""), false, V::ERR_INVALID_ID, "物品数据异常,请重试"},
        {house_item(hundred + "a"), false, V::ERR_INVALID_ID, "物品数据异常,请重试"},
        {house_item("WP-361"), false, V::ERR_INVALID_ID, "物品数据异常,请重试"},
        {house_item("WP 361"), false, V::ERR_INVALID_ID, "物品数据异常,请重试"},
        // 100 characters pass the id check; the map does not know the id, so no scene.
        {house_item(hundred), false, V::ERR_SCENE_NOT_FOUND, "该房屋暂时无法使用,请联系客服"},
        {house_item("WP999"), false, V::ERR_SCENE_NOT_FOUND, "该房屋暂时无法使用,请联系客服"},
        {house_item("WP361"), true, V::ERR_NOT_HOUSE, ""},
    };
    V checks;
    // No world at all: the house check does not look at it.
    for (const Case& c : cases) {
        // The missing item has no id to print, hence the test before it is read.
        SCOPED_TRACE(c.item ? c.item->id : String("(none)"));
        const V::ValidationResult r = checks.validate_house_item(c.item);
        EXPECT_EQ(r.is_valid, c.valid);
        if (c.valid) {
            EXPECT_EQ(r.scene_path, "scene/house/Rent_house03");
            continue;
        }
        EXPECT_EQ(r.error_code, c.code);
        EXPECT_EQ(V::get_user_friendly_error_message(r.error_code), c.user_text);
        EXPECT_TRUE(r.scene_path.empty());
    }
    // The tree exists but build has not run, so there is no World to find. After build the same
    // call passes.
    EXPECT_EQ(checks.validate_world_structure().error_code, V::ERR_INVALID_STRUCTURE);
    build();
    EXPECT_TRUE(checks.validate_world_structure().is_valid);

    EXPECT_EQ(checks.validate_background(house_item("WP403")).scene_path, "scene/background/BK_Castle");
    // Removes the background and leaves the house scene, which shows that the two checks are
    // separate: the house stays valid while its background fails.
    SceneRegistry::unregister_scene("scene/background/BK_Castle");
    EXPECT_TRUE(checks.validate_house_item(house_item("WP403")).is_valid);
    const V::ValidationResult bg = checks.validate_background(house_item("WP403"));
    EXPECT_FALSE(bg.is_valid);
    // A missing background gives the code for an invalid id, not the one for a missing scene, so
    // the player reads the text for faulty item data.
    EXPECT_EQ(bg.error_code, V::ERR_INVALID_ID);
    EXPECT_EQ(V::get_user_friendly_error_message(bg.error_code), "物品数据异常,请重试");
    // 99 is not one of the codes and gets the general text.
    EXPECT_EQ(V::get_user_friendly_error_message(99), "未知错误");
}

TEST_F(BareWorld, SwapKeepsPlaceAndNameOverManySwaps) {
    SceneReplacementService swap;
    // The holder is there but empty. Without an old house there is no place to take over, so the
    // swap fails and adds nothing.
    build(false);
    const SceneReplacementService::ReplacementResult none = swap.replace_house("scene/house/Villa01");
    EXPECT_FALSE(none.success);
    EXPECT_EQ(none.error_message, "无法定位house节点");
    EXPECT_EQ(house_parent->get_child_count(), 0);

    // queue_free takes effect during the step. Building before that would put a second World
    // beside the first under the root.
    tree.get_root()->get_child(0)->queue_free();
    tree.step(1.0 / 60);
    build();
    // A path that is not registered must fail before the old house is touched.
    EXPECT_FALSE(swap.replace_house("scene/house/nowhere").success);
    EXPECT_EQ(house_parent->get_child(0)->get_name(), "Rent_house03");  // untouched

    // A house scene without an outside_teleporter still swaps.
    SceneRegistry::register_scene("scene/house/test_bare", [] { return static_cast<Node*>(new Node2D()); });
    // Each swap starts from the house the last one put in, so a small error in copying the place
    // would build up over the three.
    for (const char* path : {"scene/house/Villa01", "scene/house/test_bare", "scene/house/Castle"}) {
        SCOPED_TRACE(path);
        const SceneReplacementService::ReplacementResult r = swap.replace_house(path);
        ASSERT_TRUE(r.success);
        // The old house is gone after this frame, and only then is a single child expected.
        tree.step(1.0 / 60);
        ASSERT_EQ(house_parent->get_child_count(), 1);
        auto* house = dynamic_cast<Node2D*>(house_parent->get_child(0));
        // An ASSERT, since the lines below read through the pointer. It also ties the returned
        // node to the one that really stands in the tree.
        ASSERT_EQ(house, r.new_house_node.get());
        // The house before it has this name too from the second round on, and the new node must
        // still end up with it unaltered.
        EXPECT_EQ(house->get_name(), "house02");
        EXPECT_EQ(house->get_scene_file_path(), path);
        EXPECT_EQ(house->get_position(), Vector2(12, -7));
        EXPECT_DOUBLE_EQ(house->get_rotation(), 0.25);
        EXPECT_EQ(house->get_scale(), Vector2(1.5, 0.5));
        EXPECT_EQ(house->get_z_index(), 3);
    }
}

TEST_F(BareWorld, TheCheckAfterASwapWarnsOfAKeyNodeThatNeitherTheHouseNorTheWorldHolds) {
    build();
    SceneRegistry::register_scene("scene/house/test_bare", [] { return static_cast<Node*>(new Node2D()); });
    struct Case {
        const char* house;
        bool player_in_world;
        std::vector<String> missing;
    };
    // The player walks in the world, outside every house scene.
    const Case cases[] = {
        {"scene/house/Villa01", true, {}},
        {"scene/house/test_bare", true, {"outside_teleporter"}},
        {"scene/house/Villa01", false, {"Player"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(String(c.house) + (c.player_in_world ? " with a player" : " without one"));
        // The world is built once for all cases, so each round has to clear away the characters of
        // the round before.
        Node* characters = tree.get_root()->get_node(NodePath("World/WorldScene"));
        if (Node* player = characters->get_node_or_null(NodePath("character_parent"))) {
            player->queue_free();
            // The old holder must be gone before a new one of the same name is created, or the
            // lookup could meet the wrong one.
            tree.step(1.0 / 60);
        }
        if (c.player_in_world) characters->create_child<Node2D>("character_parent")->create_child<Node2D>("Player");
        std::string log;
        // Collects warnings and leaves other channels out. The sink keeps a reference to log, so
        // it has to be removed while log still exists.
        const int sink = add_print_sink([&log](PrintChannel channel, const String& line) {
            if (channel == PrintChannel::WARNING) log += line + "\n";
        });
        const bool swapped = SceneReplacementService().replace_house(c.house).success;
        // Done before the ASSERT, which may leave the test at once and would then leave a sink
        // behind that writes to a dead string.
        remove_print_sink(sink);
        ASSERT_TRUE(swapped);
        tree.step(1.0 / 60);
        for (const char* name : {"outside_teleporter", "Player"}) {
            const bool warned = log.find(std::string("WARNING: 未找到关键子节点: ") + name) != std::string::npos;
            // Both names are checked in each case, so a warning too many fails just as a missing
            // one does.
            EXPECT_EQ(warned, std::count(c.missing.begin(), c.missing.end(), String(name)) > 0) << name;
        }
    }
}

}  // namespace
