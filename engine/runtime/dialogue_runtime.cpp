/*
 * Plays nested dialogue events from a stack of frames: run_next takes the next event of the top
 * frame, performs calls at once and stops at a line or a question. _process then types the line
 * out and returns to run_next once the hold time is over; advance gets there sooner. A question
 * waits for choose, which pushes the picked branch as a new frame, so play resumes after the
 * question when the branch runs out. The constructor builds the bubble's controls once and the
 * other methods find them by node path, so the names set there must match those paths.
 */
#include "engine/runtime/dialogue_runtime.h"

#include <algorithm>
#include <cmath>

#include "engine/core/print.h"
#include "engine/scene/canvas_item.h"
#include "engine/scene/scene_tree.h"
#include "engine/ui/box_container.h"
#include "engine/ui/button.h"
#include "engine/ui/gui_input_event.h"
#include "engine/ui/label.h"
#include "engine/ui/panel_container.h"
#include "engine/ui/utf8_text.h"

REGISTER_CLASS(DialogueCharacter);
REGISTER_CLASS(DialogueRuntime);

namespace {
constexpr double TEXT_WIDTH = 280;
constexpr double SCREEN_MARGIN = 12;
}  // namespace

void DialogueCharacter::bind_members(ClassBinder& b) {
    b.property("character_name", &DialogueCharacter::character_name);
    b.property("display_name", &DialogueCharacter::display_name);
    b.property("bubble_offset", &DialogueCharacter::bubble_offset);
}

DialogueRuntime::DialogueRuntime() {
    set_name(NODE_NAME);
    set_layer(LAYER);

    auto* bubble = new PanelContainer();
    bubble->set_name("Bubble");
    bubble->set_mouse_filter(Control::MOUSE_FILTER_STOP);
    bubble->set_default_cursor_shape(CURSOR_POINTING_HAND);
    bubble->hide();
    add_child(bubble);
    auto* column = new VBoxContainer();
    column->set_name("Column");
    // The column and both labels ignore the mouse so that a click on the text reaches the bubble's
    // gui_input handler.
    column->set_mouse_filter(Control::MOUSE_FILTER_IGNORE);
    bubble->add_child(column);
    auto* name = new Label();
    name->set_name("Name");
    name->set_mouse_filter(Control::MOUSE_FILTER_IGNORE);
    column->add_child(name);
    auto* text = new Label();
    text->set_name("Text");
    // This label receives growing prefixes of a line, so translating it would look up fragments
    // instead of the whole text.
    text->set_auto_translate(false);
    text->set_autowrap_mode(Label::AUTOWRAP_WORD);
    // The width gives word wrapping a line length to work with; the zero height lets the label
    // grow with its text.
    text->set_custom_minimum_size({TEXT_WIDTH, 0});
    text->set_mouse_filter(Control::MOUSE_FILTER_IGNORE);
    column->add_child(text);
    auto* choices = new VBoxContainer();
    choices->set_name("Choices");
    column->add_child(choices);
    // The advance button: the rest of the line, or the next event.
    auto* next = new Button(advance_caption);
    next->set_name("Advance");
    next->set_h_size_flags(Control::SIZE_SHRINK_END);
    next->set_default_cursor_shape(CURSOR_POINTING_HAND);
    next->hide();
    next->connect("pressed", Callable([this](const Array&) { advance(); }, this));
    column->add_child(next);
    bubble->connect("gui_input", Callable(
                                     [this](const Array& args) {
                                         const InputEvent* e = GuiInputEvent::from(args.get(0));
                                         if (e && e->is_mouse_button() && e->button_index == MOUSE_BUTTON_LEFT &&
                                             e->pressed && choices_.empty())
                                             advance();
                                     },
                                     this));
}

namespace {
// Where the runtime of a tree lives: its current scene, else (no scene yet) its root.
Node* home_of(SceneTree* tree) {
    if (!tree) return nullptr;
    Node* scene = tree->get_current_scene();
    return scene ? scene : tree->get_root();
}
}  // namespace

DialogueRuntime* DialogueRuntime::get() {
    Node* home = home_of(SceneTree::get_or_null());
    return home ? dynamic_cast<DialogueRuntime*>(home->get_node_or_null(NodePath(NODE_NAME))) : nullptr;
}

DialogueRuntime* DialogueRuntime::load_default_layout(SceneTree* tree) {
    Node* home = home_of(tree);
    if (!home) return nullptr;
    // Looking first means repeated calls in one scene share a runtime, along with its bindings and
    // any timeline in progress.
    if (auto* r = dynamic_cast<DialogueRuntime*>(home->get_node_or_null(NodePath(NODE_NAME)))) return r;
    auto* r = new DialogueRuntime();
    home->add_child(r);
    return r;
}

Control* DialogueRuntime::get_bubble() const { return get_node_as<Control>("Bubble"); }

void DialogueRuntime::bind_character(const String& name, Node* node, const Ref<DialogueCharacter>& character) {
    // A second call for the same name replaces the binding. end() leaves bindings alone, so they
    // also serve later timelines.
    bindings_[name] = Binding{WeakRef<Node>(node), character};
}

// A null timeline only stops the current one. The frame holds its own copy of the events, and
// running_ is set before the signal, so a handler that calls end() stops play before the first
// event.
void DialogueRuntime::start(const Ref<DialogueTimeline>& timeline) {
    end();
    if (!timeline.is_valid()) return;
    stack_.push_back(Frame{timeline->events, 0});
    running_ = true;
    emit_signal("timeline_started");
    run_next();
}

// The flag is saved before the reset and the signal goes out last, so handlers see the old
// timeline fully cleared. With nothing running, the bubble is still hidden but no signal is sent.
void DialogueRuntime::end() {
    const bool was_running = running_;
    stack_.clear();
    clear_choices();
    running_ = false;
    current_character_.clear();
    current_text_.clear();
    if (Control* bubble = get_bubble()) bubble->hide();
    if (was_running) emit_signal("timeline_ended");
}

// Runs calls until a line or a question needs the player, or the timeline ends.
void DialogueRuntime::run_next() {
    // The flag is tested again after each call event, because the called method may have ended the
    // timeline.
    while (running_) {
        while (!stack_.empty() && stack_.back().next >= stack_.back().events.size()) stack_.pop_back();
        if (stack_.empty()) {
            end();
            return;
        }
        Frame& f = stack_.back();
        // A copy, not a reference: a called method may reach end(), which clears the stack that
        // holds the event.
        const DialogueEvent e = f.events[f.next++];
        if (e.kind == DialogueEvent::CALL) {
            run_call(e);
            continue;
        }
        if (e.kind == DialogueEvent::TEXT) {
            show_text(e);
            return;
        }
        // A question: this choice and the ones right after it.
        std::vector<DialogueEvent> group{e};
        // Choices are gathered from this frame only, and next moves past them all. With events
        // text, choice, choice, text, the group takes indexes 1 and 2 and leaves next at 3, where
        // play resumes after the branch.
        while (f.next < f.events.size() && f.events[f.next].kind == DialogueEvent::CHOICE)
            group.push_back(f.events[f.next++]);
        show_choices(std::move(group));
        return;
    }
}

void DialogueRuntime::show_text(const DialogueEvent& e) {
    clear_choices();
    current_character_ = e.character;
    current_text_ = e.text;
    letters_total_ = utf8::length(e.text);
    letters_shown_ = 0.0;
    // The hold counts down only after the last letter is out. With the default settings a
    // 20-letter line holds for 1.2 + 20 * 0.06 = 2.4 seconds.
    hold_left_ = hold_seconds + hold_per_letter * double(letters_total_);
    auto* bubble = get_bubble();
    if (!bubble) return;
    bubble->set_theme_type_variation(bubble_variation);
    auto it = bindings_.find(e.character);
    const String shown_name =
        it != bindings_.end() && it->second.character.is_valid() ? it->second.character->display_name : String();
    if (auto* name = get_node_as<Label>("Bubble/Column/Name")) {
        name->set_theme_type_variation(name_variation);
        name->set_text(shown_name);
        name->set_visible(!shown_name.empty());
    }
    // Starts blank; _process fills in the letters.
    if (auto* text = get_node_as<Label>("Bubble/Column/Text")) text->set_text(String());
    show_advance(true);
    bubble->show();
    place_bubble();
}

void DialogueRuntime::show_advance(bool shown) {
    auto* next = get_node_as<Button>("Bubble/Column/Advance");
    if (!next) return;
    // Caption and variation are applied again for each line, so changes made to these fields after
    // construction take effect.
    next->set_text(advance_caption);
    next->set_theme_type_variation(advance_variation);
    next->set_visible(shown);
}

void DialogueRuntime::show_choices(std::vector<DialogueEvent> choices) {
    // Must come before choices_ is assigned, since it empties that list as well as freeing the old
    // buttons.
    clear_choices();
    show_advance(false);
    choices_ = std::move(choices);
    auto* box = get_node_as<VBoxContainer>("Bubble/Column/Choices");
    if (!box) return;
    for (size_t i = 0; i < choices_.size(); ++i) {
        auto* b = new Button(choices_[i].text);
        b->set_name("Choice" + std::to_string(i + 1));
        b->set_auto_translate(false);
        b->set_theme_type_variation(choice_variation);
        b->set_default_cursor_shape(CURSOR_POINTING_HAND);
        // Captured by value, so each button keeps its own zero-based index: the button named
        // Choice1 calls choose(0).
        const int index = int(i);
        b->connect("pressed", Callable([this, index](const Array&) { choose(index); }, this));
        box->add_child(b);
    }
    if (Control* bubble = get_bubble()) {
        // The question stays with the line before it; alone it shows in an empty bubble.
        if (!bubble->is_visible()) {
            if (auto* text = get_node_as<Label>("Bubble/Column/Text")) text->set_text(String());
            bubble->show();
        }
        // Marks the line as complete, so _process types no further and, with choices_ filled,
        // leaves the hold timer stopped until the player picks.
        letters_shown_ = double(letters_total_);
    }
    place_bubble();
}

void DialogueRuntime::choose(int index) {
    if (index < 0 || size_t(index) >= choices_.size()) return;
    // The branch is copied out first because clear_choices destroys the event that holds it.
    std::vector<DialogueEvent> branch = choices_[size_t(index)].children;
    clear_choices();
    if (Control* bubble = get_bubble()) bubble->hide();
    stack_.push_back(Frame{std::move(branch), 0});
    run_next();
}

void DialogueRuntime::clear_choices() {
    choices_.clear();
    if (auto* box = get_node_as<VBoxContainer>("Bubble/Column/Choices"))
        for (Node* c : std::vector<Node*>(box->get_children())) c->free();
}

std::vector<String> DialogueRuntime::get_choice_captions() const {
    std::vector<String> out;
    for (const DialogueEvent& c : choices_) out.push_back(c.text);
    return out;
}

// Looks for an autoload of that name, then for a node at that path from the root. A missing target
// or method gives a warning and the timeline carries on; a return value is dropped.
void DialogueRuntime::run_call(const DialogueEvent& e) {
    SceneTree* tree = get_tree();
    Object* target = tree ? tree->get_autoload(e.target) : nullptr;
    if (!target && tree) target = tree->get_root()->get_node_or_null(NodePath(e.target));
    if (!target || !target->has_method(e.method)) {
        print_warning("[DialogueRuntime] no method " + e.target + "." + e.method + " to call");
        return;
    }
    target->call(e.method, e.args);
}

// Looks past finished frames without popping them, to find the event run_next would take. The last
// line of a branch therefore counts as followed by a choice when the enclosing frame continues
// with one.
bool DialogueRuntime::next_is_choice() const {
    for (auto f = stack_.rbegin(); f != stack_.rend(); ++f)
        if (f->next < f->events.size()) return f->events[f->next].kind == DialogueEvent::CHOICE;
    return false;
}

// The first press completes a line still being typed and a second moves on. If a question follows,
// one press does both, so the line and its choices appear together. An open question blocks this;
// only choose() can answer it.
void DialogueRuntime::advance() {
    if (!running_ || !choices_.empty()) return;
    if (letters_shown_ < double(letters_total_)) {
        letters_shown_ = double(letters_total_);
        if (!next_is_choice()) return;
    }
    run_next();
}

void DialogueRuntime::place_bubble() {
    Control* bubble = get_bubble();
    if (!bubble || !bubble->is_visible()) return;
    Control::flush_layout();
    const Vector2 size = bubble->get_combined_minimum_size();
    // Bottom centre of the bubble when the speaker has no binding, or its node is gone or outside
    // the tree.
    Vector2 anchor(640, 600);
    auto it = bindings_.find(current_character_);
    if (it != bindings_.end()) {
        if (auto* item = dynamic_cast<CanvasItem*>(it->second.node.get()); item && item->is_inside_tree()) {
            Vector2 offset = it->second.character.is_valid() ? it->second.character->bubble_offset : Vector2(0, -190);
            anchor = item->get_global_transform_with_canvas().get_origin() + offset;
        }
    }
    // The anchor is the bubble's bottom centre. For a 300-wide bubble at anchor x 100, x starts at
    // -50 and is clamped to 12; its upper limit is 968. The inner max keeps that limit from
    // dropping below the margin for an oversized bubble, as std::clamp needs ordered bounds.
    Vector2 pos(anchor.x - size.x / 2, anchor.y - size.y);
    pos.x = std::clamp(pos.x, SCREEN_MARGIN, std::max(SCREEN_MARGIN, 1280 - size.x - SCREEN_MARGIN));
    pos.y = std::clamp(pos.y, SCREEN_MARGIN, std::max(SCREEN_MARGIN, 720 - size.y - SCREEN_MARGIN));
    if (keep_clear) {
        std::vector<Rect2> clear = keep_clear();
        // Sorted by top edge, so a bubble pushed below one rectangle is still tested against those
        // starting lower. At y 12, meeting one that ends at 80, it moves to 92.
        std::sort(clear.begin(), clear.end(), [](const Rect2& a, const Rect2& b) { return a.position.y < b.position.y; });
        for (const Rect2& r : clear)
            if (Rect2(pos, size).intersects(r)) pos.y = r.end().y + SCREEN_MARGIN;
    }
    bubble->set_size(size);
    bubble->set_position(pos);
}

void DialogueRuntime::_process(double delta) {
    if (!running_) return;
    if (letters_shown_ < double(letters_total_)) {
        // Fractions carry over between frames: at 40 letters per second a 0.016 second frame adds
        // 0.64, so the first letter shows on the second frame, at 1.28.
        letters_shown_ = std::min(double(letters_total_), letters_shown_ + letters_per_second * delta);
        // A question that follows shows as soon as its line is complete.
        if (letters_shown_ >= double(letters_total_) && next_is_choice()) {
            run_next();
            if (!running_) return;
        }
    } else if (choices_.empty()) {
        hold_left_ -= delta;
        if (hold_left_ <= 0) {
            run_next();
            return;
        }
    }
    if (auto* text = get_node_as<Label>("Bubble/Column/Text")) {
        String shown = utf8::left(current_text_, size_t(letters_shown_));
        if (text->get_text() != shown) text->set_text(shown);
    }
    place_bubble();
}

// The signal names must match those that start() and end() emit.
void DialogueRuntime::bind_members(ClassBinder& b) {
    b.signal("timeline_started");
    b.signal("timeline_ended");
    b.method("advance", &DialogueRuntime::advance);
    b.method("choose", &DialogueRuntime::choose);
    b.method("end", &DialogueRuntime::end);
    b.method("is_running", &DialogueRuntime::is_running);
}
