/*
 * Drives a whole drag and drop through the GUI router with synthetic mouse, touch and key events.
 * Source offers its data when a drag begins and counts the end notices, while Target accepts only
 * "apple" and records what is dropped on it. The fixture places them apart, with a gap between x =
 * 100 and x = 300, and a probe watches the router's "drag_ended" signal.
 */
#include "engine/ui/label.h"

#include "gui_test_support.h"

namespace {

class Source : public Control {
public:
    Variant data = "apple";
    int drag_end_notices = 0;
    bool last_success = false;
    // An empty Variant returned from here means that no drag starts, even though a preview has
    // been set by then.
    Variant _get_drag_data(Vector2) override {
        set_drag_preview(new Label("preview"));
        return data;
    }
    void _notification(int what) override {
        if (what == NOTIFICATION_DRAG_END) {
            ++drag_end_notices;
            // The outcome is read while the notice is being handled, and kept so that tests can
            // check it after the release.
            last_success = is_drag_successful();
        }
    }
};

class Target : public Control {
public:
    std::vector<Variant> dropped;
    Vector2 drop_at;
    bool _can_drop_data(Vector2, const Variant& d) override { return d == Variant("apple"); }
    void _drop_data(Vector2 at, const Variant& d) override {
        dropped.push_back(d);
        drop_at = at;
    }
};

class DragDrop : public GuiFixture {
protected:
    Source* source = nullptr;
    Target* target = nullptr;
    SignalProbe ended;

    void SetUp() override {
        // The base set-up goes first, since the lines below use the fixture's root and router.
        GuiFixture::SetUp();
        source = new Source();
        root()->add_child(source);
        source->set_rect(Rect2(0, 0, 100, 100));
        target = new Target();
        root()->add_child(target);
        target->set_rect(Rect2(300, 0, 100, 100));
        ended.watch(&router, "drag_ended");
    }
    // Leaves the left button held at the given point, so the caller must send the release or
    // cancel the drag. The first move covers 5 pixels and must not start a drag; the second ends
    // 30 pixels from the press, still inside the source.
    void press_and_drag_to(Vector2 to) {
        send(InputEvent::mouse_button({50, 50}, MOUSE_BUTTON_LEFT, true));
        move({50, 50}, {55, 50}, 1);  // below the threshold: no drag yet
        EXPECT_FALSE(router.is_dragging());
        move({55, 50}, {80, 50}, 1);
        move({80, 50}, to, 1);
    }
};

}  // namespace

TEST_F(DragDrop, FromStartToDrop) {
    press_and_drag_to({350, 40});
    ASSERT_TRUE(router.is_dragging());
    EXPECT_EQ(router.get_drag_data(), Variant("apple"));
    ASSERT_NE(router.get_drag_preview(), nullptr);
    EXPECT_EQ(router.get_drag_preview()->get_screen_position(), Vector2(350, 40));
    send(InputEvent::mouse_button({350, 40}, MOUSE_BUTTON_LEFT, false));
    EXPECT_FALSE(router.is_dragging());
    ASSERT_EQ(target->dropped.size(), 1u);
    // The drop position is in the target's own frame: 350 - 300 = 50.
    EXPECT_EQ(target->drop_at, Vector2(50, 40));
    EXPECT_EQ(source->drag_end_notices, 1);
    EXPECT_TRUE(source->last_success);
    EXPECT_EQ(ended.last, (Array{true}));
    tree.step(0.016);  // the preview is freed at the end of the frame
    EXPECT_EQ(router.get_drag_preview(), nullptr);
}

TEST_F(DragDrop, RefusedTargetAndEscapeEndWithoutDrop) {
    source->data = "pear";
    press_and_drag_to({350, 40});
    ASSERT_TRUE(router.is_dragging());
    // The release is over the target, but "pear" fails its check. The source still gets its end
    // notice, marked as unsuccessful.
    send(InputEvent::mouse_button({350, 40}, MOUSE_BUTTON_LEFT, false));
    EXPECT_TRUE(target->dropped.empty());
    EXPECT_EQ(source->drag_end_notices, 1);
    EXPECT_FALSE(source->last_success);

    source->data = "apple";
    press_and_drag_to({350, 40});
    ASSERT_TRUE(router.is_dragging());
    key(SDLK_ESCAPE);
    EXPECT_FALSE(router.is_dragging());
    // Escape has already ended the drag, so this late release must neither drop the data nor send
    // another end notice.
    send(InputEvent::mouse_button({350, 40}, MOUSE_BUTTON_LEFT, false));
    EXPECT_TRUE(target->dropped.empty());
    EXPECT_EQ(source->drag_end_notices, 2);
    EXPECT_EQ(ended.count, 2);
    EXPECT_EQ(ended.last, (Array{false}));
}

TEST_F(DragDrop, NoDataMeansNoDragAndTouchDragsWorkToo) {
    source->data = Variant();
    press_and_drag_to({350, 40});
    EXPECT_FALSE(router.is_dragging());
    // Ends the mouse press before the touch sequence starts.
    send(InputEvent::mouse_button({350, 40}, MOUSE_BUTTON_LEFT, false));

    source->data = "apple";
    send(InputEvent::touch(0, {50, 50}, true));
    send(InputEvent::drag(0, {90, 50}, {40, 0}));
    send(InputEvent::drag(0, {320, 20}, {230, -30}));
    ASSERT_TRUE(router.is_dragging());
    send(InputEvent::touch(0, {320, 20}, false));
    // Exactly one drop: the mouse attempt with empty data added none.
    EXPECT_EQ(target->dropped.size(), 1u);
}

TEST_F(DragDrop, CursorShowsWhetherTheTargetTakesTheData) {
    // This point lies in the gap between source and target, where nothing takes the data.
    press_and_drag_to({150, 40});
    ASSERT_TRUE(router.is_dragging());
    EXPECT_EQ(MouseCursor::get_shape(), CURSOR_FORBIDDEN);
    move({150, 40}, {350, 40}, 1);
    EXPECT_EQ(MouseCursor::get_shape(), CURSOR_CAN_DROP);
    send(InputEvent::mouse_button({350, 40}, MOUSE_BUTTON_LEFT, false));
    target->set_default_cursor_shape(CURSOR_POINTING_HAND);
    // With the drag over, a one-pixel move inside the target is enough to show its own cursor
    // shape again.
    move({350, 40}, {351, 40});
    EXPECT_EQ(MouseCursor::get_shape(), CURSOR_POINTING_HAND);
    move({351, 40}, {600, 600});
    EXPECT_EQ(MouseCursor::get_shape(), CURSOR_ARROW);
}
