/*
 * Plays dialogue timelines inside a real scene tree and checks what the player would see and what
 * the game would be told to do. Text lines are parsed into events, the runtime shows them in a
 * bubble over the bound speaker, and call lines reach a probe through its autoload name, so the
 * probe's array tells which branch ran. RuntimeWorld sets all this up; a test then starts a
 * timeline, moves time on with step() and acts through advance(), choose(), button presses or
 * routed mouse events.
 */
#include "engine/runtime/dialogue_runtime.h"

#include <gtest/gtest.h>

#include "engine/core/weak_ref.h"
#include "engine/input/input_router.h"
#include "engine/scene/canvas_layer.h"
#include "engine/scene/node_2d.h"
#include "engine/scene/scene_tree.h"
#include "engine/ui/button.h"
#include "engine/ui/gui_router.h"
#include "engine/ui/label.h"
#include "engine/ui/panel.h"

namespace {

// A global object the timelines call by name.
class DialogueProbe : public Node {
    OBJ_CLASS(DialogueProbe, Node)

public:
    // Both methods append here, so one array holds the calls in order; ping() takes no argument
    // and records its own name.
    Array calls;
    void note(const String& what) { calls.push_back(what); }
    void ping() { calls.push_back("ping"); }
    static void bind_members(ClassBinder& b) {
        b.method("note", &DialogueProbe::note);
        b.method("ping", &DialogueProbe::ping);
    }
};

struct RuntimeWorld {
    SceneTree tree;
    DialogueProbe* probe = new DialogueProbe();
    Node2D* speaker = new Node2D();
    DialogueRuntime* runtime = nullptr;
    int ended = 0;

    RuntimeWorld() {
        tree.add_autoload("Probe", probe);
        auto* scene = new Node2D();
        scene->set_name("Scene");
        speaker->set_name("Speaker");
        speaker->set_position({400, 500});
        scene->add_child(speaker);
        tree.change_scene_to_node(scene);
        tree.step(1.0 / 60.0);
        // The runtime goes away with the current scene, as the last test shows, so the scene is
        // put in place before the layout is loaded.
        runtime = DialogueRuntime::load_default_layout(&tree);
        runtime->bind_character("me", speaker);
        // The callback captures this, so a RuntimeWorld must not be copied or moved after
        // construction; the tests keep it as a local.
        runtime->connect("timeline_ended", Callable([this](const Array&) { ++ended; }));
    }
    void step(double seconds) {
        // Rounds to whole frames of 1/60 s: 0.05 s gives int(3.5) = 3 steps and 0.02 s gives
        // int(1.7) = 1.
        for (int i = 0; i < int(seconds * 60 + 0.5); ++i) tree.step(1.0 / 60.0);
    }
    String shown() const { return runtime->get_node_as<Label>("Bubble/Column/Text")->get_text(); }
};

}  // namespace

TEST(DialogueTimeline, LinesBecomeTextsChoicesAndCalls) {
    Ref<DialogueTimeline> t = DialogueTimeline::from_lines({
        "me: Hello: world",
        "- Keep it",
        "\tcall Probe.note([\"kept\", 2])",
        "    me: Noted.",
        "- Leave it\nme: Bye",
        "not a line",
        "call Probe.broken(",
    });
    // Two choices and two texts are left at the top level. The indented lines, by tab or by four
    // spaces, go under Keep it, the string with a line break gives two events, and the two
    // malformed lines give none.
    ASSERT_EQ(t->events.size(), 4u);
    EXPECT_EQ(t->events[0].kind, DialogueEvent::TEXT);
    EXPECT_EQ(t->events[0].character, "me");
    // Only the first colon parts the speaker from the text.
    EXPECT_EQ(t->events[0].text, "Hello: world");
    const DialogueEvent& keep = t->events[1];
    EXPECT_EQ(keep.kind, DialogueEvent::CHOICE);
    EXPECT_EQ(keep.text, "Keep it");
    ASSERT_EQ(keep.children.size(), 2u);
    EXPECT_EQ(keep.children[0].kind, DialogueEvent::CALL);
    EXPECT_EQ(keep.children[0].target, "Probe");
    EXPECT_EQ(keep.children[0].method, "note");
    EXPECT_EQ(keep.children[0].args, (Array{"kept", int64_t(2)}));
    EXPECT_EQ(keep.children[1].text, "Noted.");
    EXPECT_EQ(t->events[2].text, "Leave it");
    EXPECT_TRUE(t->events[2].children.empty());
    EXPECT_EQ(t->events[3].text, "Bye");

    // Lines written by the helpers read back as what they say, line breaks included.
    Ref<DialogueTimeline> back = DialogueTimeline::from_lines({
        DialogueTimeline::text_line("me", "two\nlines"),
        DialogueTimeline::choice_line("ok"),
        DialogueTimeline::indented(DialogueTimeline::call_line("Probe", "note", Array{"a \"quoted\" path"})),
    });
    ASSERT_EQ(back->events.size(), 2u);
    // The break comes back as a space, so the text stays one event instead of splitting as the
    // Leave it string does above.
    EXPECT_EQ(back->events[0].text, "two lines");
    EXPECT_EQ(back->events[1].children.at(0).args, Array{"a \"quoted\" path"});
}

TEST(DialogueRuntime, PlaysLinesLetterByLetterOverTheSpeakerAndGoesOn) {
    RuntimeWorld w;
    w.runtime->start(DialogueTimeline::from_lines({"me: 你好，世界", "me: Second"}));
    EXPECT_TRUE(w.runtime->is_running());
    w.step(0.05);
    const String early = w.shown();
    EXPECT_FALSE(early.empty());
    EXPECT_NE(early, "你好，世界");
    // The bubble sits above the speaker.
    Control* bubble = w.runtime->get_bubble();
    ASSERT_TRUE(bubble->is_visible());
    EXPECT_LT(bubble->get_position().y + bubble->get_size().y, 500);
    EXPECT_NEAR(bubble->get_position().x + bubble->get_size().x / 2, 400, 1);
    // A click shows the rest; the next click goes on.
    w.runtime->advance();
    w.step(0.02);
    EXPECT_EQ(w.shown(), "你好，世界");
    w.runtime->advance();
    EXPECT_EQ(w.runtime->get_current_text(), "Second");
    // A complete line goes on by itself after its reading pause; the timeline then ends.
    w.step(4.0);
    EXPECT_FALSE(w.runtime->is_running());
    EXPECT_FALSE(bubble->is_visible());
    EXPECT_EQ(w.ended, 1);
}

TEST(DialogueRuntime, ChoicesWaitForThePlayerAndRunTheChosenBranch) {
    RuntimeWorld w;
    w.runtime->start(DialogueTimeline::from_lines({
        "me: Which one?",
        "- Left",
        "\tcall Probe.note([\"left\"])",
        "- Right",
        "\tcall Probe.ping()",
        "\tcall Probe.missing()",
        "\tme: Good choice",
    }));
    w.step(1.0);
    ASSERT_EQ(w.runtime->get_choice_captions(), (std::vector<String>{"Left", "Right"}));
    EXPECT_EQ(w.shown(), "Which one?");
    w.step(10.0);  // a question does not go on by itself
    EXPECT_TRUE(w.runtime->is_running());
    EXPECT_TRUE(w.probe->calls.empty());
    // Button names count from 1 while choose() counts from 0, so Choice2 is the caption at index
    // 1.
    auto* right = w.runtime->get_node_as<Button>("Bubble/Column/Choices/Choice2");
    ASSERT_NE(right, nullptr);
    right->press();
    // The press runs the branch at once, with no step: ping is recorded, the unknown missing()
    // adds nothing and does not stop the branch, and the text after it becomes current.
    EXPECT_EQ(w.probe->calls, Array{"ping"});
    EXPECT_EQ(w.runtime->get_current_text(), "Good choice");
    w.runtime->choose(0);  // no question on show: nothing
    EXPECT_EQ(w.probe->calls, Array{"ping"});

    // Starting another timeline ends this one.
    w.runtime->start(DialogueTimeline::from_lines({"- Only", "\tcall Probe.note([\"only\"])"}));
    EXPECT_EQ(w.ended, 1);
    // A timeline may open with a choice, which can be answered before any frame is stepped; its
    // branch holds no text, so the timeline ends right away.
    w.runtime->choose(0);
    EXPECT_EQ(w.probe->calls, (Array{"ping", "only"}));
    EXPECT_FALSE(w.runtime->is_running());
}

TEST(DialogueRuntime, TheAdvanceButtonShowsTheRestThenGoesOnAndHidesForChoices) {
    RuntimeWorld w;
    w.runtime->start(DialogueTimeline::from_lines({"me: A rather long first line", "me: Then a question", "- Yes"}));
    w.step(0.05);
    auto* next = w.runtime->get_node_as<Button>("Bubble/Column/Advance");
    ASSERT_NE(next, nullptr);
    ASSERT_TRUE(next->is_visible());
    next->press();
    w.step(0.02);
    EXPECT_EQ(w.shown(), "A rather long first line");
    next->press();
    EXPECT_EQ(w.runtime->get_current_text(), "Then a question");
    w.step(2.0);
    ASSERT_EQ(w.runtime->get_choice_captions().size(), 1u);
    EXPECT_FALSE(next->is_visible());
    next->press();  // a question waits for its answer
    EXPECT_EQ(w.runtime->get_choice_captions().size(), 1u);
}

TEST(DialogueRuntime, BubblesLieUnderTheInterfaceAndGoWithTheirScene) {
    RuntimeWorld w;
    GuiRouter router;
    router.attach(&w.tree);
    // This switch is static, so it outlives the test and is set back on at the end.
    InputRouter::set_emulate_touch_from_mouse(false);
    // An interface box over the whole screen, on the interface's lowest layer.
    auto* interface = new CanvasLayer();
    interface->set_layer(DialogueRuntime::INTERFACE_LAYER);
    auto* box = new Panel();
    box->set_anchors_and_offsets_preset(Control::PRESET_FULL_RECT);
    interface->add_child(box);
    w.tree.get_current_scene()->add_child(interface);
    w.runtime->start(DialogueTimeline::from_lines({"me: Which one?", "- Left", "\tcall Probe.note([\"left\"])"}));
    w.step(1.0);
    auto* left = w.runtime->get_node_as<Button>("Bubble/Column/Choices/Choice1");
    ASSERT_NE(left, nullptr);
    Control::flush_layout();
    const Vector2 at = left->get_global_rect().center();
    InputRouter::dispatch(InputEvent::mouse_button(at, MOUSE_BUTTON_LEFT, true));
    InputRouter::dispatch(InputEvent::mouse_button(at, MOUSE_BUTTON_LEFT, false));
    EXPECT_TRUE(w.probe->calls.empty()) << "the box above the bubble takes the press";
    EXPECT_TRUE(w.runtime->is_running());
    // With the box hidden, a press at the same point reaches the button, which shows that the box
    // and not a wrong position stopped the first one.
    interface->hide();
    InputRouter::dispatch(InputEvent::mouse_button(at, MOUSE_BUTTON_LEFT, true));
    InputRouter::dispatch(InputEvent::mouse_button(at, MOUSE_BUTTON_LEFT, false));
    EXPECT_EQ(w.probe->calls, (Array{"left"}));

    // The next scene starts without the old one's bubble or question.
    w.runtime->start(DialogueTimeline::from_lines({"me: Still here?", "- Yes", "\tcall Probe.ping()"}));
    // Changing the scene destroys the runtime and leaves w.runtime dangling, so only this weak
    // reference may be looked at afterwards.
    WeakRef<DialogueRuntime> old(w.runtime);
    auto* next = new Node2D();
    next->set_name("Menu");
    w.tree.change_scene_to_node(next);
    w.step(0.1);
    EXPECT_EQ(old.get(), nullptr);
    EXPECT_EQ(DialogueRuntime::get(), nullptr);
    EXPECT_EQ(w.probe->calls, (Array{"left"}));
    router.detach();
    InputRouter::set_emulate_touch_from_mouse(true);
}
