/*
 * Drives the fishing activity by stepping the scene tree by hand and reading back states, signals
 * and node properties. The scene fixture is built on the shared fishing world, so two managers
 * exist at once: the world's own `manager`, and `lake`, which belongs to the instantiated scene
 * and is the one the scene tests watch. Entering the water means raising a global flag on
 * GameSystem and initializing the lake; the session itself begins on a later tree step. The other
 * tests take single pieces such as haul building, the float, the fish flight and the water
 * surface, and call their methods directly.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/clock.h"
#include "engine/core/random.h"
#include "engine/render/glyph_table.h"
#include "engine/scene/line_2d.h"
#include "engine/scene/polygon_2d.h"
#include "engine/scene/scene_registry.h"
#include "engine/ui/label.h"
#include "game/activities/fishing/catch_point.h"
#include "game/activities/fishing/fish_fly_animation.h"
#include "game/activities/fishing/fishing_animation_controller.h"
#include "game/activities/fishing/fishing_controller.h"
#include "game/activities/fishing/fishing_player.h"
#include "game/activities/fishing/fishing_ui.h"
#include "game/activities/fishing/water.h"
#include "game/interface/item_display.h"
#include "game/items/item_slot.h"

#include "tests/game/activities/fishing_world.h"

namespace {

using M = FishingManager;

// Records what a fishing body is asked to play.
class RecordingBody : public Node {
    OBJ_CLASS(RecordingBody, Node)

public:
    std::vector<String> played;
    // The other two arguments are dropped, so tests compare which animations were asked for and in
    // which order.
    void play_animation(const String& name, bool, int64_t) { played.push_back(name); }
    // The animation controller holds its player as a plain Node reference, so this method has to
    // be reachable by its bound name.
    static void bind_members(ClassBinder& b) { b.method("play_animation", &RecordingBody::play_animation); }
};

// The shipped fishing scene in the test world, over a water of "TOOL".
class FishingScene : public FishingWorld {
protected:
    void SetUp() override {
        FishingWorld::SetUp();
        // The base fixture leaves this flag true. It is lowered before the scene is built so that
        // no session begins until a test calls enter_water.
        GameSystem::get()->fishing_tscn_is_active = false;
        scene = dynamic_cast<FishingUIRoot*>(SceneRegistry::instantiate(M::UI_SCENE));
        ASSERT_TRUE(scene);
        lake = scene->manager();
        lake->fish_database.push_back(fish("TOOL", FishData::COMMON));
        tree->get_current_scene()->add_child(scene);
        lake->connect("session_completed", Callable([this](const Array& a) { lake_sessions.push_back(a.get(1).as_array()); }));
        lake_controller = scene->get_node_as<FishingController>(NodePath("FishingController"));
        lake_controller->connect("fishing_started", Callable([this](const Array&) { ++starts; }));
        tree->step(0.02);
    }
    void enter_water() {
        GameSystem::get()->fishing_tscn_is_active = true;
        lake->initialize();
    }
    void leave_water() {
        lake->reset_session();
        GameSystem::get()->fishing_tscn_is_active = false;
    }

    FishingUIRoot* scene = nullptr;
    FishingManager* lake = nullptr;
    FishingController* lake_controller = nullptr;
    std::vector<Array> lake_sessions;
    int starts = 0;
};

TEST_F(FishingScene, EachActivationStartsOneSessionAndAFailedAttemptStartsTheNext) {
    queue_event_in(300);
    enter_water();
    tree->step(0.02);
    // A second step while the scene stays active must not start again, and 0.04 s in total is too
    // short for the cast to end.
    tree->step(0.02);
    EXPECT_EQ(starts, 1);
    EXPECT_EQ(lake->current_state, M::CASTING);
    EXPECT_TRUE(lake_controller->is_fishing);
    // A failed attempt re-arms the controller: the next physics step starts a new session.
    lake->on_fishing_failed("QTE失败");
    EXPECT_FALSE(lake_controller->is_fishing);
    tree->step(0.02);
    EXPECT_EQ(starts, 2);
    EXPECT_EQ(lake->current_state, M::CASTING);
    // Leaving and coming back starts one more; with no future event that session ends at
    // once and the controller stays quiet while the scene stays active.
    leave_water();
    tree->step(0.02);
    EXPECT_FALSE(lake_controller->is_fishing);
    logic->event_queue.clear();
    enter_water();
    tree->step(0.02);
    EXPECT_EQ(starts, 3);
    // Twenty steps of 0.05 s give the controller a full second in which a retry would show up as a
    // fourth start.
    for (int i = 0; i < 20; ++i) tree->step(0.05);
    EXPECT_EQ(starts, 3);
    EXPECT_EQ(lake->current_state, M::IDLE);
    EXPECT_FALSE(lake_controller->is_fishing);
}

TEST_F(FishingScene, ARefusedStartWaitsForTheNextActivation) {
    queue_event_in(300);
    enter_water();
    lake->change_state(M::SHOWING_RESULT);  // a round still showing its panel refuses a session
    tree->step(0.02);
    // The signal fires for the refused attempt too, so `starts` counts attempts and not sessions
    // that got under way.
    EXPECT_EQ(starts, 1);
    EXPECT_FALSE(lake_controller->is_fishing);
    // The obstacle is gone and the scene is still active, yet no retry may follow: the refused
    // attempt has used up this activation.
    lake->change_state(M::IDLE);
    tree->step(0.5);
    EXPECT_EQ(starts, 1);
    EXPECT_EQ(lake->current_state, M::IDLE);
}

TEST_F(FishingScene, LeavingAnAutomaticSessionShowsTheHaulItKept) {
    queue_event_in(600);
    GameSystem::get()->fishing_mode = M::AUTO;
    // The perk is 0 while the session starts and 20 when it is left, so the haul depends on the
    // value in force at leaving.
    give_job_perk("increase_fishing_attempts", 0);
    enter_water();
    tree->step(0.02);
    ASSERT_EQ(lake->current_mode, M::AUTO);
    ASSERT_TRUE(lake->session_record()->is_active);
    give_job_perk("increase_fishing_attempts", 20);  // twenty-odd candidates: some are kept
    // Which candidates are kept is random. Seeding right before leaving makes the draw repeatable,
    // so the non-empty check does not depend on luck.
    Random::seed(21);
    leave_water();
    // No step is needed first: reset_session reports the session before it returns.
    ASSERT_EQ(lake_sessions.size(), 1u);
    ItemDisplay* display = scene->haul_display();
    ASSERT_TRUE(display);
    EXPECT_FALSE(lake_sessions[0].empty());
    EXPECT_TRUE(display->is_visible());
    // Holds only if every entry of the haul put exactly one TOOL into the inventory.
    EXPECT_EQ(int64_t(lake_sessions[0].size()), items->get_item_count("TOOL"));
    EXPECT_FALSE(lake->animation_controller()->is_playing);
}

TEST(FishingHaul, OneStackPerFishInFirstSeenOrderWithItemsMadeFromTheRecords) {
    Array results;
    // The two B entries merge into one slot of quantity 2, A follows with 1, and GHOST keeps a
    // slot although no record describes it.
    for (const char* id : {"B", "A", "B", "", "GHOST"}) results.push_back(Dictionary{{"fish_id", id}});
    Ref<FishData> a = FishingWorld::fish("A", FishData::RARE), b = FishingWorld::fish("B", FishData::LEGENDARY);
    b->image = "pic/b";
    Array slots;
    Dictionary custom;
    // The records are given as A then B while the results begin with B, so the expected order can
    // come only from the results. Slots and custom are filled in place.
    FishingUIRoot::build_haul(results, Array{a, b}, slots, custom);
    ASSERT_EQ(slots.size(), 3u);
    EXPECT_EQ(Ref<ItemSlot>(slots[0])->item_id, "B");
    EXPECT_EQ(Ref<ItemSlot>(slots[0])->quantity, 2);
    EXPECT_EQ(Ref<ItemSlot>(slots[1])->item_id, "A");
    EXPECT_EQ(Ref<ItemSlot>(slots[1])->quantity, 1);
    EXPECT_EQ(Ref<ItemSlot>(slots[2])->item_id, "GHOST");
    Ref<Item> made(custom.get("B"));
    ASSERT_TRUE(made.is_valid());
    EXPECT_EQ(made->image, "pic/b");
    EXPECT_EQ(made->tags, (Array{"fish", "rarity_3"}));
    EXPECT_FALSE(custom.has("GHOST"));
}

TEST_F(FishingScene, TheHaulDisplayListsCountsAndLeavesOutFishKnownNowhere) {
    ItemDisplay* display = scene->haul_display();
    ASSERT_TRUE(display);
    Array slots;
    Dictionary custom;
    Array results;
    // TOOL is in the lake's database and EGG is not, yet both get a row; GHOST is known to neither
    // the database nor the items, so its slot is dropped at display time.
    for (const char* id : {"TOOL", "EGG", "TOOL", "GHOST"}) results.push_back(Dictionary{{"fish_id", id}});
    FishingUIRoot::build_haul(results, lake->fish_database, slots, custom);
    display->show_items(slots, custom);
    std::vector<String> counts;
    // The container also holds its template row, which has to be skipped or its label would be
    // counted as well.
    for (Node* row : display->find_child("ItemContainer")->get_children())
        if (row->get_name() != "TemplateSlot")
            counts.push_back(dynamic_cast<Label*>(row->find_child("CountLabel"))->get_text());
    EXPECT_EQ(counts, (std::vector<String>{"x2", "x1"}));
}

TEST_F(FishingWorld, TheBodyHoldsTheSmallestRodCarriedAndKeepsItsLookWithoutAWardrobe) {
    auto slots = [](std::initializer_list<const char*> ids) {
        Array a;
        for (const char* id : ids) a.push_back(Ref<ItemSlot>(new ItemSlot(id, 1)));
        a.push_back(Ref<ItemSlot>(new ItemSlot("WP121", 0)));  // an emptied slot counts for nothing
        return a;
    };
    // The lowest index among the carried rods wins, and carrying none gives 0 as well. WP24 alone
    // is 2, and adding a real WP121 brings it to 0; if the emptied WP121 slot counted, every one
    // of these lists would give 0.
    EXPECT_EQ(FishingPlayer::rod_index(slots({})), 0);
    EXPECT_EQ(FishingPlayer::rod_index(slots({"WP39", "WP145", "WP24"})), 1);
    EXPECT_EQ(FishingPlayer::rod_index(slots({"WP24", "WP121"})), 0);
    EXPECT_EQ(FishingPlayer::rod_index(slots({"WP24"})), 2);
    auto* body = new FishingPlayer();
    tree->get_current_scene()->add_child(body);
    const Ref<SkeletonSkin> before = body->sprite()->get_skin();
    body->dress(1);
    EXPECT_EQ(body->sprite()->get_skin(), before);
    // Skin names run one ahead of the index, so index 1 asks for Fishing_2. The missing panel is
    // logged once and the skin stays as it was.
    EXPECT_EQ(count_lines("MenuManager.change_skin_panel不存在: Set/Fishing_2"), 1);
}

TEST_F(FishingWorld, StoppingTheLoopDuringAPauseEndsItsCycleOnFishing) {
    auto* body = new RecordingBody();
    tree->get_current_scene()->add_child(body);
    auto* loop = new FishingAnimationController();
    loop->player = WeakRef<Node>(body);
    tree->get_current_scene()->add_child(loop);
    loop->start_animation();
    tree->step(2.0);  // in the wait
    EXPECT_EQ(body->played, (std::vector<String>{"Fishing_start", "Fishing"}));
    // Stopping does not cut the running wait short; the cycle notices it at a later check, so two
    // more animations are still recorded.
    loop->stop_animation();
    tree->step(5.0);
    // The bite step still plays, then its check ends the cycle.
    EXPECT_EQ(body->played, (std::vector<String>{"Fishing_start", "Fishing", "Fishing_Continuous", "Fishing"}));
    // A full cycle, restarted every 11.5 s.
    body->played.clear();
    loop->start_animation();
    // 120 steps of 0.1 s make 12 s: one whole cycle and half a second of the next, enough for a
    // second Fishing_start but not for the Fishing after it.
    for (int i = 0; i < 120; ++i) tree->step(0.1);
    EXPECT_EQ(body->played, (std::vector<String>{"Fishing_start", "Fishing", "Fishing_Continuous", "Fishing_End",
                                                 "Fishing_start"}));
}

TEST_F(FishingWorld, AHookedRareFishBobsTheFloatTwiceAsFastAfterAStop) {
    auto* point = new CatchPoint();
    tree->get_current_scene()->add_child(point);
    point->listen_to(manager);
    // Starts with a frequency unlike the resting 6, so the later 12 proves that the stop restored
    // it: doubling a leftover 9 would give 18.
    point->_begin_move(50, 9);
    point->_stop_move();
    manager->current_fish = fish("TOOL", FishData::RARE);
    manager->change_state(M::FISH_HOOKED);
    EXPECT_TRUE(point->is_moving);
    EXPECT_DOUBLE_EQ(point->wave_amplitude, 30.0);
    EXPECT_DOUBLE_EQ(point->wave_frequency, 12.0);
    const double rest_x = point->get_position().x;
    tree->step(0.1);
    EXPECT_DOUBLE_EQ(point->get_position().x, rest_x);
    // The bob is a sine of time, so the vertical speed is its derivative: amplitude times
    // frequency times the cosine.
    EXPECT_NEAR(point->velocity.y, 30.0 * 12.0 * std::cos(12.0 * point->bob_time), 1e-9);
    manager->emit("fishing_completed", true, Variant(), 0.0);
    EXPECT_FALSE(point->is_moving);
    EXPECT_DOUBLE_EQ(point->wave_frequency, 6.0);
}

TEST_F(FishingWorld, AFlightLandsOnItsTargetOutlinedInTheRarityColour) {
    // The picture comes from the glyph table, so the row for pic/fish is written and the table
    // reloaded before the flight begins.
    root.write("art/glyphs.csv", "path,emoji,background,size\npic/fish,🐟,,64\n");
    GlyphTable::reload();
    Ref<FishData> epic = fish("TOOL", FishData::EPIC);
    epic->image = "pic/fish";
    auto* flight = new FishFlyAnimation();
    tree->get_current_scene()->add_child(flight);
    flight->flight_duration = 2.4;
    int landed = 0;
    flight->connect("animation_completed", Callable([&landed](const Array&) { ++landed; }));
    flight->play_fly_animation(epic, 30, {100, 500}, {400, 100});
    ASSERT_TRUE(flight->picture());
    EXPECT_EQ(flight->picture()->outline_color, Color::from_html("#A020F0"));
    // Half of the 2.4 s. Progress is eased as the cube of time, 0.5³ = 0.125, which puts x at
    // 137.5.
    tree->step(1.2);
    // Halfway in time is an eighth of the way along the path, raised by the arc.
    EXPECT_NEAR(flight->get_global_position().x, 100 + 300 * 0.125, 1e-6);
    // Up to 2 s of steps cover the 1.2 s that remain. The loop ends on the landing frame, so the
    // final pose is read before another frame runs.
    for (int i = 0; i < 40 && !landed; ++i) tree->step(0.05);
    EXPECT_EQ(landed, 1);
    EXPECT_NEAR(flight->get_global_position().x, 400, 1e-9);
    EXPECT_NEAR(flight->get_global_position().y, 100, 1e-9);
    EXPECT_NEAR(flight->picture()->get_rotation(), 2 * M_PI, 1e-9);
    EXPECT_NEAR(flight->picture()->get_scale().x, 0.5 * 0.8, 1e-9);

    // Without a picture: freed at once, no completion.
    auto* bare = new FishFlyAnimation();
    tree->get_current_scene()->add_child(bare);
    // Shares the counter with the first flight, so a stray completion here would raise it to 2.
    bare->connect("animation_completed", Callable([&landed](const Array&) { ++landed; }));
    bare->play_fly_animation(fish("TOOL", FishData::COMMON), 30, {}, {});
    EXPECT_TRUE(bare->is_queued_for_deletion());
    tree->step(0.5);
    EXPECT_EQ(landed, 1);
}

// Uses round numbers: 64 segments leave 63 gaps, and 630 px over 63 gaps is 10 px each. The tests
// call splash and update_physics themselves instead of stepping the tree.
class WaterSurface : public FishingWorld {
protected:
    Water* water_of(int64_t segments) {
        auto* w = new Water();
        w->water_size = {630, 100};
        w->segment_count = segments;
        w->set_position({10, 200});
        tree->get_current_scene()->add_child(w);
        return w;
    }
    // Compares exactly, without a tolerance, because the two outermost segments on each side are
    // held at rest and not merely damped. Needs at least two segments, or n - 2 wraps around.
    static bool ends_at_rest(const Water& w) {
        const size_t n = w.segments.size();
        for (size_t k : {size_t(0), size_t(1), n - 2, n - 1})
            if (w.segments[k].height != w.surface_pos_y || w.segments[k].velocity != 0.0) return false;
        return true;
    }
};

TEST_F(WaterSurface, ASplashSetsTheSegmentUnderItAndTheEndsStayPinned) {
    Water* w = water_of(64);  // segments every 10 px from x = 10
    // The index is the distance from the water's left edge divided by 10, rounded down and
    // clamped: 329.99 gives 31.999 and so 31, 645 gives 63.5 and so 63, and -500 gives 0.
    struct Case {
        double x;
        size_t segment;
    } cases[] = {{10, 0}, {329.99, 31}, {330, 32}, {-500, 0}, {5000, 63}, {645, 63}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x);
        // Several cases share a segment and all set the same velocity, so without a fresh surface
        // an earlier splash could satisfy a later check.
        w->rebuild();
        w->splash({c.x, 200}, -42);
        EXPECT_EQ(w->segments[c.segment].velocity, -42);
    }
    // These hit segments 0, 1, 32, 62 and 63. The surface is not rebuilt in between, so the ends
    // must also hold against waves left by earlier splashes.
    for (double x : {10.0, 20.0, 330.0, 630.0, 640.0}) {
        w->splash({x, 200}, 100);
        w->update_physics(1.0 / 60);
        EXPECT_TRUE(ends_at_rest(*w));
    }
    // With two or three segments, each one belongs to a pinned end, so nothing can move.
    for (int64_t n : {2, 3}) {
        SCOPED_TRACE(n);
        Water* flat = water_of(n);
        flat->splash({100, 200}, -100);
        for (int i = 0; i < 10; ++i) flat->update_physics(1.0 / 60);
        for (const Water::Segment& s : flat->segments) EXPECT_EQ(s.height, flat->surface_pos_y);
    }
}

TEST_F(WaterSurface, ALoneSplashSpreadsBothWaysAndDiesAway) {
    Water* w = water_of(64);
    // x = 330 is segment 32; segments 22 and 42, watched below, lie ten to either side.
    w->splash({330, 200}, -100);
    double peak_left = 0, peak_right = 0;
    for (int i = 0; i < 30; ++i) {
        w->update_physics(1.0 / 60);
        peak_left = std::max(peak_left, std::fabs(w->segments[22].height - w->surface_pos_y));
        peak_right = std::max(peak_right, std::fabs(w->segments[42].height - w->surface_pos_y));
        for (const Water::Segment& s : w->segments) {
            EXPECT_LE(std::fabs(s.height - w->surface_pos_y), Water::MAX_HEIGHT_OFFSET + 1e-9);
            EXPECT_LE(std::fabs(s.velocity), Water::MAX_VELOCITY * 2);
        }
    }
    EXPECT_GT(peak_left, 0.01);
    EXPECT_GT(peak_right, 0.01);
    // 6000 steps are 100 s of simulated time, after which the damping must have flattened the
    // waves.
    for (int i = 0; i < 6000; ++i) w->update_physics(1.0 / 60);
    for (const Water::Segment& s : w->segments) EXPECT_NEAR(s.height, w->surface_pos_y, 0.01);

    // A runaway segment is back at rest after one step.
    w->segments[30].height = std::nan("");
    w->segments[31].velocity = INFINITY;
    w->update_physics(1.0 / 60);
    for (const Water::Segment& s : w->segments) {
        EXPECT_TRUE(std::isfinite(s.height));
        EXPECT_TRUE(std::isfinite(s.velocity));
    }
    // The line follows the segments, closed at rest height at both ends.
    w->update_visuals();
    // 64 segments give 66 line points, and the fill adds two more for 68. Points are local to the
    // node, so the first x is 0 and not 10.
    ASSERT_EQ(w->surface_line()->points.size(), w->segments.size() + 2);
    EXPECT_EQ(w->surface_line()->points.front(), Vector2(0, w->surface_pos_y));
    EXPECT_EQ(w->fill_polygon()->polygon.size(), w->segments.size() + 4);
}

}  // namespace

REGISTER_CLASS(RecordingBody);
