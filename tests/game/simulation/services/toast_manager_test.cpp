/*
 * Drives the real toast service frame by frame and checks what reaches the screen, the active and
 * pending counts, and the printed lines. A test requests toasts, moves time on with advance, then
 * finds the views by their text and reads their place, opacity and scale. A print sink fills the
 * warning and error lists that the tests compare with exact messages. The scene registry and the
 * content root are shared by the whole process, so a change to either is undone before the next
 * test.
 */
#include "game/simulation/services/toast_manager.h"

#include <cmath>
#include <gtest/gtest.h>
#include <vector>

#include "engine/core/paths.h"
#include "engine/core/print.h"
#include "engine/scene/scene_registry.h"
#include "engine/scene/scene_tree.h"
#include "engine/scene/timer.h"
#include "engine/ui/label.h"
#include "engine/ui/theme_style_box.h"
#include "game/simulation/services/toast_view.h"

#include "tests/game/simulation/services/toast_fixture.h"

namespace {

class ToastTest : public ToastFixture {
protected:
    // The sink goes in after the base setup, so lines printed while the service is being built are
    // not counted. The tests rely on this when they expect exactly one warning after the first bad
    // request.
    void SetUp() override {
        ToastFixture::SetUp();
        sink_ = add_print_sink([this](PrintChannel c, const String& t) {
            if (c == PrintChannel::WARNING) warnings_.push_back(t);
            if (c == PrintChannel::ERROR) errors_.push_back(t);
        });
    }
    // The sink's lambda holds this fixture's address, so it has to be removed before the fixture
    // is destroyed.
    void TearDown() override {
        remove_print_sink(sink_);
        ToastFixture::TearDown();
    }

    // The toast views on screen, oldest first (fading ones included until they are freed).
    std::vector<ToastView*> views() const {
        // The order is the container's child order, which the texts() comparison in the queue test
        // depends on. Children of other types are skipped, and so is a view already queued for
        // deletion, even though it is still in the tree.
        std::vector<ToastView*> out;
        for (Node* n : toasts_->get_container()->get_children())
            if (auto* v = dynamic_cast<ToastView*>(n); v && !v->is_queued_for_deletion()) out.push_back(v);
        return out;
    }
    std::vector<String> texts() const {
        std::vector<String> out;
        for (ToastView* v : views()) out.push_back(v->get_label()->get_text());
        return out;
    }
    // Gives null for a toast that is still waiting as well as for one that has gone, so a test can
    // check either state. With two toasts of the same text it would find the older one, so the
    // tests give each toast its own text.
    ToastView* view_of(const String& text) const {
        for (ToastView* v : views())
            if (v->get_label()->get_text() == text) return v;
        return nullptr;
    }

    std::vector<String> warnings_;
    std::vector<String> errors_;
    int sink_ = 0;
};
}  // namespace

TEST_F(ToastTest, EachKindStacksAtItsPositionWithItsStyle) {
    struct Case {
        const char* text;
        void (*show)(ToastManager&, const String&);
        ToastManager::Position position;
        const char* style;
    };
    // The last case passes just the message, which pins the defaults of show_toast: the bottom
    // stack and the "info" style. Five cases exactly fill the limit on toasts shown at once, so
    // none of them waits in the queue.
    const std::vector<Case> cases{
        {"info", [](ToastManager& t, const String& m) { t.show_info(m); }, ToastManager::TOP, "info"},
        {"error", [](ToastManager& t, const String& m) { t.show_error(m); }, ToastManager::CENTER, "error"},
        {"success", [](ToastManager& t, const String& m) { t.show_success(m); }, ToastManager::BOTTOM, "success"},
        {"warning", [](ToastManager& t, const String& m) { t.show_warning(m); }, ToastManager::BOTTOM, "warning"},
        {"plain", [](ToastManager& t, const String& m) { t.show_toast(m); }, ToastManager::BOTTOM, "info"},
    };
    for (const Case& c : cases) c.show(*toasts_, c.text);
    advance(0.5);
    ASSERT_EQ(toasts_->get_active_count(), 5);

    int bottom_index = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        ToastView* v = view_of(c.text);
        ASSERT_NE(v, nullptr);
        const Rect2 r = v->get_rect();
        const double h = r.size.y;
        EXPECT_GT(h, 0);
        // The expected centre (640, 360) and the bottom edge 720 belong to a 1280 by 720 view.
        EXPECT_NEAR(r.position.x + r.size.x / 2, 640, 1.0);
        double top = 0;
        switch (c.position) {
            case ToastManager::TOP:
                top = 50;
                break;
            case ToastManager::CENTER:
                top = 360 - h / 2;
                break;
            case ToastManager::BOTTOM:
                // The bottom stack grows upwards with a gap of 8, the oldest toast lowest. With a
                // height of 40 the first top edge is 620 - 48 = 572, the second 524 and the third
                // 476. The cases run in the order the toasts were requested, so counting the
                // bottom ones gives each its slot.
                top = 720 - 100 - (bottom_index++ + 1) * (h + 8);
                break;
        }
        EXPECT_NEAR(r.position.y, top, 0.5);
        Ref<ThemeStyleBox> style = v->get_theme_stylebox("panel").cast<ThemeStyleBox>();
        ASSERT_TRUE(style.is_valid());
        EXPECT_EQ(style->style_name, c.style);
        EXPECT_EQ(v->get_label()->get_theme_color("font_color").a, 1.0);
    }
}

// The checks fall at 2.05, 2.45, 2.55, 2.65, 3.05 and 3.6 s after the requests. They lie close
// around the expiries at 2.0 and 3.0 s and the end of the first fade-out near 2.5 s, so changing
// one step moves every later check.
TEST_F(ToastTest, FiveShowAtOnceAndTheRestWaitOldestFirst) {
    // Positions share the limit: three at the top and two at the bottom make the centre wait.
    for (int i = 0; i < 3; ++i) toasts_->show_toast(format("top%d", i), i == 0 ? 2.0 : 3.0, ToastManager::TOP);
    toasts_->show_toast("bottom0", 3.0, ToastManager::BOTTOM);
    toasts_->show_toast("bottom1", 3.0, ToastManager::BOTTOM);
    toasts_->show_toast("centre", 2.0, ToastManager::CENTER);
    toasts_->show_toast("late1", 2.0, ToastManager::CENTER);
    toasts_->show_toast("late2", 2.0, ToastManager::CENTER);
    EXPECT_EQ(toasts_->get_active_count(), 5);
    EXPECT_EQ(toasts_->get_pending_count(), 3);

    // top0 expires at 2.0 s: the count drops at once; the queue waits for its fade-out.
    advance(2.05);
    EXPECT_EQ(toasts_->get_active_count(), 4);
    // Four active but five views: an expired toast stops counting at once, while its view stays
    // until the fade-out is over.
    EXPECT_EQ(views().size(), 5u);
    advance(0.4);
    EXPECT_EQ(toasts_->get_pending_count(), 3);
    // One finished fade-out lets exactly one waiting toast in, the oldest.
    advance(0.1);
    EXPECT_EQ(toasts_->get_active_count(), 5);
    EXPECT_EQ(toasts_->get_pending_count(), 2);
    EXPECT_EQ(view_of("top0"), nullptr);
    EXPECT_EQ(view_of("late1"), nullptr);
    advance(0.1);
    ToastView* centre = view_of("centre");
    ASSERT_NE(centre, nullptr);
    // It takes the first place of its own stack.
    EXPECT_NEAR(centre->get_rect().position.y, 360 - centre->get_rect().size.y / 2, 0.5);

    // Four expire at 3.0 s; a request during their fade-outs is shown at once, ahead of the queue.
    advance(0.4);
    EXPECT_EQ(toasts_->get_active_count(), 1);
    toasts_->show_toast("urgent", 2.0, ToastManager::TOP);
    EXPECT_EQ(toasts_->get_active_count(), 2);
    EXPECT_EQ(toasts_->get_pending_count(), 2);
    advance(0.55);
    EXPECT_EQ(toasts_->get_pending_count(), 0);
    // "urgent" stands before "late1" because it was shown at 3.05 s, while the queue had to wait
    // for the fade-outs to end. "centre" is still up, as its own two seconds began only when it
    // left the queue near 2.5 s.
    EXPECT_EQ(texts(), (std::vector<String>{"centre", "urgent", "late1", "late2"}));
}

TEST_F(ToastTest, ToastsKeepRealTimeWhilePausedAndUnderTimeScale) {
    tree_.set_paused(true);
    // If toasts followed the time scale, the default two seconds would be over after 0.5 s; if
    // they followed the pause, they would never end. The checks at 1.85 s and 2.05 s rule out
    // both.
    tree_.set_time_scale(4.0);
    toasts_->show_toast("paused");
    ToastView* v = view_of("paused");
    ASSERT_NE(v, nullptr);
    // Before the first frame the view is fully transparent and at 0.8 of its size. The entry
    // animation has brought both values to exactly 1 by 0.25 s.
    EXPECT_DOUBLE_EQ(v->get_modulate().a, 0.0);
    EXPECT_DOUBLE_EQ(v->get_scale().x, 0.8);
    advance(0.1);
    EXPECT_GT(v->get_modulate().a, 0.3);
    EXPECT_LT(v->get_modulate().a, 1.0);
    advance(0.15);
    EXPECT_DOUBLE_EQ(v->get_modulate().a, 1.0);
    EXPECT_DOUBLE_EQ(v->get_scale().x, 1.0);
    advance(1.6);
    EXPECT_EQ(toasts_->get_active_count(), 1);
    advance(0.2);  // 2.05 s
    EXPECT_EQ(toasts_->get_active_count(), 0);
    // The view is still in the tree and fading, so v may be read here. After the next advance the
    // view is gone and v must not be used.
    EXPECT_EQ(views().size(), 1u);
    EXPECT_LT(v->get_modulate().a, 1.0);
    advance(0.5);
    EXPECT_TRUE(views().empty());
}

TEST_F(ToastTest, BadRequestsAreDroppedOrMended) {
    toasts_->show_success("");
    EXPECT_EQ(toasts_->get_active_count(), 0);
    ASSERT_EQ(warnings_.size(), 1u);
    EXPECT_EQ(warnings_[0], "[ToastManager] 尝试显示空消息，已忽略");

    toasts_->show_toast("negative", -3.0);
    ASSERT_EQ(warnings_.size(), 2u);
    EXPECT_EQ(warnings_[1], "[ToastManager] 负数时长已重置为默认值: 2.0秒");
    // A zero duration still leaves, after the short minimum.
    toasts_->show_toast("zero", 0.0);
    EXPECT_EQ(toasts_->get_active_count(), 2);
    // Both toasts start together, so the later checks fall at MIN_DURATION + 1.05 and MIN_DURATION
    // + 1.55 seconds. The first has to stay below the default of 2.0 s and the second above it,
    // which limits how far the constant can change without new times here.
    advance(ToastManager::MIN_DURATION + 0.05);
    EXPECT_EQ(toasts_->get_active_count(), 1);
    advance(1.0);
    EXPECT_EQ(toasts_->get_active_count(), 1);  // the negative one stays its default 2.0 s
    advance(0.5);
    EXPECT_EQ(toasts_->get_active_count(), 0);

    // Without the toast scene a toast is dropped (not queued) with two error lines.
    SceneRegistry::unregister_scene(ToastManager::TOAST_SCENE_PATH);
    toasts_->show_toast("lost");
    // The registry outlives this test, so the scene is put back before the checks; later tests in
    // the same process need it to show a toast.
    SceneRegistry::register_scene(ToastManager::TOAST_SCENE_PATH, [] { return new ToastView(); });
    EXPECT_EQ(toasts_->get_active_count(), 0);
    EXPECT_EQ(toasts_->get_pending_count(), 0);
    EXPECT_EQ(errors_, (std::vector<String>{"[ToastManager] 无法加载 Toast 场景: scene/ui/toast/toast_container",
                                            "[ToastManager] Toast 节点创建失败"}));
}

// The middle toast expires at 1.0 s, and the one above it slides down into its place while the
// middle view is still fading. The top toast expires at the same moment in another stack, and
// "oldest", below the gap, must not move.
TEST_F(ToastTest, AGapInAStackClosesBySliding) {
    toasts_->show_toast("oldest", 3.0);
    toasts_->show_toast("middle", 1.0);
    toasts_->show_toast("newest", 3.0);
    toasts_->show_toast("top", 1.0, ToastManager::TOP);
    advance(0.1);
    ToastView* oldest = view_of("oldest");
    ToastView* newest = view_of("newest");
    ASSERT_TRUE(oldest && newest);
    const double oldest_y = oldest->get_rect().position.y;
    const double middle_y = view_of("middle")->get_rect().position.y;
    const double newest_y = newest->get_rect().position.y;
    EXPECT_LT(newest_y, middle_y);

    advance(0.9 + 0.15);  // the middle one expired 0.15 s ago: halfway through the slide
    const double sliding = newest->get_rect().position.y;
    EXPECT_GT(sliding, newest_y);
    EXPECT_LT(sliding, middle_y);
    // The sliding toast keeps its full height: its position moves, not its size.
    EXPECT_DOUBLE_EQ(newest->get_rect().size.y, view_of("oldest")->get_rect().size.y);
    advance(0.2);
    EXPECT_NEAR(newest->get_rect().position.y, middle_y, 0.01);
    EXPECT_DOUBLE_EQ(oldest->get_rect().position.y, oldest_y);
}
