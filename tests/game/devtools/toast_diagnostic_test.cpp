/*
 * Presses the buttons of the toast diagnostic scene and compares the toast manager's active and
 * waiting counts, and the scene's status line, at chosen moments. The fixture supplies the tree
 * and the manager, and times add up over the advance calls of a test.
 */
#include "game/devtools/toast_diagnostic.h"

#include <cmath>
#include <gtest/gtest.h>

#include "engine/core/paths.h"
#include "engine/scene/scene_registry.h"
#include "engine/scene/scene_tree.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "game/simulation/services/toast_manager.h"

#include "tests/game/simulation/services/toast_fixture.h"

namespace {

class ToastDiagnosticTest : public ToastFixture {
protected:
    void SetUp() override {
        ToastFixture::SetUp();
        panel_ = SceneRegistry::instantiate(ToastDiagnostic::SCENE_PATH);
        // A fatal failure in SetUp keeps the test body from running, so the tests can rely on
        // panel_.
        ASSERT_NE(panel_, nullptr);
        tree_.change_scene_to_node(panel_);
        tree_.step(FRAME);
    }
    void press(const String& name) {
        auto* b = dynamic_cast<Button*>(panel_->find_child(name));
        ASSERT_NE(b, nullptr) << name;
        b->press();
    }
    String status() const { return dynamic_cast<Label*>(panel_->find_child("StatusLabel"))->get_text(); }

    Node* panel_ = nullptr;
};
}  // namespace

TEST_F(ToastDiagnosticTest, QueueTestFillsTheFivePlacesAndQueuesThree) {
    press("BtnQueueTest");
    advance(0.75);
    EXPECT_EQ(toasts_->get_active_count(), 5);
    EXPECT_EQ(toasts_->get_pending_count(), 3);
    advance(0.3);  // the status line has been refreshed since
    EXPECT_EQ(status(), "当前显示: 5 | 等待队列: 3");
    advance(2.45 - 1.05);  // the first five leave from 2.0 s on, one every 0.1 s
    // Leaving toasts no longer count as active, yet their places stay taken until the fade-out
    // ends, so nothing moves up from the queue.
    EXPECT_EQ(toasts_->get_pending_count(), 3);
    EXPECT_LE(toasts_->get_active_count(), 1);
    advance(0.1);  // 2.55 s: the first fade-out has ended
    EXPECT_EQ(toasts_->get_pending_count(), 2);
    advance(0.2);  // 2.75 s
    // By now three fade-outs have ended, about 0.1 s apart, and each let one waiting toast in.
    EXPECT_EQ(toasts_->get_pending_count(), 0);
    EXPECT_EQ(toasts_->get_active_count(), 3);
}

TEST_F(ToastDiagnosticTest, BurstsOfIdenticalToastsAreNotMerged) {
    press("BtnDuplicate");
    EXPECT_EQ(toasts_->get_active_count(), 3);
    press("BtnSameItem");
    // Three plus five toasts make eight; 1.05 s is before the first leaves at 2.0 s, so five show
    // and three wait.
    advance(1.05);
    EXPECT_EQ(toasts_->get_active_count(), 5);
    EXPECT_EQ(toasts_->get_pending_count(), 3);
    EXPECT_EQ(status(), "当前显示: 5 | 等待队列: 3");
}
