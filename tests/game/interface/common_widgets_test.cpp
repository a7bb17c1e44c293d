/*
 * Runs the shared interface widgets in a small scene tree and checks them after presses, touches
 * and stepped frames. The fixture builds a new tree, with its autoloads and a 1280 by 720 scene,
 * for each test, and a Recorder node in that scene is the target of signals and actions.
 * Animations advance through step_frames, so a check right after an event sees the immediate
 * effect and a check after some frames sees the end state. Widgets that have a layout are created
 * through SceneRegistry and must be added to the scene before use.
 */
#include <cmath>
#include <gtest/gtest.h>

#include "engine/core/paths.h"
#include "engine/input/input_router.h"
#include "engine/scene/scene_registry.h"
#include "engine/scene/scene_tree.h"
#include "engine/ui/gui_router.h"
#include "engine/ui/line_edit.h"
#include "engine/ui/panel_container.h"
#include "engine/ui/texture_rect.h"
#include "game/interface/destroy_owner_button.h"
#include "game/interface/increment_button.h"
#include "game/interface/item_display.h"
#include "game/interface/menu_manager.h"
#include "game/interface/ring_menu.h"
#include "game/interface/touch_tooltip_panel.h"
#include "game/interface/touch_tooltip_trigger_component.h"
#include "game/interface/warning_panel.h"
#include "game/items/item.h"
#include "game/items/item_slot.h"
#include "game/simulation/services/touch_tooltip_manager.h"
#include "game/simulation/simulation_autoloads.h"

namespace {

// Callables and the ring menu's actions name their target method by a string, so the methods have
// to be bound under those names. The calls list keeps both order and repeats, so comparing it
// whole also catches a signal that fires twice.
class Recorder : public Node {
    OBJ_CLASS(Recorder, Node)

public:
    std::vector<String> calls;
    static void bind_members(ClassBinder& b) {
        b.method_v("hit", [](Object* o, const Array&) { static_cast<Recorder*>(o)->calls.push_back("hit"); });
        // Needs at least one argument; text_changed supplies the new text.
        b.method_v("changed", [](Object* o, const Array& a) {
            static_cast<Recorder*>(o)->calls.push_back("changed:" + a[0].to_string());
        });
    }
};

}  // namespace

REGISTER_CLASS(Recorder);

namespace {

class WidgetTest : public ::testing::Test {
protected:
    // The autoloads are registered before the scene is added, so widgets can find them as soon as
    // they enter the tree.
    void SetUp() override {
        tree = new SceneTree();
        register_simulation_autoloads(tree);
        scene = new Control();
        scene->set_name("World");
        scene->set_size({1280, 720});
        tree->get_root()->add_child(scene);
        tree->set_current_scene(scene);
        recorder = new Recorder();
        scene->add_child(recorder);
    }
    // The nodes that tests create with new are not deleted one by one, because they hang below
    // this tree's root.
    void TearDown() override { delete tree; }

    SceneTree* tree = nullptr;
    Control* scene = nullptr;
    Recorder* recorder = nullptr;
};

// A step that would break a limit is refused as a whole and not clamped: 5 - 6 = -1 leaves "5" in
// place, and 995 + 5 = 1000 has four digits where three fit, so "995" stays.
TEST_F(WidgetTest, IncrementButtonStopsAtTheMinimumAndTheFieldsLength) {
    struct Case {
        const char* start;
        int64_t amount;
        int64_t min;
        int max_length;
        const char* after;  // nullptr: untouched, no signal
    };
    const Case cases[] = {
        {"5", 10, 0, 0, "15"},    {"5", -5, 0, 0, "0"},       // reaching the minimum is allowed
        {"5", -6, 0, 0, nullptr},                             // below it is not
        {"abc", 3, 0, 0, "3"},                                // text that is not a number counts as 0
        {"995", 4, 0, 3, "999"},  {"995", 5, 0, 3, nullptr},  // "1000" is longer than the field allows
        {"2", -1, 2, 0, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(String(c.start) + " + " + std::to_string(c.amount));
        auto* field = new LineEdit();
        scene->add_child(field);
        // A max_length of 0 means no limit, which is why "5" can grow to "15" in the first row.
        field->set_max_length(c.max_length);
        field->set_text(c.start);
        field->connect("text_changed", Callable(recorder, "changed"));
        auto* button = new IncrementButton();
        button->increment_target = WeakRef<LineEdit>(field);
        button->increment_amount = c.amount;
        button->min_number = c.min;
        scene->add_child(button);
        // The recorder is shared by all rows, so earlier calls are removed and only those caused
        // by this press are compared.
        recorder->calls.clear();
        button->emit_signal("pressed");
        if (c.after) {
            EXPECT_EQ(field->get_text(), c.after);
            // The comparison is exact, so a single text_changed carrying the new text is required.
            // Changing the field from code must still notify its listeners.
            EXPECT_EQ(recorder->calls, std::vector<String>{"changed:" + String(c.after)});
        } else {
            EXPECT_EQ(field->get_text(), c.start);
            EXPECT_TRUE(recorder->calls.empty());
        }
    }
}

TEST_F(WidgetTest, RingMenuOpensThreeActionsAThirdOfATurnApartAndCollapsesOnAPress) {
    auto* ring = dynamic_cast<RingMenu*>(SceneRegistry::instantiate(RingMenu::SCENE));
    ASSERT_NE(ring, nullptr);
    scene->add_child(ring);
    Array actions;
    for (const char* text : {"KISS", "HUG", "TALK"})
        actions.push_back(Dictionary{
            {"action_text", text}, {"target_obj", Variant(static_cast<Object*>(recorder))}, {"target_action", "hit"}});
    ring->register_ui(actions);
    ASSERT_EQ(ring->sub_buttons.size(), 3u);
    EXPECT_EQ(ring->sub_button_count, 3);
    // Read while the ring is closed and used again after it has collapsed, as the point the
    // buttons must return to.
    const Vector2 centre = ring->ring_centre();
    for (const auto& w : ring->sub_buttons) {
        // A collapsed button is disabled as well as transparent, because an invisible button that
        // still took presses would trigger actions by accident.
        EXPECT_TRUE(w.get()->is_disabled());
        EXPECT_DOUBLE_EQ(w.get()->get_modulate().a, 0.0);
    }

    ring->main_button.get()->emit_signal("pressed");
    EXPECT_TRUE(ring->is_expanded);
    // Forty frames are about 0.67 s, enough for the opening animation to finish.
    tree->step_frames(40, 1.0 / 60);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        BaseButton* b = ring->sub_buttons[size_t(i)].get();
        // A control's position is its top left corner, so half its size is added to compare
        // centres.
        Vector2 offset = b->get_position() + b->get_size() / 2 - centre;
        double angle = std::atan2(offset.y, offset.x) * 180 / M_PI;
        // atan2 returns angles from -180 to 180, so the third button comes out as -120 and becomes
        // 240. The small tolerance keeps a rounding error just below zero from turning the first
        // button's 0 into nearly 360.
        if (angle < -1e-6) angle += 360;
        EXPECT_NEAR(angle, 120.0 * i, 0.5);
        EXPECT_NEAR(offset.length(), ring->ring_radius, 0.5);
        EXPECT_FALSE(b->is_disabled());
        EXPECT_NEAR(b->get_modulate().a, 1.0, 1e-6);
    }

    // One press both runs the action and closes the ring. The buttons are disabled before the
    // closing animation starts, so a second press cannot get in while they move.
    ring->sub_buttons[1].get()->emit_signal("pressed");
    EXPECT_EQ(recorder->calls, std::vector<String>{"hit"});
    EXPECT_FALSE(ring->is_expanded);
    for (const auto& w : ring->sub_buttons) EXPECT_TRUE(w.get()->is_disabled());  // at once
    tree->step_frames(40, 1.0 / 60);
    for (const auto& w : ring->sub_buttons) {
        BaseButton* b = w.get();
        EXPECT_NEAR((b->get_position() + b->get_size() / 2 - centre).length(), 0.0, 0.5);
        EXPECT_NEAR(b->get_modulate().a, 0.0, 1e-6);
    }
}

// The placement functions are static and work on plain rectangles, so no scene tree is needed.
// Anchor and bubble are both 100 wide here, which makes the centred x equal to the anchor's x.
TEST(TouchTooltipPlacement, BubbleFlipsBelowNearTheTopAndKeepsItsMarginAtTheSides) {
    const Vector2 screen(1280, 720);
    const Vector2 size(100, 40);
    struct Case {
        const char* title;
        Rect2 anchor;
        Vector2 expected;
    };
    const Case cases[] = {
        {"room above: centred over the target", {600, 300, 100, 40}, {600, 300 - 40 - 14}},
        {"near the top: below the target", {600, 20, 100, 40}, {600, 20 + 40 + 14}},
        {"near the right edge: pushed left to the margin", {1250, 300, 100, 40}, {1280 - 100 - 12, 246}},
        {"near the left edge: pushed right to the margin", {-40, 300, 100, 40}, {12, 246}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        // The gap to the target is 14 and the side margin 12. For the second row, above would be
        // 20 - 40 - 14 = -34, off the screen, so the bubble goes to 20 + 40 + 14 = 74. For the
        // third row the largest x is 1280 - 100 - 12 = 1168.
        EXPECT_EQ(TouchTooltipPanel::bubble_position(c.anchor, size, screen), c.expected);
    }
    // A second argument of 0 means no requested width: the drawer then takes the screen width less
    // 48, at most 520. So 400 gives 352, and 569 would give 521 and is held at 520. A requested
    // 300 is used as it is.
    EXPECT_DOUBLE_EQ(TouchTooltipPanel::drawer_width({400, 800}, 0), 352);
    EXPECT_DOUBLE_EQ(TouchTooltipPanel::drawer_width({569, 800}, 0), 520);
    EXPECT_DOUBLE_EQ(TouchTooltipPanel::drawer_width({1280, 720}, 0), 520);
    EXPECT_DOUBLE_EQ(TouchTooltipPanel::drawer_width({1280, 720}, 300), 300);
}

TEST_F(WidgetTest, TooltipPanelSlidesTheBubbleAndPlacesTheDrawer) {
    auto* panel = dynamic_cast<TouchTooltipPanel*>(SceneRegistry::instantiate(TouchTooltipPanel::SCENE));
    ASSERT_NE(panel, nullptr);
    scene->add_child(panel);
    panel->apply_data(Dictionary{{"title", ""}, {"body", "Hunger falls while you work."}});
    // An empty title hides its label, so that no blank line is left above the body.
    EXPECT_FALSE(dynamic_cast<Control*>(panel->find_child("BubbleTitle"))->is_visible());
    EXPECT_EQ(panel->get_active_panel(), nullptr);

    panel->show_bubble(Rect2(600, 20, 100, 40), {1280, 720});
    tree->step_frames(2, 1.0 / 60);
    EXPECT_EQ(panel->get_active_panel(), panel->bubble());
    tree->step_frames(20, 1.0 / 60);
    // The size is read after the frames have passed, because layout fits the bubble to its text.
    // The expected position has to be worked out from that final size, not from the anchor's.
    const Vector2 size = panel->bubble()->get_size();
    EXPECT_GE(size.x, 100);  // at least the anchor's size
    EXPECT_GE(size.y, 40);
    EXPECT_EQ(panel->bubble()->get_position(),
              TouchTooltipPanel::bubble_position(Rect2(600, 20, 100, 40), size, {1280, 720}));
    EXPECT_DOUBLE_EQ(panel->bubble()->get_position().y, 74);  // below the target

    panel->show_top_drawer({400, 800});
    // The drawer replaces the bubble at once, so that there is never more than one active panel.
    EXPECT_EQ(panel->get_active_panel(), panel->top_drawer());
    EXPECT_FALSE(panel->bubble()->is_visible());
    tree->step_frames(2, 1.0 / 60);
    EXPECT_DOUBLE_EQ(panel->top_drawer()->get_size().x, 352);
    // The drawer is centred: (400 - 352) / 2 = 24.
    EXPECT_EQ(panel->top_drawer()->get_position(), Vector2(24, 16));
    panel->hide_all();
    EXPECT_EQ(panel->get_active_panel(), nullptr);
}

TEST_F(WidgetTest, TooltipTriggerAnswersAFingerButNotAMouseClick) {
    GuiRouter router;
    router.attach(tree);
    auto* target = new Button("Sleep restores energy");
    target->set_position({100, 100});
    target->set_size({200, 60});
    scene->add_child(target);
    auto* trigger = new TouchTooltipTriggerComponent();
    trigger->title_text = "SLEEP";
    trigger->close_on_outside_tap = 0.0;
    target->add_child(trigger);

    // With both emulations on, each kind of input also produces the other, so the trigger has to
    // tell a real finger from an emulated touch.
    InputRouter::set_emulate_touch_from_mouse(true);
    InputRouter::set_emulate_mouse_from_touch(true);
    InputRouter::dispatch(
        InputEvent::mouse_button({150, 120}, MOUSE_BUTTON_LEFT, true));  // makes an emulated touch too
    InputRouter::dispatch(InputEvent::mouse_button({150, 120}, MOUSE_BUTTON_LEFT, false));
    // The runtime is looked up again on each call because it may not exist yet, and then the
    // answer is a null reference.
    auto shown = [] {
        TouchTooltipManager* r = TouchTooltipManager::find_runtime();
        return r ? r->get_current_data() : Ref<TouchTooltipData>();
    };
    EXPECT_TRUE(shown().is_null());

    InputRouter::dispatch(InputEvent::touch(0, {150, 120}, true));
    InputRouter::dispatch(InputEvent::touch(0, {150, 120}, false));
    Ref<TouchTooltipData> data = shown();
    ASSERT_TRUE(data.is_valid());
    EXPECT_EQ(data->title, "SLEEP");
    EXPECT_EQ(data->body, "Sleep restores energy");  // the target's own text
    EXPECT_EQ(data->target_node.get(), target);
    // The 0.0 given to the trigger is a number and not a boolean, and it has to arrive here as
    // false.
    EXPECT_FALSE(data->close_on_outside_tap);
    // A second finger press on the target hides it again.
    InputRouter::dispatch(InputEvent::touch(0, {150, 120}, true));
    EXPECT_TRUE(shown().is_null());
    // Detached while the tree still exists; TearDown deletes it afterwards.
    router.detach();
}

TEST_F(WidgetTest, WarningPanelKeepsTheLastThemeFromItsTable) {
    String saved = Paths::content_root();
    // The themes come from the real content directory, so the global root is switched here and
    // restored at the end for later tests.
    Paths::set_content_root(LIFESIM_CONTENT_DIR);
    auto* panel = dynamic_cast<WarningPanel*>(SceneRegistry::instantiate(WarningPanel::GLOBAL_SCENE));
    ASSERT_NE(panel, nullptr);
    scene->add_child(panel);
    // The panel registers itself with MenuManager when it is added, and it starts hidden.
    EXPECT_EQ(MenuManager::get()->warning_panel.get(), panel);
    EXPECT_FALSE(panel->is_visible());
    panel->show_warning("INFO_NOT_ENOUGH_MONEY_TEXT", 2);
    EXPECT_TRUE(panel->is_visible());
    EXPECT_EQ(panel->current_theme_id(), 2);
    Ref<Theme> second = panel->get_theme();
    ASSERT_TRUE(second.is_valid());
    panel->show_warning("AGAIN");     // no number: the theme stays
    panel->show_warning("AGAIN", 7);  // a number outside the table: the theme stays
    // Both a missing number and one outside the table keep the current theme, and the text still
    // changes each time.
    EXPECT_EQ(panel->get_theme(), second);
    EXPECT_EQ(dynamic_cast<Label*>(panel->get_node_or_null("%warning_label"))->get_text(), "AGAIN");
    panel->show_warning("ONE", 1);
    EXPECT_NE(panel->get_theme(), second);
    // It hides only through its layout: the close button.
    panel->find_child("CloseButton")->emit_signal("pressed");
    EXPECT_FALSE(panel->is_visible());
    Paths::set_content_root(saved);
}

TEST_F(WidgetTest, DestroyOwnerButtonHidesItsSceneAndFreesItASecondLater) {
    auto* owner = new PanelContainer();
    scene->add_child(owner);
    auto* button = new DestroyOwnerButton();
    owner->add_child(button);
    // This owner was built by hand and not from a layout, so the link the button follows has to be
    // set explicitly.
    button->set_owner(owner);
    button->connect("on_close_owner", Callable(recorder, "hit"));
    // A weak reference, because the raw pointer may not be used once the node has been freed.
    WeakRef<Node> ref(owner);
    button->emit_signal("pressed");
    EXPECT_EQ(recorder->calls, std::vector<String>{"hit"});
    EXPECT_FALSE(owner->is_visible());
    // Fifty frames are about 0.83 s, so the hidden owner must still exist. Twenty more make about
    // 1.17 s, past the one second delay.
    tree->step_frames(50, 1.0 / 60);
    EXPECT_NE(ref.get(), nullptr);
    tree->step_frames(20, 1.0 / 60);
    EXPECT_EQ(ref.get(), nullptr);
}

}  // namespace

namespace {

// The image path is set either way, so an item without an icon differs from one with an icon in
// that field alone.
Ref<Item> test_item(const String& name, bool with_icon) {
    Ref<Item> item = Ref<Item>::make();
    item->set_display_name(name);
    if (with_icon) item->icon = Ref<UiIcon>::make();
    item->image = "resource/pictureRes/item/64/" + name;
    return item;
}

TEST_F(WidgetTest, ItemDisplayListsFoundStacksOnlyAndRefillsFromScratch) {
    auto* display = dynamic_cast<ItemDisplay*>(SceneRegistry::instantiate(ItemDisplay::SCENE));
    ASSERT_NE(display, nullptr);
    scene->add_child(display);
    display->connect("confirmed", Callable(recorder, "hit"));
    EXPECT_FALSE(display->is_visible());
    Ref<Texture> template_picture = Texture::create_from_rgba(1, 1, std::vector<uint8_t>(4, 255).data(), "template");
    // Set before the first fill, because rows take over the template's picture and a row without
    // its own icon can then be recognised by it.
    dynamic_cast<TextureRect*>(display->find_child("TemplateSlot")->find_child("Icon"))->set_texture(template_picture);

    Dictionary custom{{"APPLE", Variant(test_item("APPLE", true).ptr())},
                      {"ROD", Variant(test_item("ROD", false).ptr())}};
    // Two of the six entries become rows, APPLE with 2 and ROD with 1. The others are dropped: an
    // empty id, a count of 0, a bare string that is not a slot, and an id that the table does not
    // hold.
    Array items{Variant(Ref<ItemSlot>::make("APPLE", 2).ptr()),   Variant(Ref<ItemSlot>::make("", 3).ptr()),
                Variant(Ref<ItemSlot>::make("APPLE", 0).ptr()),   "APPLE",
                Variant(Ref<ItemSlot>::make("NOWHERE", 1).ptr()), Variant(Ref<ItemSlot>::make("ROD", 1).ptr())};
    display->show_items(items, custom);
    EXPECT_TRUE(display->is_visible());
    Node* container = display->find_child("ItemContainer");
    std::vector<Node*> rows;
    // The template stays in the container beside the real rows, so it has to be skipped by name.
    for (Node* c : container->get_children())
        if (c->get_name() != "TemplateSlot") rows.push_back(c);
    ASSERT_EQ(rows.size(), 2u);
    auto text = [](Node* row, const char* part) { return dynamic_cast<Label*>(row->find_child(part))->get_text(); };
    auto picture = [](Node* row) { return dynamic_cast<TextureRect*>(row->find_child("Icon"))->get_texture(); };
    EXPECT_EQ(text(rows[0], "NameLabel"), "APPLE");
    EXPECT_EQ(text(rows[0], "CountLabel"), "x2");
    EXPECT_NE(picture(rows[0]), template_picture);  // the item's own picture
    EXPECT_EQ(text(rows[1], "CountLabel"), "x1");
    EXPECT_EQ(picture(rows[1]), template_picture);  // no icon: the template's picture stays

    display->show_items(Array{Variant(Ref<ItemSlot>::make("ROD", 4).ptr())}, custom);
    // Checked without stepping a frame, so the old rows must leave the container during the call
    // and not at the end of the frame.
    EXPECT_EQ(container->get_child_count(), 2);  // the template and one new row

    display->find_child("ConfirmButton")->emit_signal("pressed");
    // Confirming emits the signal exactly once and also closes the display.
    EXPECT_EQ(recorder->calls, std::vector<String>{"hit"});
    EXPECT_FALSE(display->is_visible());
}

}  // namespace
