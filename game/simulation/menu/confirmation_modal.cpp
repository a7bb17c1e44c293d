/*
 * Builds a yes-or-no dialog in code and lets a coroutine wait for the answer. prompt shows the
 * modal, pauses the tree if asked to, and suspends until the "confirmed" signal; close hides the
 * modal, lifts the pause it caused and emits the answer that resumes prompt. waiting_ is true
 * while a question is unanswered, whereas is_open lasts until a deferred call after closing.
 * customize should come before prompt, since the texts stay as they were last set.
 */
#include "game/simulation/menu/confirmation_modal.h"

#include "engine/input/input_router.h"
#include "engine/scene/scene_tree.h"
#include "engine/ui/box_container.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "engine/ui/panel_container.h"
#include "game/interface/game_theme.h"
#include "game/interface/widget_layout.h"

REGISTER_CLASS(ConfirmationModal);

ConfirmationModal::ConfirmationModal() {
    set_name("ConfirmationModal");
    set_anchors_and_offsets_preset(PRESET_FULL_RECT);
    // The modal must keep processing while the tree is paused, or a pausing prompt would freeze
    // the very buttons that end it.
    set_process_mode(PROCESS_MODE_ALWAYS);

    auto* box = widget_layout::modal_frame(this, "Box", nullptr);

    auto* column = new VBoxContainer();
    column->set_name("Column");
    column->add_theme_constant_override("separation", 18);
    box->add_child(column);

    auto* header = new Label();
    header->set_name("HeaderLabel");
    header->set_theme_type_variation(GameTheme::TITLE);
    header->set_horizontal_alignment(HORIZONTAL_ALIGNMENT_CENTER);
    column->add_child(header);

    auto* message = new Label();
    message->set_name("MessageLabel");
    message->set_horizontal_alignment(HORIZONTAL_ALIGNMENT_CENTER);
    message->set_autowrap_mode(Label::AUTOWRAP_WORD);
    // The fixed width gives word wrapping a line length to work with; the height of 0 lets the
    // label grow with its text.
    message->set_custom_minimum_size({440, 0});
    column->add_child(message);

    auto* buttons = new HBoxContainer();
    buttons->set_name("Buttons");
    buttons->set_alignment(BoxContainer::ALIGNMENT_CENTER);
    buttons->add_theme_constant_override("separation", 24);
    column->add_child(buttons);

    auto* cancel_button = new Button("MENU_CANCEL");
    cancel_button->set_name("CancelButton");
    cancel_button->set_custom_minimum_size({150, 48});
    buttons->add_child(cancel_button);
    auto* confirm_button = new Button("MENU_CONFIRM");
    confirm_button->set_name("ConfirmButton");
    confirm_button->set_theme_type_variation(GameTheme::ACCENT_BUTTON);
    confirm_button->set_custom_minimum_size({150, 48});
    buttons->add_child(confirm_button);
}

// These paths repeat the node names set in the constructor and must change together with them. The
// callers in this class skip a null result, so a mismatch shows up as missing text or a dead
// button, not as a crash.
Label* ConfirmationModal::get_header_label() const { return get_node_as<Label>("Center/Box/Column/HeaderLabel"); }
Label* ConfirmationModal::get_message_label() const { return get_node_as<Label>("Center/Box/Column/MessageLabel"); }
Button* ConfirmationModal::get_confirm_button() const {
    return get_node_as<Button>("Center/Box/Column/Buttons/ConfirmButton");
}
Button* ConfirmationModal::get_cancel_button() const {
    return get_node_as<Button>("Center/Box/Column/Buttons/CancelButton");
}

void ConfirmationModal::_ready() {
    hide();
    if (Button* b = get_confirm_button()) b->connect("pressed", Callable(this, "confirm"));
    if (Button* b = get_cancel_button()) b->connect("pressed", Callable(this, "cancel"));
}

// Returns the modal itself, so a caller can write customize(header, message)->prompt(true).
ConfirmationModal* ConfirmationModal::customize(const String& header, const String& message) {
    if (Label* l = get_header_label()) l->set_text(header);
    if (Label* l = get_message_label()) l->set_text(message);
    return this;
}

TaskT<bool> ConfirmationModal::prompt(bool pause) {
    is_open = true;
    waiting_ = true;
    paused_by_me_ = false;
    SceneTree* tree = get_tree();
    // The pause is claimed only if the tree was running. If another menu had already paused it,
    // paused_by_me_ stays false and close leaves that pause in place.
    if (pause && tree && !tree->is_paused()) {
        tree->set_paused(true);
        paused_by_me_ = true;
    }
    show();
    // The coroutine sleeps here until close emits an array holding one bool. An empty array would
    // read as a refusal.
    Array answer = co_await signal(this, "confirmed");
    co_return answer.size() > 0 && answer.get(0).to_bool();
}

void ConfirmationModal::close(bool is_confirmed) {
    // Only the first close of a prompt counts, so a second press cannot emit another answer.
    if (!waiting_) return;
    waiting_ = false;
    hide();
    if (paused_by_me_) {
        if (SceneTree* tree = get_tree()) tree->set_paused(false);
        paused_by_me_ = false;
    }
    // is_open outlives the signal: code that runs on "confirmed" still sees the modal as open, and
    // the flag falls only when the deferred call runs.
    call_deferred("end_of_close_frame");
    emit_signal("confirmed", Array{is_confirmed});
}

void ConfirmationModal::end_of_close_frame() {
    // If the answer led straight to a new prompt, waiting_ is true again by now and is_open has to
    // stay set for it.
    if (!waiting_) is_open = false;
}

void ConfirmationModal::_input(const InputEvent& event) {
    // While no question is open the key passes through untouched. During a prompt it is marked as
    // handled first, so the same press does not also close a menu behind the modal.
    if (!waiting_ || !event.is_action_pressed("ui_cancel")) return;
    InputRouter::set_input_as_handled();
    cancel();
}

void ConfirmationModal::bind_members(ClassBinder& b) {
    b.signal("confirmed");
    b.property("is_open", &ConfirmationModal::is_open, PROPERTY_READ_ONLY);
    // The buttons and call_deferred find their targets by these names, so confirm, cancel and
    // end_of_close_frame have to stay bound.
    b.method("confirm", &ConfirmationModal::confirm);
    b.method("cancel", &ConfirmationModal::cancel);
    b.method("close", &ConfirmationModal::close);
    b.method("end_of_close_frame", &ConfirmationModal::end_of_close_frame);
}
