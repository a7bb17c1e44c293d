/*
 * Turns indented dialogue script into a tree of events, and writes single script lines that the
 * same parser can read. from_lines splits its input at line breaks, measure reduces each piece to
 * a depth and a body, and build nests the deeper lines under the choice before them, using
 * parse_line for each body. A line that cannot be read is skipped with a warning, so the rest of
 * the script still loads.
 */
#include "engine/runtime/dialogue_timeline.h"

#include "engine/core/json.h"
#include "engine/core/print.h"

REGISTER_CLASS(DialogueTimeline);

namespace {

struct Line {
    int depth;
    String body;
};

// Depth in levels: a tab or four blanks each.
Line measure(const String& raw) {
    // One to three leftover blanks add no depth: six blanks give depth 1, and two blanks before a
    // tab also give 1, because the tab resets the count.
    Line l{0, raw};
    size_t i = 0, blanks = 0;
    while (i < raw.size() && (raw[i] == '\t' || raw[i] == ' ')) {
        if (raw[i] == '\t') {
            ++l.depth;
            blanks = 0;
        } else if (++blanks == 4) {
            ++l.depth;
            blanks = 0;
        }
        ++i;
    }
    l.body = raw.substr(i);
    while (!l.body.empty() && (l.body.back() == '\r' || l.body.back() == ' ')) l.body.pop_back();
    return l;
}

// The cast matters because isalnum is undefined for negative char values, which bytes above 127
// can be.
bool is_name_char(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '/' || c == '.'; }

bool parse_call(const String& body, DialogueEvent& e) {
    // call Target.method(args...)
    String rest = body.substr(5);
    size_t dot = rest.find('.'), open = rest.find('(');
    // For "Door.open([1])" the dot is at 4 and the bracket at 9, giving target "Door", method
    // "open" and inside "[1]". An empty rest fails on the missing dot before back() is reached.
    if (dot == String::npos || open == String::npos || open < dot || rest.back() != ')') return false;
    e.kind = DialogueEvent::CALL;
    e.target = rest.substr(0, dot);
    e.method = rest.substr(dot + 1, open - dot - 1);
    const String inside = rest.substr(open + 1, rest.size() - open - 2);
    if (e.target.empty() || e.method.empty()) return false;
    if (inside.empty()) return true;
    String error;
    Variant parsed = JSON::parse(inside, &error);
    // Arguments must form one JSON array, so "(1)" is rejected and "([1])" accepted.
    if (!parsed.is_array()) return false;
    e.args = parsed.as_array();
    return true;
}

bool parse_line(const String& body, DialogueEvent& e) {
    // Choices and calls are tested before the colon, so "- Bob: hi" is a choice. A bare "-" is an
    // empty caption, since measure trims the blank after it.
    if (body.rfind("- ", 0) == 0 || body == "-") {
        e.kind = DialogueEvent::CHOICE;
        e.text = body.size() > 2 ? body.substr(2) : String();
        return true;
    }
    if (body.rfind("call ", 0) == 0) return parse_call(body, e);
    // Only the first colon separates: "a: b: c" gives character "a" and text "b: c".
    size_t colon = body.find(':');
    if (colon == String::npos || colon == 0) return false;
    for (size_t i = 0; i < colon; ++i)
        if (!is_name_char(body[i])) return false;
    e.kind = DialogueEvent::TEXT;
    e.character = body.substr(0, colon);
    e.text = body.substr(colon + 1);
    if (!e.text.empty() && e.text[0] == ' ') e.text.erase(0, 1);
    return true;
}

// Builds the events of lines[i..] deeper than or at depth, returning where it stopped.
size_t build(const std::vector<Line>& lines, size_t i, int depth, std::vector<DialogueEvent>& out) {
    // A shallower line ends this level and is left to the caller. Every pass consumes at least one
    // line, directly or through the nested build, so the loop ends.
    while (i < lines.size() && lines[i].depth >= depth) {
        const Line& l = lines[i];
        if (l.depth > depth) {  // a body without its choice: read it at this level
            i = build(lines, i, l.depth, out);
            continue;
        }
        DialogueEvent e;
        if (!parse_line(l.body, e)) {
            print_warning("[DialogueTimeline] unreadable line skipped: " + l.body);
            ++i;
            continue;
        }
        ++i;
        // For "- Yes", an indented "a: Good", then "- No", the middle line becomes a child of the
        // first choice and the second choice is its sibling.
        if (e.kind == DialogueEvent::CHOICE) i = build(lines, i, depth + 1, e.children);
        out.push_back(std::move(e));
    }
    return i;
}

}  // namespace

Ref<DialogueTimeline> DialogueTimeline::from_lines(const std::vector<String>& raw_lines) {
    std::vector<Line> lines;
    for (const String& raw : raw_lines) {
        size_t start = 0;
        while (start <= raw.size()) {
            size_t nl = raw.find('\n', start);
            String piece = raw.substr(start, nl == String::npos ? String::npos : nl - start);
            Line l = measure(piece);
            // Drops blank lines, including the empty piece after a final line break.
            if (!l.body.empty()) lines.push_back(l);
            if (nl == String::npos) break;
            start = nl + 1;
        }
    }
    Ref<DialogueTimeline> t = Ref<DialogueTimeline>::make();
    build(lines, 0, 0, t->events);
    return t;
}

Ref<DialogueTimeline> DialogueTimeline::from_text(const String& text) { return from_lines({text}); }

Ref<DialogueTimeline> DialogueTimeline::from_events(std::vector<DialogueEvent> events) {
    Ref<DialogueTimeline> t = Ref<DialogueTimeline>::make();
    t->events = std::move(events);
    return t;
}

namespace {
// Line breaks inside a text would start new lines.
String one_line(const String& text) {
    String s = text;
    for (char& c : s)
        if (c == '\n' || c == '\r') c = ' ';
    return s;
}
}  // namespace

String DialogueTimeline::text_line(const String& character, const String& text) {
    return character + ": " + one_line(text);
}
String DialogueTimeline::choice_line(const String& caption) { return "- " + one_line(caption); }
String DialogueTimeline::call_line(const String& target, const String& method, const Array& args) {
    // The array's own brackets stay inside the parentheses, as parse_call expects; no arguments
    // gives "()".
    return "call " + target + "." + method + "(" + (args.empty() ? String() : JSON::stringify(args)) + ")";
}
