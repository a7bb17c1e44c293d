/*
 * Gives a question box its single choice: confirm and deny share one flag, and whichever comes
 * first runs its action and starts the delayed freeing.
 */
#include "game/interface/disposable_confirm_panel.h"

void DisposableConfirmPanel::show_confirm(const String& text, Object* target_object, const String& confirm_action,
                                          const String& deny_action, const Dictionary& options) {
    ConfirmPanel::show_confirm(text, target_object, confirm_action, deny_action);
    // Stored after the base call, so code running inside that call still sees the previous
    // options.
    custom_data = options;
    apply_captions(options);
}

void DisposableConfirmPanel::on_confirm() {
    if (choice_made_) return;
    // Set before the action runs, so a press caused by the action itself is already refused.
    choice_made_ = true;
    confirm_choice();
    start_task(this, free_later());
}

void DisposableConfirmPanel::on_deny() {
    if (choice_made_) return;
    choice_made_ = true;
    ConfirmPanel::on_deny();
    start_task(this, free_later());
}

Task DisposableConfirmPanel::free_later() {
    co_await seconds(FREE_DELAY, false, false);
    queue_free();
}

void DisposableConfirmPanel::bind_members(ClassBinder& b) {
    b.property("custom_data", &DisposableConfirmPanel::custom_data, PROPERTY_NONE);
}

REGISTER_CLASS(DisposableConfirmPanel);
