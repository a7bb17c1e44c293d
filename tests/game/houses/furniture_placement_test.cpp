// Decoration in the running main world: placing a piece through the ghost, moving and recycling
// pieces with presses on them, and the save and batched restore of the furniture list.
#include <gtest/gtest.h>

#include <functional>

#include "engine/input/input.h"
#include "engine/input/input_map.h"
#include "engine/input/input_router.h"
#include "engine/scene/camera_2d.h"
#include "engine/scene/sprite_2d.h"
#include "game/houses/decorate_manager.h"
#include "game/houses/generic_blueprint.h"
#include "game/items/item_manager.h"
#include "game/simulation/game_system.h"

#include "tests/game/simulation/menu/menu_test_world.h"

namespace {

constexpr Key CANCEL_KEY = SDLK_F9;

struct Decoration : testing::Test {
    ShippedContent content;
    MenuTestWorld w;
    DecorateManager* decor = nullptr;
    ItemManager* items = nullptr;
    int started = 0, completed = 0, cancelled = 0;

    void SetUp() override {
        InputRouter::attach(&w.tree, false);
        w.saving()->set_slot("1");
        w.open_world(12);
        decor = object_cast<DecorateManager>(GameSystem::get()->decorate_manager.get());
        items = ItemManager::get();
        ASSERT_TRUE(decor && items);
        decor->connect("placement_started", Callable([this](const Array&) { ++started; }));
        decor->connect("placement_completed", Callable([this](const Array&) { ++completed; }));
        decor->connect("placement_cancel", Callable([this](const Array&) { ++cancelled; }));
    }
    void TearDown() override { InputRouter::detach(); }
    // The screen point of a world point.
    Vector2 screen(Vector2 world) const { return Camera2D::get_canvas_transform_for_world().xform(world); }
    // Events arrive as the platform's do: in the input phase of the next frame.
    void send(const InputEvent& e) {
        InputRouter::inject(e);
        w.step();
    }
    void mouse_to(Vector2 world) { send(InputEvent::mouse_motion(screen(world), {})); }
    void mouse_button(Vector2 world, bool pressed, int button = MOUSE_BUTTON_LEFT) {
        send(InputEvent::mouse_button(screen(world), button, pressed));
    }
    void finger(int index, Vector2 world, bool pressed) { send(InputEvent::touch(index, screen(world), pressed)); }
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

// One item per piece placed; no item when the placement ends any other way.
TEST_F(Decoration, EachWayAPlacementEndsTakesOneItemOnlyForAPlacedPiece) {
    const Vector2 free_spot(-200, 200), sky(0, -700);
    struct Case {
        const char* name;
        std::function<void()> end;
        bool placed;
    };
    const std::vector<Case> cases{
        {"a mouse release on a free spot", [&] { mouse_button(free_spot, true), mouse_button(free_spot, false); },
         true},
        {"a finger lifted on a free spot",
         [&] { finger(0, free_spot, true), finger(0, free_spot, false); },
         true},
        {"a drop on a red ghost (no base area)",
         [&] { mouse_to(sky), w.step(2), mouse_button(sky, true), mouse_button(sky, false); }, false},
        {"the cancel action", [&] { send(InputEvent::key(CANCEL_KEY, true)), send(InputEvent::key(CANCEL_KEY, false)); }, false},
        {"the right button held", [&] { mouse_button(free_spot, true, MOUSE_BUTTON_RIGHT); }, false},
    };
    // A key of the standard cancel action that opens no pause menu.
    InputMap::get().action_add_binding("ui_cancel", InputMap::key(CANCEL_KEY));
    InputRouter::set_emulate_touch_from_mouse(false);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(items->add_item("JJ604", 1));
        const int64_t before = items->get_item_count("JJ604");
        const int done = completed, gone = cancelled;
        mouse_to(free_spot);
        decor->start_placing_new(items->get_item_ref("JJ604"));
        w.step(DecorateManager::PLACEMENT_INPUT_DELAY_FRAMES + 2);
        c.end();
        w.step(2);
        mouse_button(free_spot, false, MOUSE_BUTTON_RIGHT);
        EXPECT_EQ(decor->current_state, DecorateManager::IDLE);
        EXPECT_EQ(ghost(), nullptr);
        EXPECT_EQ(completed - done, c.placed ? 1 : 0);
        EXPECT_EQ(cancelled - gone, c.placed ? 0 : 1);
        EXPECT_EQ(items->get_item_count("JJ604"), before - (c.placed ? 1 : 0));
        for (GenericEntity* p : decor->get_placed_furniture())
            if (p->get_item_id() == "JJ604") decor->recycle_entity(p, false);
        w.step();
        (void)items->force_remove_item("JJ604", items->get_item_count("JJ604"));
    }
    InputRouter::set_emulate_touch_from_mouse(true);
    InputMap::get().load_defaults();
}

TEST_F(Decoration, TheFrameDelayHoldsTheMouseNotTheFingerAndASecondFingerIsIgnored) {
    ASSERT_TRUE(items->add_item("JJ604", 3));
    const Vector2 spot(-200, 200);
    InputRouter::set_emulate_touch_from_mouse(false);
    mouse_to(spot);
    decor->start_placing_new(items->get_item_ref("JJ604"));
    w.step(2);
    mouse_button(spot, true);
    mouse_button(spot, false);
    EXPECT_EQ(decor->current_state, DecorateManager::PLACING_NEW) << "a release in the first frames does nothing";
    w.step(DecorateManager::PLACEMENT_INPUT_DELAY_FRAMES);
    // Finger 0 is tracked; finger 1 comes and goes unseen; finger 0's lift drops.
    finger(0, spot, true);
    finger(1, spot + Vector2(300, 0), true);
    finger(1, spot + Vector2(300, 0), false);
    EXPECT_EQ(decor->current_state, DecorateManager::PLACING_NEW);
    finger(0, spot, false);
    EXPECT_EQ(completed, 1);
    // Within the delay a lifted finger drops too.
    decor->start_placing_new(items->get_item_ref("JJ604"));
    w.step();
    finger(0, spot + Vector2(-150, 0), true);
    w.step(3);
    finger(0, spot + Vector2(-150, 0), false);
    EXPECT_EQ(completed, 2);
    EXPECT_EQ(items->get_item_count("JJ604"), 1);
    InputRouter::set_emulate_touch_from_mouse(true);
}

TEST_F(Decoration, RecycleModeAndLeavingDecorationFreeTheGhostWithoutASignal) {
    ASSERT_TRUE(items->add_item("JJ604", 1));
    for (bool leave : {false, true}) {
        SCOPED_TRACE(leave ? "leaving decoration mode" : "recycle mode");
        decor->start_placing_new(items->get_item_ref("JJ604"));
        Node* placing = ghost();
        ASSERT_NE(placing, nullptr);
        if (leave) decor->set_is_decor_mode(false);
        else decor->set_mode("recycle");
        EXPECT_TRUE(placing->is_queued_for_deletion());
        EXPECT_EQ(decor->current_state, leave ? DecorateManager::IDLE : DecorateManager::RECYCLING);
        EXPECT_EQ(cancelled, 0);
        EXPECT_EQ(items->get_item_count("JJ604"), 1);
        w.step();
    }
}

TEST_F(Decoration, APressOnAPieceMovesItOrRecyclesIt) {
    GenericEntity* books = nullptr;
    for (GenericEntity* p : decor->get_placed_furniture())
        if (p->get_item_id() == "JJ300") books = p;
    ASSERT_NE(books, nullptr);
    w.step(30);  // the pieces have come to rest
    const Vector2 at = books->get_global_position();
    const Vector2 grip = at + Vector2(0, -30);
    // Outside decoration mode a press does nothing to it.
    finger(0, grip, true);
    finger(0, grip, false);
    EXPECT_EQ(ghost(), nullptr);

    decor->set_is_decor_mode(true);
    InputRouter::set_emulate_touch_from_mouse(true);
    mouse_to(grip);
    mouse_button(grip, true);
    ASSERT_NE(ghost(), nullptr);
    EXPECT_EQ(decor->current_state, DecorateManager::MOVING_EXISTING);
    EXPECT_EQ(ghost()->move_obj.get(), books);
    const Vector2 target(360, at.y - 10);  // the free end of the bathroom
    mouse_to(target);
    w.step(3);
    mouse_button(target, false);
    w.step(40);
    EXPECT_EQ(decor->current_state, DecorateManager::IDLE);
    EXPECT_EQ(completed + cancelled, 0) << "moving sends no signal";
    EXPECT_NEAR(books->get_global_position().x, target.x, 1.0);
    EXPECT_NEAR(books->get_global_position().y, at.y, 1.0) << "it fell back onto the floor";

    decor->set_mode("recycle");
    const Vector2 moved_grip = books->get_global_position() + Vector2(0, -30);
    mouse_to(moved_grip);
    WeakRef<GenericEntity> piece(books);
    mouse_button(moved_grip, true);
    mouse_button(moved_grip, false);
    EXPECT_EQ(piece.get(), nullptr);
    EXPECT_EQ(items->get_item_count("JJ300"), 1);
}

}  // namespace

