/*
 * Checks how tooltip options are converted, and when a tooltip shows, is replaced and hides. A
 * small world holds a scene with two buttons and a GUI router; tests show tooltips through static
 * calls on the manager, step frames or dispatch input, then ask shown(). The manager's runtime
 * node is made on demand under the current scene, so a new world starts without one. Input
 * emulation is a process-wide setting that the world turns off and later turns on again.
 */
#include "game/simulation/services/touch_tooltip_manager.h"

#include <gtest/gtest.h>

#include "engine/input/input_router.h"
#include "engine/scene/canvas_layer.h"
#include "engine/scene/scene_tree.h"
#include "engine/ui/button.h"
#include "engine/ui/gui_router.h"

namespace {

constexpr double FRAME = 1.0 / 60.0;

// The tree is declared before the router and so outlives it, and the destructor detaches the
// router while both still exist. The scene takes the two buttons as children, so tests use these
// pointers without deleting them.
struct TooltipWorld {
    SceneTree tree;
    GuiRouter router;
    Control* scene = new Control();
    Button* target = new Button("Target");
    Button* other = new Button("Other");

    TooltipWorld() {
        // With emulation on, a mouse click could also arrive as a touch and the other way round.
        // The outside-tap test needs the two kept apart, since only a touch may close the tooltip.
        InputRouter::set_emulate_touch_from_mouse(false);
        InputRouter::set_emulate_mouse_from_touch(false);
        router.attach(&tree);
        scene->set_name("Scene");
        scene->set_anchors_and_offsets_preset(Control::PRESET_FULL_RECT);
        scene->set_mouse_filter(Control::MOUSE_FILTER_IGNORE);
        target->set_name("Target");
        target->set_position({500, 400});
        target->set_size({120, 40});
        other->set_name("Other");
        other->set_position({100, 100});
        other->set_size({120, 40});
        scene->add_child(target);
        scene->add_child(other);
        tree.change_scene_to_node(scene);
        step(1);
    }
    ~TooltipWorld() {
        router.detach();
        InputRouter::set_emulate_touch_from_mouse(true);
        InputRouter::set_emulate_mouse_from_touch(true);
    }
    // The title is always "T", so an empty body alone does not make the tooltip empty; a test for
    // that must clear the title too. A delay of -1 asks for the default time and 0 keeps the
    // tooltip up until something else hides it.
    Ref<TouchTooltipData> data(Control* on, const String& body, double delay = -1.0, bool outside_closes = true) {
        return TouchTooltipData::create(Dictionary{{"title", "T"},
                                                   {"body", body},
                                                   {"target_node", Variant(static_cast<Object*>(on))},
                                                   {"auto_hide_delay", delay},
                                                   {"close_on_outside_tap", outside_closes}});
    }
    void step(int frames) {
        for (int i = 0; i < frames; ++i) tree.step(FRAME);
    }
    // Adding 0.5 rounds to the nearest frame: 0.25 s gives 15 frames. Plain truncation could lose
    // a frame when the division lands just under a whole number.
    void seconds(double s) { step(int(s / FRAME + 0.5)); }
    // False while no runtime exists, so it can be asked before the first tooltip. It needs both
    // current data and a visible root.
    bool shown() const {
        TouchTooltipManager* r = TouchTooltipManager::find_runtime();
        return r && r->get_current_data().is_valid() && r->get_root_control()->is_visible();
    }
};

}  // namespace

// Numbers are converted to each field's type: 7 becomes "7", 1.0 becomes 1 and integer 0 becomes
// false. Options left out keep their defaults. The target has to be a Control, so a plain Node
// does not count, and a title alone is enough content. The nodes are declared before the data that
// refers to them and so outlive it.
TEST(TouchTooltipData, OptionsConvertAndDefault) {
    Button b;
    Ref<TouchTooltipData> d = TouchTooltipData::create(Dictionary{{"title", int64_t(7)},
                                                                  {"mode", 1.0},
                                                                  {"target_node", Variant(static_cast<Object*>(&b))},
                                                                  {"close_on_outside_tap", int64_t(0)},
                                                                  {"preferred_width", int64_t(300)}});
    EXPECT_EQ(d->title, "7");
    EXPECT_EQ(d->mode, 1);
    EXPECT_TRUE(d->has_valid_target());
    EXPECT_FALSE(d->close_on_outside_tap);
    EXPECT_DOUBLE_EQ(d->preferred_width, 300);
    EXPECT_DOUBLE_EQ(d->auto_hide_delay, -1.0);
    EXPECT_TRUE(d->has_content());
    Node not_a_control;
    Ref<TouchTooltipData> e =
        TouchTooltipData::create(Dictionary{{"target_node", Variant(static_cast<Object*>(&not_a_control))}});
    EXPECT_FALSE(e->has_valid_target());
    EXPECT_FALSE(e->has_content());
    EXPECT_TRUE(e->close_on_outside_tap);
}

TEST(TouchTooltipManager, ToggleOnTheSameTargetHidesWhateverItSays) {
    TooltipWorld w;
    TouchTooltipManager::hide_tooltip();  // no runtime yet: nothing is made
    EXPECT_EQ(TouchTooltipManager::find_runtime(), nullptr);
    TouchTooltipManager::toggle_tooltip(w.data(w.target, "first"));
    TouchTooltipManager* r = TouchTooltipManager::find_runtime();
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->get_parent(), w.scene);
    auto* layer = r->get_node_as<CanvasLayer>(TouchTooltipManager::TOOLTIP_LAYER_NAME);
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(layer->get_layer(), 110);
    EXPECT_TRUE(w.shown());
    // The body differs but the target is the same, so the toggle hides the tooltip instead of
    // showing the new words. The target decides, not the text.
    TouchTooltipManager::toggle_tooltip(w.data(w.target, "other words"));
    EXPECT_FALSE(w.shown());
    // Another target's tooltip replaces the current one; an empty one hides it.
    TouchTooltipManager::show_tooltip(w.data(w.target, "a"));
    TouchTooltipManager::toggle_tooltip(w.data(w.other, "b"));
    EXPECT_TRUE(w.shown());
    EXPECT_EQ(r->get_current_data()->body, "b");
    Ref<TouchTooltipData> empty = w.data(w.other, "");
    empty->title = "";
    TouchTooltipManager::show_tooltip(empty);
    EXPECT_FALSE(w.shown());
}

// The first tooltip would end at 0.2 s, but the second replaces it at 0.1 s and is due at 0.7 s.
// The checks at 0.35 s and 0.75 s show that the old timer does not end the new tooltip early and
// that the new one still ends on time.
TEST(TouchTooltipManager, AutoHideDelaysAndStaleTimers) {
    TooltipWorld w;
    TouchTooltipManager::show_tooltip(w.data(w.target, "quick", 0.2));
    w.seconds(0.1);
    TouchTooltipManager::show_tooltip(w.data(w.other, "slow", 0.6));
    w.seconds(0.25);  // the first timer has run out; it leaves the second tooltip alone
    EXPECT_TRUE(w.shown());
    w.seconds(0.4);
    EXPECT_FALSE(w.shown());

    TouchTooltipManager::show_tooltip(w.data(w.target, "stays", 0.0));
    w.seconds(5.0);
    EXPECT_TRUE(w.shown());
    // show_tooltip on the same target replaces the tooltip, where a toggle would hide it. The
    // checks at 1.9 s and 2.1 s place the default delay around two seconds.
    TouchTooltipManager::show_tooltip(w.data(w.target, "default", -1.0));
    w.seconds(1.9);
    EXPECT_TRUE(w.shown());
    w.seconds(0.2);
    EXPECT_FALSE(w.shown());
}

TEST(TouchTooltipManager, OutsideTouchPressesCloseAndMouseClicksDoNot) {
    TooltipWorld w;
    // The delay of 0 rules out the timer, so input is the only thing here that can hide the
    // bubble.
    TouchTooltipManager::show_tooltip(w.data(w.target, "bubble", 0.0));
    w.step(5);  // the bubble settles over two frames
    TouchTooltipManager* r = TouchTooltipManager::find_runtime();
    auto* active = variant_as<Control>(r->get_panel()->call("get_active_panel"));
    ASSERT_NE(active, nullptr);
    // The box is read after the bubble has settled, so its centre is a point inside the final
    // bubble. The point (1200, 700) used below lies outside the bubble and both buttons.
    const Rect2 box = active->get_screen_rect();
    InputRouter::dispatch(InputEvent::touch(0, box.position + box.size / 2, true));
    InputRouter::dispatch(InputEvent::touch(0, box.position + box.size / 2, false));
    EXPECT_TRUE(w.shown());
    InputRouter::dispatch(InputEvent::mouse_button({1200, 700}, MOUSE_BUTTON_LEFT, true));
    InputRouter::dispatch(InputEvent::mouse_button({1200, 700}, MOUSE_BUTTON_LEFT, false));
    EXPECT_TRUE(w.shown());
    InputRouter::dispatch(InputEvent::touch(0, {1200, 700}, true));
    // No frame is stepped and no release is sent: the press alone closes the tooltip.
    EXPECT_FALSE(w.shown());

    TouchTooltipManager::show_tooltip(w.data(w.target, "sticky", 0.0, false));
    w.step(5);
    InputRouter::dispatch(InputEvent::touch(0, {1200, 700}, true));
    EXPECT_TRUE(w.shown());
}

TEST(TouchTooltipManager, FreeingTheTargetHidesItsTooltip) {
    TooltipWorld w;
    TouchTooltipManager::show_tooltip(w.data(w.target, "going", 0.0));
    EXPECT_TRUE(w.shown());
    // queue_free defers the deletion, so frames must run before the result shows. w.target must
    // not be used after them.
    w.target->queue_free();
    w.step(2);
    EXPECT_FALSE(w.shown());
}
