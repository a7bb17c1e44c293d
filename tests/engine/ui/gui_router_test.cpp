#include <algorithm>

#include "engine/scene/camera_2d.h"
#include "engine/scene/canvas_layer.h"
#include "engine/scene/node_2d.h"
#include "engine/ui/button.h"
#include "engine/ui/line_edit.h"
#include "engine/ui/panel.h"
#include "engine/ui/popup_panel.h"

#include "gui_test_support.h"

namespace {

// A control that records what gui_input it received.
class Probe : public Control {
public:
    std::vector<InputEvent> got;
    bool accept = false;
    void _gui_input(const InputEvent& e) override {
        got.push_back(e);
        if (accept) accept_event();
    }
};

Probe* probe_at(Node* parent, Rect2 r, Control::MouseFilter f) {
    auto* p = new Probe();
    p->set_mouse_filter(f);
    parent->add_child(p);
    p->set_rect(r);
    return p;
}

// A pop-up that Escape closes.
class Closing : public Control {
    OBJ_CLASS(Closing, Control)

public:
    bool back_requested() {
        hide();
        return true;
    }
    static void bind_members(ClassBinder& b) { b.method("_back_requested", &Closing::back_requested); }
};

}  // namespace

using GuiRouting = GuiFixture;

TEST_F(GuiRouting, MouseFiltersDecideWhoSeesThePressAndWhetherItGoesOn) {
    struct Case {
        Control::MouseFilter parent, child;
        bool child_accepts;
        int child_got, parent_got;
        bool reaches_unhandled;
    } cases[] = {
        {Control::MOUSE_FILTER_STOP, Control::MOUSE_FILTER_STOP, false, 1, 0, false},
        {Control::MOUSE_FILTER_STOP, Control::MOUSE_FILTER_PASS, false, 1, 1, false},
        {Control::MOUSE_FILTER_STOP, Control::MOUSE_FILTER_PASS, true, 1, 0, false},
        {Control::MOUSE_FILTER_STOP, Control::MOUSE_FILTER_IGNORE, false, 0, 1, false},
        {Control::MOUSE_FILTER_PASS, Control::MOUSE_FILTER_PASS, false, 1, 1, true},
        {Control::MOUSE_FILTER_IGNORE, Control::MOUSE_FILTER_IGNORE, false, 0, 0, true},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(n++);
        Probe* parent = probe_at(root(), Rect2(100, 100, 200, 200), c.parent);
        Probe* child = probe_at(parent, Rect2(50, 50, 50, 50), c.child);
        child->accept = c.child_accepts;
        unhandled->events.clear();
        send(InputEvent::mouse_button({160, 170}, MOUSE_BUTTON_LEFT, true));
        EXPECT_EQ(int(child->got.size()), c.child_got);
        EXPECT_EQ(int(parent->got.size()), c.parent_got);
        EXPECT_EQ(!unhandled->events.empty(), c.reaches_unhandled);
        // Positions arrive in each control's own frame.
        if (!child->got.empty()) {
            EXPECT_EQ(child->got[0].position, Vector2(10, 20));
        }
        if (!parent->got.empty()) {
            EXPECT_EQ(parent->got[0].position, Vector2(60, 70));
        }
        send(InputEvent::mouse_button({160, 170}, MOUSE_BUTTON_LEFT, false));
        parent->free();
    }
}

// The wheel climbs past buttons, which have no use for it, to the view behind; a panel keeps it.
TEST_F(GuiRouting, TheWheelOverAButtonAloneReachesTheViewAndAPanelKeepsIt) {
    for (const bool in_panel : {false, true}) {
        SCOPED_TRACE(in_panel);
        Node* parent = root();
        Panel* panel = nullptr;
        if (in_panel) {
            panel = new Panel();
            root()->add_child(panel);
            panel->set_rect(Rect2(50, 50, 300, 300));
            parent = panel;
        }
        auto* button = new Button();
        parent->add_child(button);
        button->set_rect(in_panel ? Rect2(50, 50, 100, 40) : Rect2(100, 100, 100, 40));
        unhandled->events.clear();
        send(InputEvent::wheel({120, 110}, MOUSE_BUTTON_WHEEL_UP, true));
        EXPECT_EQ(!unhandled->events.empty(), !in_panel);
        if (panel) panel->free(); else button->free();
    }
}

TEST_F(GuiRouting, TopmostControlWinsAndHiddenOrClippedOnesAreSkipped) {
    Probe* below = probe_at(root(), Rect2(0, 0, 100, 100), Control::MOUSE_FILTER_STOP);
    Probe* above = probe_at(root(), Rect2(0, 0, 100, 100), Control::MOUSE_FILTER_STOP);
    EXPECT_EQ(router.find_control_at({50, 50}), above);
    above->hide();
    EXPECT_EQ(router.find_control_at({50, 50}), below);
    above->show();
    above->set_z_index(-1);
    EXPECT_EQ(router.find_control_at({50, 50}), below);
    // A child outside its clipping parent cannot be hit there.
    auto* clip = new Control();
    root()->add_child(clip);
    clip->set_rect(Rect2(200, 200, 50, 50));
    clip->set_clip_contents(true);
    clip->set_mouse_filter(Control::MOUSE_FILTER_IGNORE);
    Probe* inner = probe_at(clip, Rect2(0, 0, 200, 200), Control::MOUSE_FILTER_STOP);
    EXPECT_EQ(router.find_control_at({210, 210}), inner);
    EXPECT_EQ(router.find_control_at({300, 300}), nullptr);
}

TEST_F(GuiRouting, ButtonPressesOnReleaseInsideAndHoverSignalsFollowThePointer) {
    auto* b = new Button("OK");
    root()->add_child(b);
    b->set_rect(Rect2(10, 10, 80, 30));
    SignalProbe pressed, entered, exited;
    pressed.watch(b, "pressed");
    entered.watch(b, "mouse_entered");
    exited.watch(b, "mouse_exited");

    move({0, 0}, {20, 20});
    EXPECT_EQ(entered.count, 1);
    EXPECT_TRUE(b->is_hovered());
    click({20, 20});
    EXPECT_EQ(pressed.count, 1);
    EXPECT_TRUE(b->has_focus());
    // Released outside: no press, and the release still went to the button.
    send(InputEvent::mouse_button({20, 20}, MOUSE_BUTTON_LEFT, true));
    move({20, 20}, {200, 200}, 1);
    EXPECT_FALSE(b->is_pressing());
    send(InputEvent::mouse_button({200, 200}, MOUSE_BUTTON_LEFT, false));
    EXPECT_EQ(pressed.count, 1);
    EXPECT_EQ(exited.count, 1);
    b->set_disabled(true);
    click({20, 20});
    EXPECT_EQ(pressed.count, 1);
}

TEST_F(GuiRouting, ATouchTapPressesOnceEvenWithEmulationBothWays) {
    InputRouter::set_emulate_touch_from_mouse(true);
    InputRouter::set_emulate_mouse_from_touch(true);
    auto* b = new Button("Tap");
    root()->add_child(b);
    b->set_rect(Rect2(10, 10, 80, 30));
    SignalProbe pressed;
    pressed.watch(b, "pressed");
    send(InputEvent::touch(0, {20, 20}, true));
    send(InputEvent::touch(0, {20, 20}, false));
    EXPECT_EQ(pressed.count, 1);
    click({20, 20});
    EXPECT_EQ(pressed.count, 2);
}

// A pop-up over a button that hides itself when pressed (as item pop-ups do): the next click
// on the button underneath presses it, with touch emulated from the mouse as in the game.
TEST_F(GuiRouting, AClickAfterAPopUpHidOnItsPressReachesTheButtonUnderneath) {
    InputRouter::set_emulate_touch_from_mouse(true);
    InputRouter::set_emulate_mouse_from_touch(true);
    auto* b = new Button("Under");
    root()->add_child(b);
    b->set_rect(Rect2(10, 10, 80, 30));
    SignalProbe pressed;
    pressed.watch(b, "pressed");
    struct HidingPop : Control {
        void _gui_input(const InputEvent& e) override {
            accept_event();
            if (e.is_mouse_button() && e.pressed && e.button_index == MOUSE_BUTTON_LEFT) hide();
        }
    };
    auto* pop = new HidingPop();
    pop->set_mouse_filter(Control::MOUSE_FILTER_STOP);
    root()->add_child(pop);
    pop->set_rect(Rect2(0, 0, 300, 300));
    move({0, 0}, {150, 150});
    click({150, 150});
    EXPECT_FALSE(pop->is_visible());
    EXPECT_EQ(pressed.count, 0);
    move({150, 150}, {20, 20});
    click({20, 20});
    EXPECT_EQ(pressed.count, 1);
}

TEST_F(GuiRouting, ToggleButtonsInAGroupKeepExactlyOnePressed) {
    Ref<ButtonGroup> group = Ref<ButtonGroup>::make();
    std::vector<Button*> tabs;
    SignalProbe toggled;
    for (int i = 0; i < 3; ++i) {
        auto* b = new Button("tab");
        b->set_button_group(group);
        root()->add_child(b);
        b->set_rect(Rect2(i * 100, 0, 90, 30));
        tabs.push_back(b);
    }
    toggled.watch(tabs[1], "toggled");
    tabs[0]->set_pressed(true);  // from code: toggled, no press
    click({150, 10});
    EXPECT_TRUE(tabs[1]->is_pressed());
    EXPECT_FALSE(tabs[0]->is_pressed());
    EXPECT_EQ(toggled.count, 1);
    EXPECT_EQ(toggled.last, (Array{true}));
    click({150, 10});  // pressing the pressed one keeps it
    EXPECT_TRUE(tabs[1]->is_pressed());
    EXPECT_EQ(group->get_pressed_button(), tabs[1]);
}

TEST_F(GuiRouting, ModalPopupGetsInputFirst) {
    auto* under = new Button("under");
    root()->add_child(under);
    under->set_rect(Rect2(0, 0, 400, 400));
    SignalProbe under_pressed;
    under_pressed.watch(under, "pressed");

    auto* popup = new PopupPanel();
    root()->add_child(popup);
    auto* inside = new Button("inside");
    popup->add_child(inside);
    SignalProbe inside_pressed, hidden;
    inside_pressed.watch(inside, "pressed");
    hidden.watch(popup, "popup_hide");

    // Exclusive: a press outside is swallowed and the pop-up stays.
    popup->set_exclusive(true);
    popup->popup(Rect2(100, 100, 120, 60));
    Control::flush_layout();
    click({20, 20});
    EXPECT_EQ(under_pressed.count, 0);
    EXPECT_TRUE(popup->is_visible());
    Vector2 mid = inside->get_screen_rect().center();
    click(mid);
    EXPECT_EQ(inside_pressed.count, 1);

    // Not exclusive: a press outside closes it and still does not reach what is under it.
    popup->hide();
    popup->set_exclusive(false);
    popup->popup(Rect2(100, 100, 120, 60));
    click({20, 20});
    EXPECT_FALSE(popup->is_visible());
    EXPECT_EQ(hidden.count, 2);
    EXPECT_EQ(under_pressed.count, 0);
    click({20, 20});
    EXPECT_EQ(under_pressed.count, 1);
    // Escape closes an open non-exclusive pop-up.
    popup->popup(Rect2(100, 100, 120, 60));
    key(SDLK_ESCAPE);
    EXPECT_FALSE(popup->is_visible());
}

TEST_F(GuiRouting, KeysGoToTheFocusedFieldAndTheRestToUnhandledInput) {
    auto* edit = new LineEdit();
    edit->set_max_length(4);
    root()->add_child(edit);
    edit->set_rect(Rect2(0, 0, 200, 30));
    SignalProbe changed, submitted;
    changed.watch(edit, "text_changed");
    submitted.watch(edit, "text_submitted");

    key(SDLK_a);  // nothing focused: unhandled
    ASSERT_EQ(unhandled->events.size(), 2u);
    click({10, 10});
    EXPECT_TRUE(edit->has_focus());
    send(InputEvent::text_input("你好"));
    send(InputEvent::text_input("abc"));
    EXPECT_EQ(edit->get_text(), "你好ab");  // cut at 4 characters, not bytes
    EXPECT_EQ(changed.count, 2);
    key(SDLK_BACKSPACE);
    EXPECT_EQ(edit->get_text(), "你好a");
    key(SDLK_RETURN);
    EXPECT_EQ(submitted.last, (Array{"你好a"}));
    unhandled->events.clear();
    key(SDLK_F5);  // a key the field does not use goes on
    EXPECT_EQ(unhandled->events.size(), 2u);
    // A press on nothing takes the focus away.
    click({600, 600});
    EXPECT_FALSE(edit->has_focus());
}

TEST_F(GuiRouting, TooltipAppearsAfterTheDelayAndGoesOnPress) {
    auto* panel = new Panel();
    panel->set_tooltip_text("Hint");
    root()->add_child(panel);
    panel->set_rect(Rect2(0, 0, 100, 100));
    router.set_tooltip_delay(0.5);
    move({0, 0}, {50, 50});
    tree.step(0.3);
    EXPECT_EQ(router.get_tooltip_panel(), nullptr);
    tree.step(0.3);
    ASSERT_NE(router.get_tooltip_panel(), nullptr);
    EXPECT_EQ(router.get_tooltip_text(), "Hint");
    EXPECT_GE(router.get_tooltip_panel()->get_screen_position().x, 50);
    send(InputEvent::mouse_button({50, 50}, MOUSE_BUTTON_LEFT, true));
    EXPECT_EQ(router.get_tooltip_panel(), nullptr);
    // After the press it stays away while the pointer rests, and comes back once it moves.
    send(InputEvent::mouse_button({50, 50}, MOUSE_BUTTON_LEFT, false));
    tree.step(1.0);
    EXPECT_EQ(router.get_tooltip_panel(), nullptr);
    move({50, 50}, {52, 50});
    tree.step(0.6);
    EXPECT_NE(router.get_tooltip_panel(), nullptr);
}

TEST_F(GuiRouting, AControlFreedByItsOwnHandlerIsForgottenSafely) {
    auto* panel = new Panel();
    root()->add_child(panel);
    panel->set_rect(Rect2(0, 0, 300, 300));
    auto* b = new Button("close");
    panel->add_child(b);
    b->set_rect(Rect2(10, 10, 80, 30));
    b->connect("pressed", Callable([b](const Array&) { b->free(); }));
    move({0, 0}, {20, 20});
    click({20, 20});
    EXPECT_EQ(panel->get_child_count(), 0);
    EXPECT_EQ(router.get_focus_owner(), nullptr);
    // The pointer is over the panel now.
    EXPECT_EQ(router.get_hovered_control(), panel);
    // The same for a whole panel freed while it holds the pressed pointer.
    send(InputEvent::mouse_button({25, 25}, MOUSE_BUTTON_LEFT, true));
    panel->free();
    move({25, 25}, {30, 30}, 1);
    send(InputEvent::mouse_button({30, 30}, MOUSE_BUTTON_LEFT, false));
    EXPECT_EQ(router.find_control_at({30, 30}), nullptr);
}

// A ring menu's buttons start under a piece in the zoomed world and are moved into a screen
// layer: there they take the pointer at their new place, and their old place is empty.
TEST_F(GuiRouting, AControlMovedIntoAScreenLayerTakesThePointerWhereItNowStands) {
    auto* world = root()->create_child<Node2D>("World");
    auto* camera = world->create_child<Camera2D>("Camera");
    camera->set_zoom({2, 2});
    camera->make_current();
    auto* piece = world->create_child<Node2D>("Piece");
    piece->set_position({40, 20});
    auto* box = piece->create_child<Control>("Buttons");
    box->set_size({60, 30});
    auto* button = box->create_child<Button>("Action");
    button->set_size({60, 30});
    SignalProbe pressed;
    pressed.watch(button, "pressed");
    const Vector2 old_place = button->get_global_transform_with_canvas().xform(Vector2(5, 5));

    auto* layer = root()->create_child<CanvasLayer>("Overlay");
    layer->set_layer(1);
    auto* overlay = layer->create_child<Control>("OverlayRoot");
    overlay->set_anchors_and_offsets_preset(Control::PRESET_FULL_RECT);
    overlay->set_mouse_filter(Control::MOUSE_FILTER_IGNORE);
    box->reparent(overlay, false);
    box->set_mouse_filter(Control::MOUSE_FILTER_IGNORE);
    box->set_global_position({300, 300});
    tree.step(1.0 / 60.0);

    EXPECT_EQ(box->get_size(), Vector2(60, 30));
    EXPECT_EQ(router.find_control_at({310, 310}), button);
    EXPECT_NE(router.find_control_at(old_place), button);
    click({310, 310});
    EXPECT_EQ(pressed.count, 1);
}

// As drawn: the world lies under every canvas layer of its own number, whatever its z.
TEST_F(GuiRouting, ALayerOfNumberZeroIsAboveTheWorldForThePointerToo) {
    auto* world = root()->create_child<Node2D>("World");
    Probe* in_world = probe_at(world, Rect2(0, 0, 100, 100), Control::MOUSE_FILTER_STOP);
    in_world->set_z_index(10);
    auto* layer = root()->create_child<CanvasLayer>("Bubbles");
    layer->set_layer(0);
    Probe* bubble = probe_at(layer, Rect2(0, 0, 100, 100), Control::MOUSE_FILTER_STOP);
    EXPECT_EQ(router.find_control_at({50, 50}), bubble);
    layer->set_layer(-1);
    EXPECT_EQ(router.find_control_at({50, 50}), in_world);
}

// A press belongs to the control that received it: its release and its emulated twin go there
// or nowhere, and nothing that came into view after the press began takes any part of it.
TEST_F(GuiRouting, APressBelongsToItsReceiverAndNotToWhatAppearedAfterIt) {
    InputRouter::set_emulate_touch_from_mouse(true);
    struct Case {
        const char* what;
        bool on_button;     // the press lands on a button (else on empty space)
        bool opens_on_press;  // the button's press opens the panel under the pointer
    } cases[] = {
        {"a panel that opens by itself while a press on nothing is held", false, false},
        {"a panel that the press itself opens under the pointer", true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto* button = new Button("b");
        root()->add_child(button);
        button->set_rect(Rect2(0, 0, 100, 100));
        button->set_visible(c.on_button);
        Probe* panel = probe_at(root(), Rect2(0, 0, 300, 300), Control::MOUSE_FILTER_STOP);
        panel->hide();
        if (c.opens_on_press)
            button->connect("button_down", Callable([panel](const Array&) { panel->show(); }));
        unhandled->events.clear();
        send(InputEvent::mouse_button({50, 50}, MOUSE_BUTTON_LEFT, true));
        panel->show();
        send(InputEvent::mouse_button({50, 50}, MOUSE_BUTTON_LEFT, false));
        EXPECT_TRUE(panel->got.empty()) << "neither the touch twin of the press nor the release";
        if (!c.on_button) EXPECT_FALSE(unhandled->events.empty()) << "the world still sees the tap";
        // The next press is the panel's.
        click({50, 50});
        EXPECT_FALSE(panel->got.empty());
        button->queue_free();
        panel->queue_free();
        tree.step(1.0 / 60);
    }
}

// Escape closes the top-most showing control that answers it; with none open it goes on to
// the game (which opens its settings there).
TEST_F(GuiRouting, EscapeClosesTheTopmostPopUpFirstAndOnlyThenReachesTheGame) {
    auto* lower = new Closing();
    root()->add_child(lower);
    lower->set_rect(Rect2(0, 0, 400, 400));
    auto* upper = new Closing();
    root()->add_child(upper);
    upper->set_rect(Rect2(50, 50, 100, 100));
    // A button inside the upper pop-up has the focus and no use for Escape.
    auto* inside = new Button("ok");
    upper->add_child(inside);
    inside->grab_focus();
    auto escapes = [&] {
        return std::count_if(unhandled->events.begin(), unhandled->events.end(),
                             [](const InputEvent& e) { return e.is_key() && e.keycode == SDLK_ESCAPE && e.pressed; });
    };
    key(SDLK_ESCAPE);
    EXPECT_FALSE(upper->is_visible());
    EXPECT_TRUE(lower->is_visible());
    EXPECT_EQ(escapes(), 0);
    key(SDLK_ESCAPE);
    EXPECT_FALSE(lower->is_visible());
    EXPECT_EQ(escapes(), 0);
    key(SDLK_ESCAPE);
    EXPECT_EQ(escapes(), 1);
}
