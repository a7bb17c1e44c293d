// Decoration in the running main world: placing a piece through the ghost, moving and recycling
// pieces with presses on them, and the save and batched restore of the furniture list.
#include <gtest/gtest.h>

#include "engine/ui/scroll_container.h"

#include <functional>

#include "engine/input/input.h"
#include "engine/input/input_map.h"
#include "engine/input/input_router.h"
#include "engine/scene/camera_2d.h"
#include "engine/scene/point_light_2d.h"
#include "engine/scene/scene_registry.h"
#include "engine/scene/sprite_2d.h"
#include "engine/ui/button.h"
#include "game/houses/decorate_manager.h"
#include "game/houses/generic_blueprint.h"
#include "game/houses/generic_manager.h"
#include "game/houses/house_manager.h"
#include "game/houses/placement_item.h"
#include "game/houses/placement_ui.h"
#include "game/houses/radial_menu_button.h"
#include "game/houses/ui_store/ui_store.h"
#include "game/items/item_properties.h"
#include "game/items/item_manager.h"
#include "game/simulation/game_system.h"
#include "game/simulation/services/signal_manager.h"
#include "game/simulation/services/zoom_manager.h"
#include "game/simulation/world/touch_camera_controller.h"

#include "tests/game/simulation/menu/menu_test_world.h"

namespace {

// Shared set-up for the tests below. Each one gets its own opened world, and the shipped content
// is declared before that world, so it is built first and destroyed last. Tests drive the decorate
// manager directly or through injected input, then read back its state, its furniture list, the
// item counts and the three signal counters.
struct Decoration : testing::Test {
    ShippedContent content;
    MenuTestWorld w;
    DecorateManager* decor = nullptr;
    ItemManager* items = nullptr;
    // Running totals of the manager's three placement signals since SetUp. Tests that run several
    // placements in a loop must compare differences, not the totals themselves.
    int started = 0, completed = 0, cancelled = 0;

    void SetUp() override {
        InputRouter::attach(&w.tree, false);
        w.saving()->set_slot("1");
        w.open_world(12);
        decor = object_cast<DecorateManager>(GameSystem::get()->decorate_manager.get());
        items = ItemManager::get();
        // Both pointers are used without further checks in the tests. A failure here also ends
        // SetUp before connect would go through a null pointer, and gtest then skips the test
        // body.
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
        // Each event costs one whole frame, so a press and a release take two. Count these frames
        // too when a test depends on timing.
        InputRouter::inject(e);
        w.step();
    }
    void mouse_to(Vector2 world) { send(InputEvent::mouse_motion(screen(world), {})); }
    void mouse_button(Vector2 world, bool pressed, int button = MOUSE_BUTTON_LEFT) {
        send(InputEvent::mouse_button(screen(world), button, pressed));
    }
    void finger(int index, Vector2 world, bool pressed) { send(InputEvent::touch(index, screen(world), pressed)); }
    // Looked up afresh on each call, because the manager's ghost changes with every placement and
    // is null once a placement has ended.
    GenericBlueprint* ghost() const { return object_cast<GenericBlueprint>(decor->fur_bp.get()); }
};

TEST_F(Decoration, AGhostFollowsThePointerAndADropOnAFreeSpotPlacesOnePiece) {
    ASSERT_TRUE(items->add_item("JJ600", 2));
    const Vector2 spot(-200, 200);  // the living room, above its floor
    mouse_to(spot);
    decor->start_placing_new(items->get_item_ref("JJ600"));
    ASSERT_NE(ghost(), nullptr);
    EXPECT_EQ(started, 1);
    // Position and picture are checked after two frames, while the placeable state is read only
    // after twelve more.
    w.step(2);
    EXPECT_TRUE(ghost()->is_visible_in_tree());
    EXPECT_TRUE(ghost()->get_sprite()->get_texture().is_valid());
    EXPECT_LT(ghost()->get_global_position().distance_to(spot), 1.0);
    w.step(12);
    EXPECT_EQ(ghost()->get_is_valid_pos(), Blueprint::PLACEABLE);
}

// Zoomed in or out, the ghost stands under the pointer and turns placeable over the living room's
// floor, for the mouse and for a finger.
TEST_F(Decoration, AtAnyZoomTheGhostFollowsThePointerAndCanBePlaced) {
    auto* cam = object_cast<TouchCameraController>(ZoomManager::get()->main_cam.get());
    ASSERT_NE(cam, nullptr);
    // Eight items cover eight rounds: four zoom levels times two kinds of input, with one drop in
    // each.
    ASSERT_TRUE(items->add_item("JJ604", 8));
    const Vector2 spot(-200, 200);
    // Both ends of the camera's own zoom range are tried, with two fixed values between them.
    for (double zoom : {cam->min_zoom.x, 1.0, 1.6, cam->max_zoom.x}) {
        for (bool by_finger : {false, true}) {
            SCOPED_TRACE((by_finger ? "finger at zoom " : "mouse at zoom ") + std::to_string(zoom));
            cam->set_zoom({zoom, zoom});
            // The camera is aimed at the spot and then clamped, so the spot need not end up in the
            // middle of the view. The pointer helpers convert through the current camera
            // transform, which is why the camera is set and a frame run before any pointer event
            // is sent.
            cam->set_offset(spot);
            cam->clamp_offset();
            w.step();
            // With emulation off, the mouse rounds exercise the mouse path alone and the finger
            // rounds the touch path alone.
            InputRouter::set_emulate_touch_from_mouse(false);
            mouse_to(spot);
            decor->start_placing_new(items->get_item_ref("JJ604"));
            // Waits out the delay during which a mouse release is ignored. Without this wait the
            // mouse rounds would leave the piece unplaced.
            w.step(DecorateManager::PLACEMENT_INPUT_DELAY_FRAMES + 2);
            // A finger shows its position by touching down. The mouse is moved one unit away and
            // back instead, so the ghost has new motion to follow after the delay.
            if (by_finger) finger(0, spot, true);
            else mouse_to(spot + Vector2(1, 0)), mouse_to(spot);
            w.step(2);
            ASSERT_NE(ghost(), nullptr);
            EXPECT_LT(ghost()->get_global_position().distance_to(spot), 2.0);
            EXPECT_EQ(ghost()->get_is_valid_pos(), Blueprint::PLACEABLE);
            if (by_finger) finger(0, spot, false);
            else mouse_button(spot, true), mouse_button(spot, false);
            w.step(2);
            EXPECT_EQ(decor->current_state, DecorateManager::IDLE);
            // Takes the dropped piece away again, so the next round finds the same spot free.
            for (GenericEntity* p : decor->get_placed_furniture())
                if (p->get_item_id() == "JJ604") decor->recycle_entity(p, true);
            w.step();
            // The switch is a static of the router and not part of the fixture, so it is put back
            // after use.
            InputRouter::set_emulate_touch_from_mouse(true);
        }
    }
}

// One item per piece placed; no item when the placement ends any other way.
TEST_F(Decoration, EachWayAPlacementEndsTakesOneItemOnlyForAPlacedPiece) {
    // The first point lies over the living room's floor. The second is far above it, where the
    // ghost finds no base to stand on.
    const Vector2 free_spot(-200, 200), sky(0, -700);
    struct Case {
        const char* name;
        std::function<void()> end;
        bool placed;
    };
    // The lambdas capture the local points by reference and run later in this same function, so
    // those points are still alive. The comma operator runs its parts from left to right, which
    // keeps each press a frame ahead of its release.
    const std::vector<Case> cases{
        {"a mouse release on a free spot", [&] { mouse_button(free_spot, true), mouse_button(free_spot, false); },
         true},
        {"a finger lifted on a free spot",
         [&] { finger(0, free_spot, true), finger(0, free_spot, false); },
         true},
        {"a drop on a red ghost (no base area)",
         [&] { mouse_to(sky), w.step(2), mouse_button(sky, true), mouse_button(sky, false); }, false},
        {"Escape", [&] { send(InputEvent::key(SDLK_ESCAPE, true)), send(InputEvent::key(SDLK_ESCAPE, false)); }, false},
        {"the right button held", [&] { mouse_button(free_spot, true, MOUSE_BUTTON_RIGHT); }, false},
    };
    InputRouter::set_emulate_touch_from_mouse(false);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(items->add_item("JJ604", 1));
        const int64_t before = items->get_item_count("JJ604");
        // The signal counters carry over from one case to the next, so their values are noted here
        // and only the change is checked.
        const int done = completed, gone = cancelled;
        mouse_to(free_spot);
        decor->start_placing_new(items->get_item_ref("JJ604"));
        w.step(DecorateManager::PLACEMENT_INPUT_DELAY_FRAMES + 2);
        c.end();
        w.step(2);
        // Lets go of the right button that the last case leaves held down. It comes before the
        // checks, so they also show that this release starts or ends nothing further.
        mouse_button(free_spot, false, MOUSE_BUTTON_RIGHT);
        EXPECT_EQ(decor->current_state, DecorateManager::IDLE);
        EXPECT_EQ(ghost(), nullptr);
        EXPECT_EQ(completed - done, c.placed ? 1 : 0);
        EXPECT_EQ(cancelled - gone, c.placed ? 0 : 1);
        // With one item in stock, a placed piece leaves 0 and every other ending leaves 1. The
        // item is taken by the drop and not by the start of the placement.
        EXPECT_EQ(items->get_item_count("JJ604"), before - (c.placed ? 1 : 0));
        EXPECT_FALSE(w.tree.is_paused()) << "the pause overlay stays closed";
        for (GenericEntity* p : decor->get_placed_furniture())
            if (p->get_item_id() == "JJ604") decor->recycle_entity(p, false);
        // After this frame the remaining stock is removed, so each case starts from none and adds
        // exactly one.
        w.step();
        (void)items->force_remove_item("JJ604", items->get_item_count("JJ604"));
    }
    InputRouter::set_emulate_touch_from_mouse(true);
}

TEST_F(Decoration, TheFrameDelayHoldsTheMouseNotTheFingerAndASecondFingerIsIgnored) {
    ASSERT_TRUE(items->add_item("JJ604", 3));
    const Vector2 spot(-200, 200);
    InputRouter::set_emulate_touch_from_mouse(false);
    mouse_to(spot);
    decor->start_placing_new(items->get_item_ref("JJ604"));
    // Two frames here and one each for the press and the release put the release in the fourth
    // frame after the start, which must still fall inside the delay.
    w.step(2);
    mouse_button(spot, true);
    mouse_button(spot, false);
    EXPECT_EQ(decor->current_state, DecorateManager::PLACING_NEW) << "a release in the first frames does nothing";
    // Steps past the rest of the delay, so that what follows depends on finger tracking and not on
    // the frame count.
    w.step(DecorateManager::PLACEMENT_INPUT_DELAY_FRAMES);
    // Finger 0 is tracked; finger 1 comes and goes unseen; finger 0's lift drops.
    finger(0, spot, true);
    // The second finger lands 300 units away and lifts again while the first is still down. If its
    // lift counted, the placement would end here and the state check below would fail.
    finger(1, spot + Vector2(300, 0), true);
    finger(1, spot + Vector2(300, 0), false);
    EXPECT_EQ(decor->current_state, DecorateManager::PLACING_NEW);
    finger(0, spot, false);
    EXPECT_EQ(completed, 1);
    // Within the delay a lifted finger drops too.
    decor->start_placing_new(items->get_item_ref("JJ604"));
    w.step();
    // Set 150 units to the left, clear of the piece that was just placed on the spot.
    finger(0, spot + Vector2(-150, 0), true);
    w.step(3);
    finger(0, spot + Vector2(-150, 0), false);
    EXPECT_EQ(completed, 2);
    // Three items were added and two pieces placed, so one is left.
    EXPECT_EQ(items->get_item_count("JJ604"), 1);
    InputRouter::set_emulate_touch_from_mouse(true);
}

TEST_F(Decoration, RecycleModeAndLeavingDecorationFreeTheGhostWithoutASignal) {
    ASSERT_TRUE(items->add_item("JJ604", 1));
    for (bool leave : {false, true}) {
        SCOPED_TRACE(leave ? "leaving decoration mode" : "recycle mode");
        decor->start_placing_new(items->get_item_ref("JJ604"));
        // Keeps the pointer itself, because the manager may have let go of the ghost by the time
        // it is checked.
        Node* placing = ghost();
        ASSERT_NE(placing, nullptr);
        if (leave) decor->set_is_decor_mode(false);
        else decor->set_mode("recycle");
        // The node is only queued for deletion, so it can still be read here. The step at the end
        // of the round is what lets it go, and the pointer must not be used after that.
        EXPECT_TRUE(placing->is_queued_for_deletion());
        EXPECT_EQ(decor->current_state, leave ? DecorateManager::IDLE : DecorateManager::RECYCLING);
        // Unlike Escape or the right button, neither way out counts as a cancelled placement. The
        // item was never taken, so the stock stays at one.
        EXPECT_EQ(cancelled, 0);
        EXPECT_EQ(items->get_item_count("JJ604"), 1);
        w.step();
    }
}

TEST_F(Decoration, APressOnAPieceMovesItOrRecyclesIt) {
    GenericEntity* books = nullptr;
    // The piece comes from the furniture the world opens with, so nothing has to be placed first.
    for (GenericEntity* p : decor->get_placed_furniture())
        if (p->get_item_id() == "JJ300") books = p;
    ASSERT_NE(books, nullptr);
    w.step(30);  // the pieces have come to rest
    const Vector2 at = books->get_global_position();
    // Y grows downwards, so this is a point 30 units above the piece's origin. The same offset is
    // used to grip it again after the move.
    const Vector2 grip = at + Vector2(0, -30);
    // Outside decoration mode a press does nothing to it.
    finger(0, grip, true);
    finger(0, grip, false);
    EXPECT_EQ(ghost(), nullptr);

    decor->set_is_decor_mode(true);
    InputRouter::set_emulate_touch_from_mouse(true);
    mouse_to(grip);
    mouse_button(grip, true);
    // The press alone starts the move; no start call is made as for a new piece.
    ASSERT_NE(ghost(), nullptr);
    EXPECT_EQ(decor->current_state, DecorateManager::MOVING_EXISTING);
    // The ghost points back at the piece being moved, so the drop shifts that same entity instead
    // of creating another.
    EXPECT_EQ(ghost()->move_obj.get(), books);
    // The target is ten units above the height at which the piece rested. After the drop it should
    // keep the new x and sink those ten units back to its old y, which is why forty frames are run
    // before the position is read.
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
    // Recycling frees the entity, after which the raw pointer would dangle. The weak reference
    // turns null instead, so it can be tested.
    WeakRef<GenericEntity> piece(books);
    mouse_button(moved_grip, true);
    mouse_button(moved_grip, false);
    EXPECT_EQ(piece.get(), nullptr);
    // Recycling by a press gives the piece back as an item in stock.
    EXPECT_EQ(items->get_item_count("JJ300"), 1);
}

}  // namespace


namespace {

// A saved piece record of the placed-piece scene under the first room.
Dictionary piece_record(const String& item, Vector2 at) {
    // The filename must be the placed-piece scene, since the restore drops records that name
    // another scene or none.
    return Dictionary{{"filename", GenericEntity::SCENE}, {"parent", ""}, {"pos_x", at.x}, {"pos_y", at.y}, {"item_id", item}};
}

int count_of(DecorateManager* decor, const String& id) {
    int n = 0;
    // The comparison adds 1 for a match and 0 otherwise.
    for (GenericEntity* p : decor->get_placed_furniture()) n += p->get_item_id() == id;
    return n;
}

TEST_F(Decoration, ASavedListComesBackInBatchesOnceTheHouseIsInPlace) {
    Array list;
    // Sixty valid pieces in a row, 12 units apart, with x running from -400 to 308.
    for (int i = 0; i < 60; ++i) list.push_back(piece_record("JJ604", {-400.0 + i * 12, 150}));
    list.push_back(Dictionary{{"item_id", "JJ604"}});                                   // no filename: dropped
    list.push_back(Dictionary{{"filename", "scene/elsewhere"}, {"item_id", "JJ604"}});  // another scene: dropped
    HouseManager* houses = HouseManager::get();
    // Set by hand to imitate a house that is still being applied, so that loading only stores the
    // list.
    houses->is_applying = true;
    decor->load_save_data(Dictionary{{"furniture_list", list}});
    w.step(3);
    EXPECT_EQ(count_of(decor, "JJ604"), 0) << "held while the house manager applies";
    EXPECT_EQ(decor->get_placed_furniture().size(), 0u) << "the starting pieces were taken away";
    // The 60 good records and the 2 unusable ones are all still pending: filtering happens on
    // restore, not on load.
    EXPECT_EQ(decor->get_save_data()["furniture_list"].as_array().size(), 62u) << "nothing pending is lost";
    houses->is_applying = false;
    // The restore starts from this signal, sent once the applying flag is down. Until then no
    // saved piece was created, however many frames passed.
    houses->emit("house_applied", "WP361");
    std::vector<int> seen;
    // Pieces come back at most 25 to a frame, giving 25, 50 and then 60. The fourth frame shows
    // that nothing is added after the end. At the save check in the second frame, 50 restored
    // pieces and 12 pending records make 62.
    for (int frame = 0; frame < 4; ++frame) {
        w.step();
        seen.push_back(count_of(decor, "JJ604"));
        // A save taken meanwhile keeps every piece: restored and still to come.
        if (frame == 1) EXPECT_EQ(decor->get_save_data()["furniture_list"].as_array().size(), 62u);
    }
    EXPECT_EQ(seen, (std::vector<int>{25, 50, 60, 60}));
    EXPECT_FALSE(decor->_is_loading_pending_furniture);
    // The two unusable records were dropped along the way, so from here on a save holds only the
    // 60 real pieces.
    EXPECT_EQ(decor->get_save_data()["furniture_list"].as_array().size(), 60u);
}

TEST_F(Decoration, WithoutAHouseBeingAppliedTheListIsPlacedAtOnce) {
    // A save whose house id is blank restores no house: the furniture comes back at once.
    HouseManager::get()->load_save_data(Dictionary{{"current_house_id", "  "}});
    // No house_applied signal is sent in this test, so the piece can only appear if the load does
    // not wait for one.
    decor->load_save_data(Dictionary{{"furniture_list", Array{piece_record("JJ611", {-300, -100})}}});
    w.step(2);
    EXPECT_EQ(count_of(decor, "JJ611"), 1);
    EXPECT_TRUE(decor->has_saved_furniture());
}

// A saved piece whose item is gone has no picture and so no outline: nothing holds it up, and it
// stays where it was instead of falling for ever.
TEST_F(Decoration, APieceWithoutAnOutlineStaysWhereItWasRestored) {
    HouseManager::get()->load_save_data(Dictionary{{"current_house_id", "  "}});
    decor->load_save_data(Dictionary{{"furniture_list", Array{piece_record("NO_SUCH_PIECE", {-300, -100})}}});
    w.step(2);
    GenericEntity* lost = nullptr;
    // Searches the scene group instead of the manager's list, matching on the item id that the
    // piece keeps even though no such item exists.
    for (Node* n : w.tree.get_nodes_in_group("furniture"))
        if (auto* e = object_cast<GenericEntity>(n); e && e->get_item_id() == "NO_SUCH_PIECE") lost = e;
    ASSERT_NE(lost, nullptr);
    ASSERT_TRUE(lost->get_world_shapes().empty());
    const Vector2 at = lost->get_global_position();
    // Long enough for a falling piece to move well away. The position is then compared exactly,
    // with no tolerance, because the piece must not move at all.
    w.step(180);
    EXPECT_EQ(lost->get_global_position(), at);
}

TEST_F(Decoration, SetupFollowsTheItemsPlaceTypeAndData) {
    // One row of expected values per item. Wall pieces sit on layer 32, frozen and without
    // gravity; floor and yard pieces share layer 16 and fall. The z index rises from wall to floor
    // to yard.
    struct Case {
        const char* item;
        uint32_t layer;
        double gravity;
        bool frozen;
        int z;
        bool menu, store;
    };
    for (const Case& c : {Case{"JJ602", 32, 0, true, 0, true, false},   // wall
                          Case{"JJ603", 16, 1, false, 1, true, false},  // floor
                          Case{"JJ605", 16, 1, false, 2, false, true},  // yard
                          Case{"JJ610", 16, 1, false, 2, false, true}}) {
        SCOPED_TRACE(c.item);
        GenericEntity* p = decor->place_furniture(items->get_item_ref(c.item), {-200, 100}, false);
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->collision_layer, c.layer);
        // The mask equals the layer, so a piece looks for collisions only on its own layer: wall
        // pieces ignore floor pieces and the other way round.
        EXPECT_EQ(p->collision_mask, c.layer);
        EXPECT_EQ(p->gravity_scale, c.gravity);
        EXPECT_EQ(p->freeze, c.frozen);
        EXPECT_EQ(p->get_z_index(), c.z);
        // In these rows the pieces with a store are also the yard ones, and they answer to a
        // different set of lights from the indoor pieces.
        EXPECT_EQ(p->get_sprite()->light_mask, c.store ? 8 : 1);
        auto* menu = p->get_sprite()->get_node_as<RadialMenuButton>("RadialMenuButton");
        EXPECT_EQ(menu != nullptr, c.menu);
        if (menu) EXPECT_GE(menu->radius, 112.0);
        EXPECT_EQ(p->get_sprite()->get_node_or_null(NodePath("StoreButton")) != nullptr, c.store);
        EXPECT_EQ(p->get_store_instance() != nullptr, c.store);
        if (c.store) EXPECT_TRUE(p->get_store_instance()->get_parent()->is_in_group("store_group"));
    }
    // A store piece's record carries its panel's; the panel returns its shelf before recycling.
    GenericEntity* stall = decor->get_outdoor_furniture().back();
    EXPECT_EQ(stall->get_save_data()["store_data"].as_dict()["store_type"], Variant("jewelry"));

    // A lamp set up twice has one light; it shines by night only.
    GenericEntity* lamp = decor->place_furniture(items->get_item_ref("JJ600"), {-100, 100}, false);
    // Runs setup again on a lamp that is already placed. Setup has to notice the light it made
    // before, or a second one would be added.
    lamp->setup(items->get_item_ref("JJ600"));
    int lights = 0;
    // Lights made by setup carry a meta tag, which tells them apart from the sprite's other
    // children.
    for (Node* n : lamp->get_sprite()->get_children()) lights += n->has_meta(GenericEntity::FURNITURE_LIGHT_META);
    EXPECT_EQ(lights, 1);
    auto* light = object_cast<PointLight2D>(lamp->get_furniture_light());
    // The handler is called directly with a time of day, so the test need not wait for the clock:
    // 0.9 is night and gives energy 1.2, while 0.5 is day and gives 0.
    light->call("on_current_time_changed", Array{0.9});
    EXPECT_DOUBLE_EQ(light->energy, 1.2);
    light->call("on_current_time_changed", Array{0.5});
    EXPECT_DOUBLE_EQ(light->energy, 0.0);

    // Beds: a sleeping picture swaps in and back; a missing file or none keeps the picture.
    Ref<Item> no_file = items->get_item_ref("JJ611")->duplicate_item();
    // The properties get a copy of their own before custom_data is replaced. Editing a shared
    // object would also change the JJ611 item that the first row below relies on.
    no_file->properties = Ref<ItemProperties>(static_cast<ItemProperties*>(no_file->properties->duplicate().ptr()));
    no_file->properties->custom_data = Dictionary{{"sleeping_texture", "resource/no/such_picture.png"}};
    Ref<Item> none = items->get_item_ref("JJ611")->duplicate_item();
    none->properties = Ref<ItemProperties>(static_cast<ItemProperties*>(none->properties->duplicate().ptr()));
    none->properties->custom_data = Dictionary();
    struct Bed {
        const char* name;
        Ref<Item> item;
        bool swaps;
    };
    for (const Bed& b : {Bed{"with a sleeping picture", items->get_item_ref("JJ611"), true},
                         Bed{"naming no file", no_file, false},
                         Bed{"without one", none, false}}) {
        SCOPED_TRACE(b.name);
        auto* bed = object_cast<GenericEntity>(SceneRegistry::instantiate(GenericEntity::SCENE));
        // This bed is built from the scene and set up through its own manager, not placed by the
        // decorate manager. It joins a room before init is called.
        w.tree.get_nodes_in_group("room").front()->add_child(bed);
        bed->get_manager()->init(b.item);
        // Read after init, so these are the picture and tint that the item itself gave the bed.
        const Ref<Texture> awake = bed->get_sprite()->get_texture();
        const Color look = bed->get_sprite()->get_modulate();
        bed->set_sleeping_texture(true);
        EXPECT_EQ(bed->get_sprite()->get_texture() != awake, b.swaps);
        // Sleeping changes the picture only; the tint must stay as it was in all three cases.
        EXPECT_EQ(bed->get_sprite()->get_modulate(), look);
        bed->set_sleeping_texture(false);
        EXPECT_EQ(bed->get_sprite()->get_texture(), awake);
    }
}

TEST_F(Decoration, TheRandomLossTakesIndoorPiecesOnlyAndRefundsNothing) {
    // Empties the world first, so the random choices below have known candidates. With the beds
    // gone as well, both bed calls must return null.
    for (GenericEntity* p : decor->get_placed_furniture()) decor->recycle_entity(p, false);
    w.step();
    EXPECT_EQ(decor->get_random_bed(), nullptr);
    EXPECT_EQ(decor->set_bed_sleeping(true), nullptr);
    decor->place_furniture(items->get_item_ref("JJ605"), {-700, 250}, false);
    // One yard piece and one indoor piece make the random result certain: if yard pieces are
    // skipped, only JJ603 can be drawn.
    decor->place_furniture(items->get_item_ref("JJ603"), {-200, 200}, false);
    Ref<Item> lost = decor->random_recycle_furniture();
    ASSERT_TRUE(lost.is_valid());
    EXPECT_EQ(lost->id, "JJ603");
    EXPECT_EQ(items->get_item_count("JJ603"), 0);
    w.step();
    // Only the yard piece is left, so an empty result shows that it was passed over.
    EXPECT_FALSE(decor->random_recycle_furniture().is_valid()) << "the yard piece is never taken";
    EXPECT_EQ(decor->get_outdoor_furniture().size(), 1u);
}

}  // namespace

namespace {

TEST_F(Decoration, ThePlacementPanelListsOneTabAtATime) {
    std::vector<Node*> found = w.tree.get_root()->find_children_of_class("PlacementUI");
    ASSERT_EQ(found.size(), 1u);
    auto* panel = object_cast<PlacementUI>(found[0]);
    ASSERT_FALSE(panel->tabs.empty());
    EXPECT_EQ(panel->current_category, panel->tabs[0]->id);
    // The arrows wrap round both ways.
    panel->step_tab(-1);
    // From index 0, one step back lands on the last tab, and the next step forward returns to 0.
    EXPECT_EQ(panel->current_tab_index, int64_t(panel->tabs.size()) - 1);
    panel->step_tab(1);
    EXPECT_EQ(panel->current_tab_index, 0);
    while (panel->current_category != "桌椅") panel->step_tab(1);

    // The scroll bar shows from the second row of three cells on, and the list's own bar never.
    auto* bar = panel->get_node_as<Control>("Column/Body/VScrollBar");
    auto* scroll = panel->get_node_as<ScrollContainer>("Column/Body/Scroll");
    // Three items fill exactly one row of three, the longest list that needs no bar. The fourth,
    // added below, starts a second row.
    ASSERT_TRUE(items->add_item("JJ603", 1) && items->add_item("JJ604", 1) && items->add_item("JJ604", 1));
    w.step(2);
    EXPECT_EQ(panel->get_cells().size(), 3u);  // a slot each: furniture does not stack
    EXPECT_FALSE(bar->is_visible());
    (void)items->add_item("JJ603", 1);
    w.step(2);
    EXPECT_EQ(panel->get_cells().size(), 4u);
    EXPECT_TRUE(bar->is_visible());
    // Brings the list to 16 cells, or six rows, so that it is long enough to need scrolling.
    for (int i = 0; i < 12; ++i) (void)items->add_item("JJ603", 1);
    w.step(2);
    EXPECT_FALSE(scroll->is_v_bar_visible()) << "one bar for a long list";

    // A short press does nothing; a long one starts placing; recycle mode disables the cells.
    PlacementItem* cell = panel->get_cells().front();
    int presses = 0;
    cell->connect("pressed", Callable([&](const Array&) { ++presses; }));
    // The button's signals are emitted directly, so the length of the press is simply the number
    // of frames stepped between down and up.
    cell->get_button()->emit_signal("button_down");
    w.step(6);
    cell->get_button()->emit_signal("button_up");
    // Steps well past the length of a long press, to show that the early release stopped the count
    // and did not merely delay it.
    w.step(30);
    EXPECT_EQ(presses, 0);
    cell->get_button()->emit_signal("button_down");
    // The press is reported while the button is still down, with no button_up sent. Six frames are
    // too short and twenty are enough, so the limit lies between them.
    w.step(20);
    EXPECT_EQ(presses, 1);
    EXPECT_EQ(decor->current_state, DecorateManager::PLACING_NEW);
    // The panel gets out of the way during a placement and comes back when the placement is
    // cancelled.
    EXPECT_TRUE(panel->is_ui_hidden);
    decor->cancel_placement();
    EXPECT_FALSE(panel->is_ui_hidden);
    // The signal is sent by hand, so this checks the panel's reaction alone: true disables every
    // listed cell and false enables them again.
    SignalManager::get()->emit(SignalManager::PLACEMENT_MODE_CHANGED, true);
    for (PlacementItem* c : panel->get_cells()) EXPECT_TRUE(c->get_disabled());
    SignalManager::get()->emit(SignalManager::PLACEMENT_MODE_CHANGED, false);
    for (PlacementItem* c : panel->get_cells()) EXPECT_FALSE(c->get_disabled());
}

}  // namespace
