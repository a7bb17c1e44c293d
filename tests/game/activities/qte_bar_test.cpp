/*
 * Tests the reaction bars, the plain one and the fishing one built on it. Bars are put into the
 * fixture's scene, then moved on either by stepping the tree or by calling their timer and step
 * handlers directly. The end of a game arrives through a signal whose result the fixture collects.
 */
#include "engine/core/random.h"
#include "engine/scene/scene_registry.h"
#include "engine/ui/base_button.h"
#include "engine/ui/range.h"
#include "game/activities/fishing/qte_bar.h"
#include "game/items/buff_modules/fishing_module.h"

#include "tests/game/items/crafting/crafting_world.h"

namespace {

// The crafting world brings the buff handler, the inventory and a scene to show bars in.
class QteBarTest : public CraftingWorld {
protected:
    // Makes a bar from its scene and connects it before any game starts, so no ending is missed.
    // Each one adds an entry to results: true for a win, false for a loss.
    template <typename T>
    T* bar(const char* scene) {
        auto* b = dynamic_cast<T*>(SceneRegistry::instantiate(scene));
        tree->get_current_scene()->add_child(b);
        b->connect("game_overed", Callable([this](const Array& a) { results.push_back(a.get(0).to_bool()); }));
        return b;
    }
    // Only rarity and behaviour pattern vary, as these are the values the rates are compared
    // against.
    static Ref<FishData> fish(int64_t rarity, int64_t pattern) {
        Ref<FishData> f = Ref<FishData>::make();
        f->fish_id = "TOOL";
        f->display_name = "fish";
        f->rarity = rarity;
        f->qte_behavior_pattern = pattern;
        return f;
    }
    static Range* progress(QTEBar* b, const char* name) { return dynamic_cast<Range*>(b->get_node("%" + String(name))); }
    static Control* cursor(QTEBar* b) { return dynamic_cast<Control*>(b->get_node("%Cursor")); }
    std::vector<bool> results;
};

TEST_F(QteBarTest, APressAtTheTopStaysAndTheCursorRestsAtTheBottom) {
    auto* b = bar<QTEBar>(QTEBar::SCENE);
    b->start_qte();
    ASSERT_TRUE(b->is_visible());
    tree->step(0.5);
    EXPECT_DOUBLE_EQ(cursor(b)->get_position().y, b->cursor_bottom_position);
    // y grows downwards, so this is 20 below the top. The press would carry the cursor past the
    // edge; it has to stop there and still be there 0.19 seconds later.
    cursor(b)->set_position({cursor(b)->get_position().x, b->cursor_top_position + 20});
    b->_on_click_button_pressed();
    tree->step(0.19);
    EXPECT_GE(cursor(b)->get_position().y, b->cursor_top_position);
    EXPECT_LT(cursor(b)->get_position().y, b->cursor_top_position + 1);
}

TEST_F(QteBarTest, BothBarsFullAtOneStepLoseAndTheSuccessBarStaysAtOrAboveZero) {
    auto* b = bar<FishingQTE>(FishingQTE::SCENE);
    b->init_fishing_qte(fish(FishData::COMMON, FishData::SMOOTH));
    b->is_interacting = false;
    // A tick without interaction lowers the success bar, which is already at zero and must stay
    // there.
    b->_on_tick_timer_timeout();
    EXPECT_EQ(progress(b, "SuccessProgress")->get_value(), 0.0);
    progress(b, "SuccessProgress")->set_value(100);
    // The end bar lacks only 0.5, so the next step fills it while the success bar is full too. The
    // loss takes precedence and is reported once.
    progress(b, "EndProgress")->set_value(99.5);
    b->time_step();
    EXPECT_EQ(results, std::vector<bool>{false});
    EXPECT_FALSE(b->is_visible());
}

TEST_F(QteBarTest, ShortDrawsSendTheHitZoneToTheFarHalf) {
    Random::seed(3);
    QTEBar b;
    b.hit_zone_top_position_range = 0;
    b.hit_zone_bottom_position_range = 100;
    // The range is only 100 long, so every draw falls short of 1000 and the fallback is used each
    // time: from 10 it goes to 50 or beyond, from 90 to 50 or less.
    b.hit_zone_min_move_distance = 1000;
    for (int i = 0; i < 20; ++i) {
        EXPECT_GE(b.pick_hit_zone_target(10), 50);
        EXPECT_LE(b.pick_hit_zone_target(90), 50);
    }
}

TEST_F(QteBarTest, TheFishAndTheBuffsSetTheRates) {
    Ref<FishingModule> hook = Ref<FishingModule>::make();
    hook->increased_hook_time = 5.0;
    // The buff has to be in place before init_fishing_qte, because the rates are checked straight
    // after that call.
    with_module(BuffSlot::on_fishing_qte_setup, hook);
    auto* b = bar<FishingQTE>(FishingQTE::SCENE);
    b->init_fishing_qte(fish(FishData::LEGENDARY, FishData::PAUSING));
    EXPECT_DOUBLE_EQ(b->cursor_down_speed, 450.0);
    EXPECT_NEAR(b->hit_zone_move_duration, 0.385, 1e-9);
    EXPECT_DOUBLE_EQ(b->end_progress_increase_value, 10.0 / 15.0);
    EXPECT_DOUBLE_EQ(b->success_progress_decrease_value, 2.5);
}

TEST_F(QteBarTest, NoFishNoStart) {
    auto* b = bar<FishingQTE>(FishingQTE::SCENE);
    b->init_fishing_qte(Ref<FishData>());
    EXPECT_FALSE(b->is_game_running);
    EXPECT_FALSE(b->is_visible());
    // A missing fish is not a lost game: nothing is reported.
    EXPECT_TRUE(results.empty());
}

}  // namespace
