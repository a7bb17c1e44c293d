/*
 * Drives composite widgets with the pointer and key events a user would cause and checks their
 * values and signals. The fixture sends the events through the input router, so hit testing and
 * keyboard focus are part of what is tested. SignalProbe holds the number of emissions and the
 * latest arguments, which tells a missing signal from a repeated one. Positions are fixed by
 * set_rect, so the click coordinates follow from the rectangles.
 */
#include "engine/ui/h_slider.h"
#include "engine/ui/label.h"
#include "engine/ui/option_button.h"
#include "engine/ui/popup_panel.h"
#include "engine/ui/spin_box.h"
#include "engine/ui/tab_container.h"

#include "gui_test_support.h"

using WidgetSignals = GuiFixture;

TEST_F(WidgetSignals, OptionButtonChoosesFromItsPopup) {
    auto* option = new OptionButton();
    root()->add_child(option);
    option->set_rect(Rect2(100, 100, 160, 30));
    // All items share the second argument 10, so the 1 reported later can only be the position in
    // the list.
    for (const char* item : {"中文", "English", "日本語"}) option->add_item(item, 10);
    SignalProbe selected;
    selected.watch(option, "item_selected");
    EXPECT_EQ(option->get_selected(), 0);
    click({150, 110});
    PopupPanel* popup = option->get_popup();
    ASSERT_TRUE(popup->is_visible());
    Control::flush_layout();
    // The list opens under the button.
    EXPECT_NEAR(popup->get_screen_position().y, 130, 0.5);
    // The popup's first child holds the rows, and its child 1 is the second item.
    auto* second = dynamic_cast<Control*>(popup->get_child(0)->get_child(1));
    ASSERT_NE(second, nullptr);
    click(second->get_screen_rect().center());
    EXPECT_FALSE(popup->is_visible());
    EXPECT_EQ(selected.last, (Array{1}));
    EXPECT_EQ(option->get_selected(), 1);
    EXPECT_EQ(option->get_text(), "English");
    // Closing by a press outside chooses nothing.
    click({150, 110});
    // The click before this one opens the list again, and this one lands far outside. The count
    // stays at the 1 from the earlier choice.
    click({600, 600});
    EXPECT_EQ(selected.count, 1);
}

TEST_F(WidgetSignals, TabsSwitchPagesAndRangesReportValues) {
    auto* tabs = new TabContainer();
    root()->add_child(tabs);
    auto* a = new Label("A");
    a->set_name("背包");
    auto* b = new Label("B");
    b->set_name("商店");
    tabs->add_child(a);
    tabs->add_child(b);
    tabs->set_rect(Rect2(0, 0, 300, 200));
    Control::flush_layout();
    // A tab takes its title from the name of its page, not from the label's text.
    EXPECT_EQ(tabs->get_tab_title(1), "商店");
    EXPECT_TRUE(a->is_visible());
    EXPECT_FALSE(b->is_visible());
    SignalProbe changed;
    changed.watch(tabs, "tab_changed");
    Rect2 tab1 = tabs->get_tab_bar()->get_tab_rect(1);
    click(tab1.center());
    EXPECT_EQ(changed.last, (Array{1}));
    EXPECT_FALSE(a->is_visible());
    EXPECT_TRUE(b->is_visible());
    EXPECT_GT(b->get_position().y, 0);  // below the tab row
    // Frees the page that is showing. The remaining one must take over, or the container would be
    // left blank.
    b->free();
    Control::flush_layout();
    EXPECT_EQ(tabs->get_tab_count(), 1);
    EXPECT_TRUE(a->is_visible());

    auto* slider = new HSlider();
    root()->add_child(slider);
    slider->set_rect(Rect2(0, 300, 216, 16));  // 200 px of travel with the 16 px grabber
    SignalProbe value;
    value.watch(slider, "value_changed");
    // The grabber's centre travels from x 8 to x 208, so x 108 gives (108 - 8) / 200 = half the
    // range, or 50, and x 208 gives 100. Press and move each change the value once; the release
    // adds no third signal.
    send(InputEvent::mouse_button({108, 308}, MOUSE_BUTTON_LEFT, true));
    EXPECT_EQ(slider->get_value(), 50);
    move({108, 308}, {208, 308}, 1);
    send(InputEvent::mouse_button({208, 308}, MOUSE_BUTTON_LEFT, false));
    EXPECT_EQ(slider->get_value(), 100);
    EXPECT_EQ(value.count, 2);

    auto* spin = new SpinBox();
    root()->add_child(spin);
    spin->set_rect(Rect2(400, 300, 120, 30));
    spin->set_max(10);
    // The click gives the field keyboard focus, which the text and key events after it depend on.
    click({410, 310});
    send(InputEvent::text_input("12"));
    key(SDLK_RETURN);
    EXPECT_EQ(spin->get_value(), 10);  // clamped to the maximum
    // Enter leaves the focus in place, so the arrow key steps from the clamped 10 to 9.
    key(SDLK_DOWN);
    EXPECT_EQ(spin->get_value(), 9);
}

TEST_F(WidgetSignals, ASpinBoxAllowedPastItsBoundsKeepsTypedValues) {
    struct Case {
        bool greater, lesser;
        const char* typed;
        double expected;
    };
    // Each flag opens one bound only: with greater off, 5000000 stops at 999999, while with lesser
    // off, -5000000 stops at -999999. In the last case 12.5 is within the bounds and is rounded up
    // to the whole step 13.
    for (const Case& c : {Case{true, true, "5000000", 5000000}, Case{true, true, "-5000000", -5000000},
                          Case{false, true, "5000000", 999999}, Case{true, false, "-5000000", -999999},
                          Case{true, true, "12.5", 13}}) {
        SCOPED_TRACE(c.typed);
        auto* spin = new SpinBox();
        root()->add_child(spin);
        spin->set_rect(Rect2(400, 300, 120, 30));
        spin->set_min(-999999);
        spin->set_max(999999);
        spin->set_allow_greater(c.greater);
        spin->set_allow_lesser(c.lesser);
        click({410, 310});
        send(InputEvent::text_input(c.typed));
        key(SDLK_RETURN);
        EXPECT_EQ(spin->get_value(), c.expected);  // still snapped to the step
        // Every case uses the same rectangle, so the old box has to go before the next one is
        // clicked.
        spin->free();
    }
}
