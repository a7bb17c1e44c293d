// A dialogue timeline: what characters say, the choices the player is offered and the methods a
// choice calls, built from lines of timeline text:
//   dialog_character1: I should study more.        a line spoken by a named character
//   - Keep it in my diary                          a choice; the indented lines below it run
//   	call GameSystem.keep_text_note(["path"])    when it is chosen: a method of a global object
//   	dialog_character1: Noted.                   with its arguments as a JSON array
// Consecutive choice entries form one question. Unreadable lines are skipped with a warning.
#pragma once

#include <vector>

#include "engine/core/object.h"

struct DialogueEvent {
    enum Kind { TEXT, CHOICE, CALL };
    Kind kind = TEXT;
    String character;                     // TEXT: who speaks
    String text;                          // TEXT: the line; CHOICE: the caption
    String target;                        // CALL: the global object's name
    String method;                        // CALL
    Array args;                           // CALL
    std::vector<DialogueEvent> children;  // CHOICE: what runs when chosen
};

class DialogueTimeline : public RefCounted {
    OBJ_CLASS(DialogueTimeline, RefCounted)

public:
    std::vector<DialogueEvent> events;

    // A timeline from timeline text lines (a line may hold several, split at line breaks).
    static Ref<DialogueTimeline> from_lines(const std::vector<String>& lines);
    static Ref<DialogueTimeline> from_text(const String& text);
    // A timeline of ready-built events.
    static Ref<DialogueTimeline> from_events(std::vector<DialogueEvent> events);

    // Timeline text for one line of a character, a choice entry and a call inside a choice.
    static String text_line(const String& character, const String& text);
    static String choice_line(const String& caption);
    static String call_line(const String& target, const String& method, const Array& args = Array());
    // The same lines indented one level, for the body of a choice.
    static String indented(const String& line) { return "\t" + line; }

    bool is_empty() const { return events.empty(); }
};
