// Moving house in the running main world: refusals, the swap with its furniture returned in one
// batch, the rollback, and the restore of house and wallpaper on load.
#include <gtest/gtest.h>

#include "engine/scene/scene_registry.h"
#include "game/characters/player.h"
#include "game/houses/decorate_manager.h"
#include "game/houses/house_manager.h"
#include "game/houses/ui_store/ui_store.h"
#include "game/interface/widget_layout.h"
#include "engine/core/translation.h"
#include "engine/ui/label.h"
#include "engine/ui/line_edit.h"
#include "game/houses/generic_entity.h"
#include "game/items/item_manager.h"
#include "game/simulation/game_system.h"
#include "game/simulation/services/toast_manager.h"
#include "game/simulation/world/room.h"
#include "game/simulation/world/world_scene.h"

#include "tests/game/simulation/menu/menu_test_world.h"

// Stands in for the NPC system: counts the calls that send the visitors away.
class VisitorProbe : public Node {
    OBJ_CLASS(VisitorProbe, Node)

public:
    int removed = 0;
    void remove_all_npc() { ++removed; }
    // Bound by name because GameSystem holds the NPC system as a plain Node, which is how the
    // probe gets into its place.
    static void bind_members(ClassBinder& b) { b.method("remove_all_npc", &VisitorProbe::remove_all_npc); }
};
REGISTER_CLASS(VisitorProbe);

namespace {

// Opens the main world with the shipped content and records what the house manager and the item
// manager signal. content is declared before w, so it is built first and outlives the world on the
// way down.
struct MovingHouse : testing::Test {
    ShippedContent content;
    MenuTestWorld w;
    HouseManager* hm = nullptr;
    ItemManager* items = nullptr;
    DecorateManager* decor = nullptr;
    // The time in seconds that the house manager is given instead of the real clock. It stands
    // still until a test changes it, so waits between moves are exact.
    int64_t clock = 2'000'000'000;
    std::vector<String> failed, applied;
    int updates = 0;

    // The managers are looked up after open_world, and the signals are connected last, so the
    // lists and the counter start without what opening the world set off.
    void SetUp() override {
        w.saving()->set_slot("1");
        w.open_world(12);
        hm = HouseManager::get();
        items = ItemManager::get();
        decor = dynamic_cast<DecorateManager*>(GameSystem::get()->decorate_manager.get());
        ASSERT_TRUE(hm && items && decor);
        // Reads the member at each call, so assigning to clock is enough to shift the manager's
        // time.
        hm->wall_clock = [this] { return clock; };
        hm->connect("house_apply_failed", Callable([this](const Array& a) { failed.push_back(a[0].to_string()); }));
        hm->connect("house_applied", Callable([this](const Array& a) { applied.push_back(a[0].to_string()); }));
        items->connect("item_updated", Callable([this](const Array&) { ++updates; }));
    }
    // The scene registry is static and outlasts the test. Registering the houses again puts back
    // the castle that one test replaces with its own scene.
    void TearDown() override { register_house_scenes(); }

    // Looked up at each call because a test can open the world a second time, and a stored node
    // would belong to the first.
    Node* house_parent() const { return w.tree.get_current_scene()->get_node_or_null(NodePath("WorldScene/HouseParent")); }
    // Takes the first child without a check, so it needs an open world with a house in it.
    Node* house() const { return house_parent()->get_child(0); }
    // Compares whole label texts below the toast container. Without a manager or a container the
    // answer is false, so an expectation of "no toast" also holds when there is nowhere to show
    // one.
    bool toast_shown(const String& text) const {
        ToastManager* toasts = ToastManager::get();
        Control* shown = toasts ? toasts->get_container() : nullptr;
        if (!shown) return false;
        for (Node* n : shown->find_children_of_class("Label"))
            if (object_cast<Label>(n)->get_text() == text) return true;
        return false;
    }
    // Null when the holder has been taken out of the tree.
    Node* background_parent() const {
        return w.tree.get_current_scene()->get_node_or_null(NodePath(HouseManager::background_parent_node_path));
    }
    // Counts over the whole tree, so compare a count from before with one from after.
    int panels() const { return int(w.tree.get_root()->find_children_of_class("OnetimeConfirmPanel").size()); }
    // Moves and lets the frame after the swap pass.
    void move(const String& id) {
        hm->apply_house(id);
        w.step();
    }
};

// Each refusal must leave the house id, the house scene and the busy flag as they were, and report
// its text once.
TEST_F(MovingHouse, RefusalsChangeNothing) {
    move("WP359");
    ASSERT_EQ(applied, std::vector<String>{"WP359"});
    const String scene = house()->get_scene_file_path();
    const int64_t moved_at = clock;
    struct Case {
        const char* name;
        int64_t at;  // wall clock
        const char* id;
        const char* message;
    };
    // The wait after a move is 5 s. The first case comes 60 s later, when the wait is over and the
    // same house is the one reason left to refuse. After 2 s, 5 - 2 = 3 remain. With the clock 10
    // s back the elapsed time is -10, so 5 + 10 = 15 remain.
    for (const Case& c : {Case{"same house", moved_at + 60, "WP359", "当前已使用该房屋"},
                          {"2 s after", moved_at + 2, "WP360", "操作过于频繁,请等待3秒后再试"},
                          {"clock set back", moved_at - 10, "WP360", "操作过于频繁,请等待15秒后再试"}}) {
        SCOPED_TRACE(c.name);
        failed.clear();
        clock = c.at;
        w.tree.set_time_scale(4.0);  // the wait is wall-clock time, whatever the game's speed
        hm->apply_house(c.id);
        w.step(2);
        EXPECT_EQ(failed, std::vector<String>{c.message});
        EXPECT_EQ(hm->current_house_id, "WP359");
        EXPECT_EQ(house()->get_scene_file_path(), scene);
        EXPECT_FALSE(hm->is_applying);
    }
    w.tree.set_time_scale(1.0);

    // The lock of the sleep and party states shows the message box and sends nothing.
    clock = moved_at + 5;
    // The clock already stands at the end of the wait, so what stops this move is the lock and not
    // the time.
    failed.clear();
    const int before = panels();
    hm->change_apply_state(false);
    hm->apply_house("WP360");
    w.step();
    // One more panel and an empty failed list: a locked move is told through the box, not through
    // house_apply_failed.
    EXPECT_EQ(panels(), before + 1);
    EXPECT_TRUE(failed.empty());
    EXPECT_EQ(hm->current_house_id, "WP359");
    hm->change_apply_state(true);
    // 5 s after the move it goes through.
    move("WP360");
    EXPECT_EQ(hm->current_house_id, "WP360");
    // Exactly 5 s is enough. It also shows that refusals leave the time stamp alone: had the
    // refusal at +60 been stamped, a move at +5 would have been turned down as a clock set back.
    EXPECT_EQ(hm->last_apply_time, moved_at + 5);
}

// Follows one move in two stages: what must be true when apply_house returns, and what waits for
// the next frame.
TEST_F(MovingHouse, MoveSwapsHouseAndBackgroundAndGivesThePiecesBack) {
    // Empties the world of its own furniture first, so the move has exactly the four pieces placed
    // below to give back.
    for (GenericEntity* piece : decor->get_placed_furniture()) decor->recycle_entity(piece, false);
    w.step();
    for (const char* id : {"JJ300", "JJ300", "JJ310", "JJ300"})
        ASSERT_TRUE(decor->place_furniture(items->get_item_ref(id), {-200, 200}, false));
    // Counted after placing, so the expected gains are just the pieces that come back: 3 of JJ300
    // and 1 of JJ310.
    const int64_t shelves = items->get_item_count("JJ300"), tvs = items->get_item_count("JJ310");
    auto* player = GameSystem::get()->player.get();
    // A spot away from the spawn point, so that the later homecoming shows as a change of
    // position.
    player->set_global_position({700, 100});
    auto* visitors = new VisitorProbe();
    w.tree.get_current_scene()->add_child(visitors);
    WeakRef<Node> npc_system = GameSystem::get()->npc_system;
    // The probe takes the place of the NPC system for the one call, and the real one goes back
    // straight after it, before any frame runs.
    GameSystem::get()->npc_system = WeakRef<Node>(visitors);
    // Reset here so that the signals from placing the pieces don't count.
    updates = 0;

    hm->apply_house("WP403");
    GameSystem::get()->npc_system = npc_system;
    EXPECT_EQ(visitors->removed, 1);
    // The swap is done in the call; the characters come home a frame later.
    EXPECT_TRUE(failed.empty());
    // Four pieces of two kinds come back, yet item_updated is sent once. Returning them one at a
    // time would send more.
    EXPECT_EQ(updates, 1);
    EXPECT_EQ(items->get_item_count("JJ300"), shelves + 3);
    EXPECT_EQ(items->get_item_count("JJ310"), tvs + 1);
    EXPECT_EQ(house_parent()->get_child_count(), 1);
    // The node gets the same name whichever house scene it was made from; the scene path tells the
    // houses apart.
    EXPECT_EQ(house()->get_name(), "house02");
    EXPECT_EQ(house()->get_scene_file_path(), "scene/house/Castle");
    ASSERT_EQ(background_parent()->get_child_count(), 1);
    EXPECT_EQ(background_parent()->get_child(0)->get_name(), "background");
    EXPECT_EQ(background_parent()->get_child(0)->get_scene_file_path(), "scene/background/BK_Castle");
    EXPECT_EQ(hm->current_house_id, "WP403");
    EXPECT_FALSE(hm->is_applying);
    // house_applied is sent with the homecoming in the next frame, so neither the signal nor the
    // new player position may show yet.
    EXPECT_TRUE(applied.empty());
    EXPECT_EQ(player->get_global_position(), Vector2(700, 100));
    w.step();
    EXPECT_EQ(applied, std::vector<String>{"WP403"});
    // Read after the swap and the frame, so the player is compared with the spawn point known at
    // that time.
    auto* spawn = dynamic_cast<Node2D*>(GameSystem::get()->home_spawn_point.get());
    EXPECT_EQ(player->get_global_position(), spawn->get_global_position());
    EXPECT_TRUE(decor->get_placed_furniture().empty());
    // The new house's room is the current room.
    EXPECT_TRUE(house()->is_ancestor_of(GameSystem::get()->current_room.get()));
}

// A store piece in the yard hands its shelf back before the move, and again after a failed one.
TEST_F(MovingHouse, TheShelfGoodsOfAStorePieceComeBackWithThePiece) {
    // Both counts depend on this stand: its shelf holds the goods, and the stand itself is one
    // more item to return.
    GenericEntity* stand = decor->place_furniture(items->get_item_ref("JJ2001"), {-300, 260}, false);
    ASSERT_NE(stand, nullptr);
    w.step(2);
    UIStore* store = stand->get_store_instance();
    ASSERT_NE(store, nullptr);
    ASSERT_TRUE(items->add_item("WP701", 5));
    w.step(2);
    ASSERT_FALSE(store->goods_cards().empty());
    store->select_goods(store->goods_cards()[0]);
    widget_layout::unique<LineEdit>(store, "PriceEdit")->set_text("15");
    widget_layout::unique<LineEdit>(store, "CountEdit")->set_text("4");
    ASSERT_TRUE(store->list_current_item());
    // 5 were added and 4 went on the shelf, which leaves 1 in the inventory.
    ASSERT_EQ(items->get_item_count("WP701"), 1);
    const int64_t stands = items->get_item_count("JJ2001");

    move("WP403");
    EXPECT_EQ(hm->current_house_id, "WP403");
    // The 4 from the shelf join the 1 that was left. Recycling the stand without emptying its
    // shelf first would lose them.
    EXPECT_EQ(items->get_item_count("WP701"), 5);
    EXPECT_EQ(items->get_item_count("JJ2001"), stands + 1);
    EXPECT_TRUE(toast_shown(tr(HouseManager::YARD_RETURNED_MESSAGE))) << "the player is told where the stall went";
}

TEST_F(MovingHouse, AMoveWithNothingInTheYardSaysNothingOfIt) {
    // Takes away outdoor pieces and leaves the others, since the message depends on something
    // coming back from the yard.
    for (GenericEntity* piece : decor->get_placed_furniture())
        if (piece->is_outdoor()) decor->recycle_entity(piece, false);
    w.step();
    // Gives the move a piece to return that must not bring up the yard message.
    ASSERT_TRUE(decor->place_furniture(items->get_item_ref("JJ300"), {-200, 200}, false));
    move("WP403");
    EXPECT_EQ(hm->current_house_id, "WP403");
    EXPECT_FALSE(toast_shown(tr(HouseManager::YARD_RETURNED_MESSAGE)));
}

// A house whose start takes the background holder away: the swap goes through, the holder is
// gone afterwards.
struct HolderThief : Node2D {
    // Runs while the new house enters the tree, which is in the middle of the swap, so the manager
    // meets the loss after the old house has been replaced.
    void _ready() override {
        if (Node* holder = SceneTree::get()->get_current_scene()->get_node_or_null(
                NodePath(HouseManager::background_parent_node_path))) {
            // Taken out of the tree at once, because queue_free alone would leave the holder to be
            // found until the end of the frame.
            holder->get_parent()->remove_child(holder);
            holder->queue_free();
        }
    }
};

// A failure after the swap must bring back the old house and its id. The furniture has already
// been collected by then and goes to the inventory instead of back to its place.
TEST_F(MovingHouse, AHolderGoneAfterTheSwapRollsBackAndReturnsThePieces) {
    move("WP359");
    // Gets past the 5 s wait, so that the move fails on the missing holder and not on the time.
    clock += 10;
    ASSERT_TRUE(decor->place_furniture(items->get_item_ref("JJ300"), {-200, 200}, false));
    const int64_t shelves = items->get_item_count("JJ300");
    const int64_t stamp = hm->last_apply_time;
    // Replaces the castle for the whole process; TearDown registers the real one again.
    SceneRegistry::register_scene("scene/house/Castle", [] { return static_cast<Node*>(new HolderThief()); });
    applied.clear();
    move("WP403");
    EXPECT_EQ(failed, std::vector<String>{"场景替换失败,请重试"});
    EXPECT_TRUE(applied.empty());
    EXPECT_EQ(hm->current_house_id, "WP359");
    EXPECT_EQ(house()->get_scene_file_path(), "scene/house/Rent_house01");
    EXPECT_EQ(house()->get_name(), "house02");
    // One more than before the move: the placed shelf came back once, and the rollback did not
    // return it a second time.
    EXPECT_EQ(items->get_item_count("JJ300"), shelves + 1);
    // The stamp stays that of the last successful move, so a failed one does not start a new wait.
    EXPECT_EQ(hm->last_apply_time, stamp);
    EXPECT_FALSE(hm->is_applying);
}

// A load works in steps: the call marks the manager busy with the old house still standing, the
// first frame brings the house, the second the wallpaper and the saved time.
TEST_F(MovingHouse, LoadRestoresHouseThenWallpaper) {
    bool busy_at_applied = false;
    hm->connect("house_applied", Callable([&](const Array&) { busy_at_applied = hm->is_applying; }));
    // The id is padded to show that it is trimmed. The three flags are saved as false, and the
    // checks below expect can_apply and can_place_furniture to be true all the same.
    hm->load_save_data(Dictionary{{"self", hm->get_path().str()},
                                  {"current_house_id", " WP398 "},
                                  {"current_room_background_id", "JJ1148"},
                                  {"last_apply_time", int64_t(123)},
                                  {"applied_at", "2026-01-01T00:00:00"},
                                  {"is_applying", false},
                                  {"can_apply", false},
                                  {"can_place_furniture", false}});
    EXPECT_TRUE(hm->is_applying);
    EXPECT_EQ(house()->get_scene_file_path(), "scene/house/Rent_house03");
    w.step();
    EXPECT_EQ(applied, std::vector<String>{"WP398"});
    // Listeners to house_applied still see the manager as busy; the flag drops after the signal.
    EXPECT_TRUE(busy_at_applied);
    EXPECT_FALSE(hm->is_applying);
    EXPECT_EQ(house()->get_scene_file_path(), "scene/house/Lighthouse");
    auto* room = dynamic_cast<Room*>(GameSystem::get()->current_room.get());
    ASSERT_TRUE(room && house()->is_ancestor_of(room));
    EXPECT_FALSE(room->get_background());
    // The saved 123 must not show yet: it arrives together with the wallpaper.
    EXPECT_EQ(hm->last_apply_time, 0);
    w.step();
    ASSERT_TRUE(room->get_background());
    EXPECT_EQ(room->get_background()->get_path(), TextureCache::load(items->get_item_ref("JJ1148")->image)->get_path());
    EXPECT_EQ(hm->current_room_background_id, "JJ1148");
    EXPECT_EQ(hm->last_apply_time, 123);
    EXPECT_TRUE(hm->can_apply);
    EXPECT_TRUE(hm->can_place_furniture);

    struct Case {
        const char* saved;
        const char* restored_id;
        const char* scene;
    };
    // Run in this order, since each load starts from the house the one before left. A blank id
    // restores nothing and keeps the lighthouse from above. An unknown id and the id of a piece of
    // furniture both fall back to WP361.
    for (const Case& c : {Case{"   ", "", "scene/house/Lighthouse"}, {"WP999", "WP361", "scene/house/Rent_house03"},
                          {"JJ1231", "WP361", "scene/house/Rent_house03"}}) {
        SCOPED_TRACE(c.saved);
        applied.clear();
        hm->load_save_data(Dictionary{{"current_house_id", c.saved}});
        w.step(2);
        EXPECT_EQ(hm->current_house_id, c.restored_id);
        EXPECT_EQ(house()->get_scene_file_path(), c.scene);
        // Tests the first character, which is the end mark for an empty id: no house was restored,
        // so no signal is expected.
        EXPECT_EQ(applied.size(), *c.restored_id ? 1u : 0u);
        EXPECT_FALSE(hm->is_applying);
    }
}

// Goes through the real save slot instead of a hand-made dictionary, so it covers writing the
// record as well as reading it.
TEST_F(MovingHouse, ASavedMoveComesBackWithTheSlot) {
    move("WP362");
    ASSERT_TRUE(hm->apply_room_background("JJ1208"));
    w.save_and_wait();
    w.open_world(12);
    // Fetched again because the pointer from SetUp was taken before the world was reopened.
    hm = HouseManager::get();
    EXPECT_EQ(hm->current_house_id, "WP362");
    EXPECT_EQ(hm->current_room_background_id, "JJ1208");
    // The clock was not changed after the move, so it still equals the time the move was stamped
    // with.
    EXPECT_EQ(hm->last_apply_time, clock);
    EXPECT_EQ(house()->get_scene_file_path(), "scene/house/Rent_house04");
    auto* room = dynamic_cast<Room*>(GameSystem::get()->current_room.get());
    ASSERT_TRUE(room && room->get_background());
}

}  // namespace
