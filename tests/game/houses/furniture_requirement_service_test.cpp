// Whether furniture allows an activity: the tag test, the distance from the piece's foot with
// and without the release buffer, the tall piece, and the player missing.
#include "game/houses/furniture_requirement_service.h"

#include <gtest/gtest.h>

#include <cctype>

#include "engine/render/texture.h"
#include "engine/scene/scene_tree.h"
#include "engine/scene/sprite_2d.h"
#include "game/characters/player.h"
#include "game/items/item_manager.h"
#include "game/simulation/game_system.h"
#include "game/simulation/simulation_autoloads.h"

#include "tests/game/items/item_fixture.h"

namespace {

// A placed piece as the decoration manager makes them: in the group, with an item id.
class PlacedPiece : public Node2D {
    OBJ_CLASS(PlacedPiece, Node2D)

public:
    // Bound as a property by its name, because no other source file can name this class: it lives
    // in an unnamed namespace.
    String item_id;
    static void bind_members(ClassBinder& b) { b.property("item_id", &PlacedPiece::item_id); }
};
REGISTER_CLASS(PlacedPiece);

// Holds one content root, one tree and one world for each test. The player is left out at first
// and joins with the first stand_at, so a test can ask its questions before anybody stands in the
// world.
class Furniture : public ::testing::Test {
protected:
    // STOVE, TUB and SHELF carry one enabling tag each, so a piece can answer for a single kind of
    // activity. PLAIN has an empty tag list and stands for furniture that enables nothing.
    void SetUp() override {
        root.item("resource/items_data/furnitures/STOVE", "STOVE", R"("tags": ["enable_cooking"])");
        root.item("resource/items_data/furnitures/TUB", "TUB", R"("tags": ["enable_bathtub"])");
        root.item("resource/items_data/furnitures/SHELF", "SHELF", R"("tags": ["enable_bookshelf"])");
        root.item("resource/items_data/furnitures/PLAIN", "PLAIN", R"("tags": [])");
        tree = new SceneTree();
        register_simulation_autoloads(tree);
        world = tree->get_root()->create_child<Node2D>("World");
    }
    // Deletes the tree alone: world, the pieces and the player hang under its root, and the raw
    // pointers to them are dead afterwards.
    void TearDown() override { delete tree; }

    // Returns the piece so that a test can hang a picture under it. An empty id is accepted and
    // gives a piece in the group that names no item.
    PlacedPiece* place(const String& id, Vector2 at) {
        auto* p = world->create_child<PlacedPiece>();
        p->item_id = id;
        p->set_position(at);
        p->add_to_group("furniture");
        return p;
    }
    // The first call creates the player and makes it known to GameSystem; later calls just move
    // it. A test that needs the answer for a missing player must ask before its first call.
    void stand_at(Vector2 at) {
        if (!real_player) {
            real_player = Player::create();
            world->add_child(real_player);
            GameSystem::get()->player = WeakRef<Player>(real_player);
        }
        real_player->set_global_position(at);
    }
    // was_allowed is the previous answer: false tests against the plain radius, true against the
    // radius plus the release buffer.
    Ref<FurnitureRequirementService::ValidationResult> ask(const String& id, bool was_allowed = false) {
        return service->can_perform_activity_with_hysteresis(id, was_allowed);
    }

    ItemContentRoot root{"furniture_requirements"};
    SceneTree* tree = nullptr;
    Node2D* world = nullptr;
    Player* real_player = nullptr;
    Ref<FurnitureRequirementService> service = Ref<FurnitureRequirementService>::make();
};

// "sleep" has no rule and passes in an empty world. "cooking" has one, and the refusal carries
// both a message key and the tags that were looked for.
TEST_F(Furniture, UnknownActivitiesAreAllowedAndMissingPiecesNameTheirTags) {
    EXPECT_TRUE(ask("sleep")->is_allowed);
    auto r = ask("cooking");
    EXPECT_FALSE(r->is_allowed);
    EXPECT_EQ(r->error_message, "FURNITURE_REQUIREMENT_COOKING");
    EXPECT_EQ(r->missing_tags, (Array{"enable_cooking"}));
    // A piece without tags and a piece without an item both stand in the group, yet the message
    // stays the one for missing furniture and does not turn into the one for distance.
    place("PLAIN", {0, 0});
    place("", {0, 0});
    EXPECT_EQ(ask("cooking")->error_message, "FURNITURE_REQUIREMENT_COOKING");
}

// The pieces stand 1000 apart, far beyond the radii tested, so a spot near one can't be in reach
// of another.
TEST_F(Furniture, ThePlayerMustStandWithinTheRadiusOfAPiecesFoot) {
    place("STOVE", {0, 0});
    place("TUB", {1000, 0});
    place("SHELF", {-1000, 0});
    EXPECT_EQ(ask("cooking")->error_message, "FURNITURE_PROXIMITY_COOKING");  // no player
    // The cases sit on both sides of each limit, and the limit itself counts as inside. Cooking
    // reaches 100 and holds to 108. The tub at x 1000 passes at 1062 (62 away), fails at 1063, and
    // holds to 1070. The shelf at -1000 passes at -920 (80 away) and holds at -912 (88 away). The
    // buffer is 8 each time.
    const struct {
        const char* activity;
        Vector2 at;
        bool was_allowed;
        bool allowed;
    } cases[] = {
        {"cooking", {100, 0}, false, true},   {"cooking", {100.5, 0}, false, false}, {"cooking", {108, 0}, true, true},
        {"cooking", {108.5, 0}, true, false}, {"bathe", {1062, 0}, false, true},     {"bathe", {1063, 0}, false, false},
        {"bathe", {1070, 0}, true, true},      {"bathe", {1070.5, 0}, true, false},   {"bookshelf", {-920, 0}, false, true},
        {"bookshelf", {-919, 0}, false, false}, {"bookshelf", {-912, 0}, true, true},
    };
    for (const auto& c : cases) {
        stand_at(c.at);
        auto r = ask(c.activity, c.was_allowed);
        EXPECT_EQ(r->is_allowed, c.allowed) << c.activity << " at " << c.at.x;
        if (!c.allowed) {
            // The piece is there and just too far away, so no tag may be reported as missing.
            EXPECT_TRUE(r->missing_tags.empty());
            String key = c.activity;
            // The cast to unsigned char matters because toupper is undefined for negative char
            // values. "bathe" gives FURNITURE_PROXIMITY_BATHE.
            for (char& ch : key) ch = char(std::toupper(static_cast<unsigned char>(ch)));
            EXPECT_EQ(r->error_message, "FURNITURE_PROXIMITY_" + key);
        }
    }
}

// The picture is 200 high and centred on the piece, which puts its foot at y 100. Standing at y
// 100 is distance 0; standing at y -100 is distance 200 and beyond the cooking radius of 100.
TEST_F(Furniture, ATallPieceIsMeasuredFromItsFoot) {
    PlacedPiece* stove = place("STOVE", {0, 0});
    auto* sprite = stove->create_child<Sprite2D>("Sprite");
    std::vector<uint8_t> pixels(size_t(4 * 10 * 200), 255);
    sprite->set_texture(Texture::create_from_rgba(10, 200, pixels.data()));
    stand_at({0, 100});
    EXPECT_TRUE(ask("cooking")->is_allowed);
    stand_at({0, -100});
    EXPECT_FALSE(ask("cooking")->is_allowed);
    // A picture standing on the piece (its lower edge on the origin) has its foot there.
    sprite->set_offset({0, -100});
    // The foot is now at y 0, so the same spot that was 200 away is exactly 100 away and passes;
    // 100.5 on the other side fails.
    EXPECT_TRUE(ask("cooking")->is_allowed);
    stand_at({0, 100.5});
    EXPECT_FALSE(ask("cooking")->is_allowed);
}

// Rules are built by hand and passed to evaluate, so the defaults show without an activity that
// happens to lack a field.
TEST_F(Furniture, ARuleQualifiesOnAnyOfItsTagsAndTakesDefaultsForWhatItLeavesOut) {
    using Rule = FurnitureRequirementService::Rule;
    const Rule two = Rule::from_dictionary(Dictionary{{"required_tags", Array{"enable_cooking", "enable_bathtub"}}});
    auto r = service->evaluate(two, false);
    EXPECT_EQ(r->error_message, "缺少必要的家具");
    // With neither piece present both tags are reported, although one of them would be enough, as
    // the tub alone shows below.
    EXPECT_EQ(r->missing_tags, (Array{"enable_cooking", "enable_bathtub"}));
    place("TUB", {0, 0});
    EXPECT_TRUE(service->evaluate(two, false)->is_allowed) << "no radius: no distance test, no player needed";

    EXPECT_TRUE(service->evaluate(Rule::from_dictionary(Dictionary()), false)->is_allowed) << "no tags, no radius";
    // The radius is given but no message, so standing 20 away from a limit of 10 brings the
    // default proximity key.
    const Rule near = Rule::from_dictionary(
        Dictionary{{"required_tags", Array{"enable_bathtub"}}, {"proximity_radius", 10.0}});
    stand_at({0, 20});
    EXPECT_EQ(service->evaluate(near, false)->error_message, "FURNITURE_PROXIMITY_DEFAULT");
    EXPECT_EQ(service->get_required_tags("sleep"), Array());
    // The order is part of the expectation, so adding or moving an activity in the service means
    // changing this list too.
    EXPECT_EQ(service->get_all_activity_ids(), (Array{"cooking", "tea", "coffee", "change_clothes", "game_play",
                                                      "watch_tv", "bathe", "bookshelf"}));
}

}  // namespace
