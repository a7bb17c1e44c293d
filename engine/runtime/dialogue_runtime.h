// The dialogue runtime: plays a dialogue timeline as speech bubbles over the characters bound to
// its names, offers a timeline's choices as buttons under the last line and runs the calls of
// the chosen branch on global objects by name. One runtime lives in the current scene (its
// "default layout") from the scene's first dialogue on and goes with that scene: no bubble or
// choice of a world outlives it. Its layer lies just above the world (under the ring menus that
// pieces of the world open) and under an interface drawn on layers from INTERFACE_LAYER up.
//
//   DialogueRuntime* r = DialogueRuntime::load_default_layout(tree);
//   r->bind_character("dialog_character1", player);
//   r->start(DialogueTimeline::from_lines({"dialog_character1: Hello"}));
//
// A line appears letter by letter; the advance button under it (or a click on the bubble) shows
// the rest, or goes on to the next line; a fully shown line without choices also goes on by
// itself after a reading pause.
#pragma once

#include <functional>
#include <map>
#include <vector>

#include "engine/core/weak_ref.h"
#include "engine/runtime/dialogue_timeline.h"
#include "engine/scene/canvas_layer.h"
#include "engine/scene/resource.h"

class Button;
class Control;
class Label;

// A speaker of timelines: the name timeline text uses and where its bubbles sit.
class DialogueCharacter : public Resource {
    OBJ_CLASS(DialogueCharacter, Resource)

public:
    String character_name;
    // Shown above the text when not empty (a translation key or text).
    String display_name;
    // From the bound node's origin to the bubble's bottom centre, in screen pixels.
    Vector2 bubble_offset{0, -190};

    static void bind_members(ClassBinder& b);
};

class DialogueRuntime : public CanvasLayer {
    OBJ_CLASS(DialogueRuntime, CanvasLayer)

public:
    static constexpr const char* NODE_NAME = "DialogueRuntime";
    static constexpr int INTERFACE_LAYER = 5;
    static constexpr int LAYER = 0;

    DialogueRuntime();

    // The runtime of the current scene (of the root while there is none), or null.
    static DialogueRuntime* get();
    // That runtime, made when missing.
    static DialogueRuntime* load_default_layout(SceneTree* tree);

    // Bubbles of that character name appear over node (a weak reference); the character record
    // gives the bubble's offset and shown name.
    void bind_character(const String& name, Node* node,
                        const Ref<DialogueCharacter>& character = Ref<DialogueCharacter>());
    // Plays the timeline from its start, ending any other.
    void start(const Ref<DialogueTimeline>& timeline);
    bool is_running() const { return running_; }
    // The rest of the current line, or the next event when it is fully shown.
    void advance();
    // Runs the chosen branch of the question on show; nothing without one.
    void choose(int index);
    // Ends the timeline and hides everything.
    void end();

    // What shows now, for callers and tests.
    String get_current_character() const { return current_character_; }
    String get_current_text() const { return current_text_; }
    std::vector<String> get_choice_captions() const;
    Control* get_bubble() const;

    // Theme type variations of the bubble, its name and text labels and the choice buttons.
    String bubble_variation = "BubblePanel";
    String name_variation = "AccentLabel";
    String choice_variation = "Button";
    // The advance button under a line: its caption (a translation key or text) and variation.
    String advance_caption = ">>";
    String advance_variation = "Button";
    double letters_per_second = 40.0;
    // A shown line stays this long, plus reading time per letter, before the next one.
    double hold_seconds = 1.2;
    double hold_per_letter = 0.06;
    // Screen rectangles a bubble keeps off (an interface drawn above the bubbles): a bubble
    // that would overlap one moves down below it.
    std::function<std::vector<Rect2>()> keep_clear;

    void _process(double delta) override;
    static void bind_members(ClassBinder& b);

private:
    struct Frame {
        std::vector<DialogueEvent> events;
        size_t next = 0;
    };
    struct Binding {
        WeakRef<Node> node;
        Ref<DialogueCharacter> character;
    };

    void run_next();
    bool next_is_choice() const;
    void show_text(const DialogueEvent& e);
    void show_choices(std::vector<DialogueEvent> choices);
    void show_advance(bool shown);
    void run_call(const DialogueEvent& e);
    void place_bubble();
    void clear_choices();

    std::vector<Frame> stack_;
    std::map<String, Binding> bindings_;
    std::vector<DialogueEvent> choices_;
    bool running_ = false;
    String current_character_;
    String current_text_;
    size_t letters_total_ = 0;
    double letters_shown_ = 0.0;
    double hold_left_ = 0.0;
};
