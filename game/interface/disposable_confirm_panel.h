// The base of the one-time question boxes that MenuManager makes anew for each question: they keep
// the options they were shown with and free themselves a second after the choice (real time,
// paused or not). A box has one choice: later presses choose nothing.
#pragma once

#include "engine/scene/coroutine.h"
#include "game/interface/confirm_panel.h"

class DisposableConfirmPanel : public ConfirmPanel {
    OBJ_CLASS(DisposableConfirmPanel, ConfirmPanel)

public:
    // Seconds the box lives on, hidden, after its choice.
    static constexpr double FREE_DELAY = 1.0;

    // The options as given (the variant says which it reads).
    Dictionary custom_data;

    // Shows the box, keeps the options and applies the button captions; variants then apply the
    // rest of their options.
    void show_confirm(const String& text, Object* target_object, const String& confirm_action,
                      const String& deny_action, const Dictionary& custom_data = Dictionary()) override;
    // The first press runs the choice (confirm_choice, or the base's deny) and starts the freeing.
    void on_confirm() override;
    void on_deny() override;

    static void bind_members(ClassBinder& b);

protected:
    // What a confirm does; by default the confirm method is called without argument.
    virtual void confirm_choice() { ConfirmPanel::on_confirm(); }

private:
    Task free_later();

    bool choice_made_ = false;
};
