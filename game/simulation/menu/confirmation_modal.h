// The yes/no question of the slot screen: a header, a message, a confirm and a cancel button
// over a dimmed screen. A caller awaits the answer:
//   bool yes = co_await modal->customize("DELETE_SLOT_TITLE", text)->prompt();
// One caller waits at a time; "ui_cancel" answers cancel while it is open.
#pragma once

#include "engine/scene/coroutine.h"
#include "engine/ui/control.h"

class Button;
class Label;

class ConfirmationModal : public Control {
    OBJ_CLASS(ConfirmationModal, Control)

public:
    ConfirmationModal();

    // True from prompt until the end of the frame in which it closes.
    bool is_open = false;

    // Sets the header and message texts (translation keys are translated by the labels).
    ConfirmationModal* customize(const String& header, const String& message);
    // Shows the dialog and waits for the answer: true for confirm. With pause the game is
    // paused while it is open, and unpaused on close unless it was paused before.
    TaskT<bool> prompt(bool pause = false);
    void confirm() { close(true); }
    void cancel() { close(false); }
    // Answers confirm when is_confirmed, else cancel; nothing while closed.
    void close(bool is_confirmed = false);

    Label* get_header_label() const;
    Label* get_message_label() const;
    Button* get_confirm_button() const;
    Button* get_cancel_button() const;

    void _ready() override;
    void _input(const InputEvent& event) override;
    static void bind_members(ClassBinder& b);

private:
    void end_of_close_frame();

    bool paused_by_me_ = false;
    bool waiting_ = false;
};
