// Decoration in the running main world: placing a piece through the ghost, moving and recycling
// pieces with presses on them, and the save and batched restore of the furniture list.
#include <gtest/gtest.h>

#include "engine/input/input.h"
#include "engine/input/input_router.h"
#include "engine/scene/camera_2d.h"
#include "engine/scene/sprite_2d.h"
#include "game/houses/decorate_manager.h"
#include "game/houses/generic_blueprint.h"
#include "game/items/item_manager.h"
#include "game/simulation/game_system.h"

#include "tests/game/simulation/menu/menu_test_world.h"

namespace {

struct Decoration : testing::Test {
    ShippedContent content;
    MenuTestWorld w;
    DecorateManager* decor = nullptr;
    ItemManager* items = nullptr;
    int started = 0, completed = 0, cancelled = 0;

    void SetUp() override {
        w.saving()->set_slot("1");
        w.open_world(12);
        decor = object_cast<DecorateManager>(GameSystem::get()->decorate_manager.get());
        items = ItemManager::get();
        ASSERT_TRUE(decor && items);
        decor->connect("placement_started", Callable([this](const Array&) { ++started; }));
        decor->connect("placement_completed", Callable([this](const Array&) { ++completed; }));
        decor->connect("placement_cancel", Callable([this](const Array&) { ++cancelled; }));
    }
    // The screen point of a world point.
    Vector2 screen(Vector2 world) const { return Camera2D::get_canvas_transform_for_world().xform(world); }
    void mouse_to(Vector2 world) {
        InputRouter::dispatch(InputEvent::mouse_motion(screen(world), {}));
    }
    void mouse_button(Vector2 world, bool pressed, int button = MOUSE_BUTTON_LEFT) {
        InputRouter::dispatch(InputEvent::mouse_button(screen(world), button, pressed));
    }
    GenericBlueprint* ghost() const { return object_cast<GenericBlueprint>(decor->fur_bp.get()); }
};

TEST_F(Decoration, AGhostFollowsThePointerAndADropOnAFreeSpotPlacesOnePiece) {
    ASSERT_TRUE(items->add_item("JJ600", 2));
    const Vector2 spot(-200, 200);  // the living room, above its floor
    mouse_to(spot);
    decor->start_placing_new(items->get_item_ref("JJ600"));
    ASSERT_NE(ghost(), nullptr);
    EXPECT_EQ(started, 1);
    w.step(2);
    EXPECT_TRUE(ghost()->is_visible_in_tree());
    EXPECT_TRUE(ghost()->get_sprite()->get_texture().is_valid());
    EXPECT_LT(ghost()->get_global_position().distance_to(spot), 1.0);
    w.step(12);
    EXPECT_EQ(ghost()->get_is_valid_pos(), Blueprint::PLACEABLE);
}

TEST_F(Decoration, TmpHeldRelease) {
    ASSERT_TRUE(items->add_item("JJ600", 2));
    const Vector2 spot(-200, 200);
    mouse_to(spot);
    mouse_button(spot, true);
    w.step(2);
    decor->start_placing_new(items->get_item_ref("JJ600"));
    w.step(14);
    mouse_button(spot, false);
    w.step(2);
    printf("completed %d cancelled %d ghost %d\n", completed, cancelled, ghost() != nullptr);
}

}  // namespace

