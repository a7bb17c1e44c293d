#include "engine/ui/scroll_container.h"

#include "engine/ui/box_container.h"

#include "gui_test_support.h"

namespace {

class ScrollFixture : public GuiFixture {
protected:
    ScrollContainer* scroll = nullptr;
    VBoxContainer* list = nullptr;

    void SetUp() override {
        GuiFixture::SetUp();
        scroll = new ScrollContainer();
        root()->add_child(scroll);
        scroll->set_rect(Rect2(0, 0, 200, 100));
        list = new VBoxContainer();
        list->add_theme_constant_override("separation", 0);
        list->set_mouse_filter(Control::MOUSE_FILTER_PASS);
        scroll->add_child(list);
        for (int i = 0; i < 10; ++i) {
            auto* row = new Control();
            row->set_custom_minimum_size({0, 50});
            row->set_mouse_filter(Control::MOUSE_FILTER_PASS);
            list->add_child(row);
        }
        Control::flush_layout();
    }
};

}  // namespace

TEST_F(ScrollFixture, ContentFillsTheWidthAndTheRangeCoversItsHeight) {
    ScrollBar* bar = scroll->get_v_scroll_bar();
    EXPECT_TRUE(scroll->is_v_bar_visible());
    EXPECT_FALSE(scroll->is_h_bar_visible());
    double thickness = 200 - list->get_size().x;
    EXPECT_GT(thickness, 0);
    EXPECT_EQ(list->get_size().y, 500);
    EXPECT_EQ(bar->get_max(), 500);
    EXPECT_EQ(bar->get_page(), 100);
    scroll->set_v_scroll(1000);  // clamped to max - page
    EXPECT_EQ(scroll->get_v_scroll(), 400);
    EXPECT_EQ(list->get_position().y, -400);
    // Rows scrolled out of view cannot be hit.
    EXPECT_EQ(router.find_control_at({50, 50}), list->get_child(9));
}

TEST_F(ScrollFixture, WheelTouchDragAndASharedScrollBarMoveTheContent) {
    send(InputEvent::wheel({50, 50}, MOUSE_BUTTON_WHEEL_DOWN, true));
    double step = scroll->get_v_scroll();
    EXPECT_GT(step, 0);
    send(InputEvent::wheel({50, 50}, MOUSE_BUTTON_WHEEL_UP, true));
    EXPECT_EQ(scroll->get_v_scroll(), 0);

    // A finger drag through the rows (which pass their input on) scrolls the other way.
    send(InputEvent::touch(0, {50, 80}, true));
    send(InputEvent::drag(0, {50, 75}, {0, -5}));
    EXPECT_EQ(scroll->get_v_scroll(), 0);  // within the dead zone
    send(InputEvent::drag(0, {50, 20}, {0, -55}));
    EXPECT_EQ(scroll->get_v_scroll(), 60);
    send(InputEvent::touch(0, {50, 20}, false));

    // A bar elsewhere shares the range: moving either moves both and the content.
    auto* outside = new VScrollBar();
    root()->add_child(outside);
    outside->share(scroll->get_v_scroll_bar());
    EXPECT_EQ(outside->get_max(), 500);
    SignalProbe moved;
    moved.watch(outside, "value_changed");
    outside->set_value(250);
    EXPECT_EQ(scroll->get_v_scroll(), 250);
    EXPECT_EQ(list->get_position().y, -250);
    scroll->set_v_scroll(100);
    EXPECT_EQ(outside->get_value(), 100);
    EXPECT_EQ(moved.count, 2);
    // Content shrinking shrinks the shared range too.
    for (int i = 0; i < 8; ++i) list->get_child(0)->free();
    Control::flush_layout();
    EXPECT_EQ(outside->get_max(), 100);
    EXPECT_EQ(scroll->get_v_scroll(), 0);
}

TEST_F(ScrollFixture, WheelOverAButtonInTheListStillScrollsAndStaysConsumed) {
    auto* row = dynamic_cast<Control*>(list->get_child(0));
    auto* button = new Control();  // stops the pointer, uses no wheel
    button->set_mouse_filter(Control::MOUSE_FILTER_STOP);
    row->add_child(button);
    button->set_rect(Rect2(0, 0, 100, 50));
    Control::flush_layout();
    ASSERT_EQ(router.find_control_at({20, 20}), button);
    unhandled->events.clear();
    send(InputEvent::wheel({20, 20}, MOUSE_BUTTON_WHEEL_DOWN, true));
    EXPECT_GT(scroll->get_v_scroll(), 0);
    // At the end of the range nothing uses the wheel, yet it never reaches the world below.
    scroll->set_v_scroll(1000);
    send(InputEvent::wheel({20, 20}, MOUSE_BUTTON_WHEEL_DOWN, true));
    EXPECT_TRUE(unhandled->events.empty());
}

// A top-level control inside the scrolled list keeps its own place: the list neither lays it out
// nor moves it, and the scroll view does not clip it, so it is hit outside the view.
TEST_F(ScrollFixture, ATopLevelChildIsNeitherPlacedNorClippedByItsParents) {
    auto* free_box = new Control();
    free_box->set_as_top_level(true);
    free_box->set_custom_minimum_size({40, 40});
    list->add_child(free_box);
    free_box->set_position({300, 300});
    free_box->set_size({40, 40});
    Control::flush_layout();
    EXPECT_EQ(list->get_size().y, 500);  // not counted by the list
    scroll->set_v_scroll(100);
    Control::flush_layout();
    EXPECT_EQ(free_box->get_global_position(), Vector2(300, 300));
    EXPECT_EQ(router.find_control_at({310, 310}), free_box);
    free_box->set_global_position({20, 20});
    EXPECT_EQ(free_box->get_position(), Vector2(20, 20));
}
