/*
 * Forwards each message to a service looked up at the moment of the call: both kinds of toast go
 * to ToastManager, the message box to MenuManager. When that service does not exist, the message
 * is dropped without a log line.
 */
#include "game/houses/rental/rental_feedback_adapter.h"

#include "game/interface/menu_manager.h"
#include "game/simulation/services/toast_manager.h"

REGISTER_CLASS(RentalFeedbackAdapter);

void RentalFeedbackAdapter::show_success(const String& message) {
    if (ToastManager* toasts = ToastManager::get()) toasts->show_success(message);
}

void RentalFeedbackAdapter::show_error(const String& message) {
    if (ToastManager* toasts = ToastManager::get()) toasts->show_error(message);
}

void RentalFeedbackAdapter::show_confirm(const String& message) {
    if (MenuManager* menus = MenuManager::get()) menus->show_onetime_confirm_panel(message, nullptr, "", "");
}

void RentalFeedbackAdapter::bind_members(ClassBinder& b) {
    b.method("show_success", &RentalFeedbackAdapter::show_success);
    b.method("show_error", &RentalFeedbackAdapter::show_error);
    b.method("show_confirm", &RentalFeedbackAdapter::show_confirm);
}
