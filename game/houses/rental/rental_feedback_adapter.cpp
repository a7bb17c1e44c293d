#include "game/houses/rental/rental_feedback_adapter.h"

#include "game/interface/menu_manager.h"
#include "game/simulation/services/toast_manager.h"

REGISTER_CLASS(RentalFeedbackAdapter);

void RentalFeedbackAdapter::show_toast(const String& text) {
    if (ToastManager* toasts = ToastManager::get()) toasts->show_toast(text);
}

void RentalFeedbackAdapter::show_confirmation(const String& text) {
    if (MenuManager* menus = MenuManager::get()) menus->show_onetime_confirm_panel(text, nullptr, "", "");
}

void RentalFeedbackAdapter::bind_members(ClassBinder& b) {
    b.method("show_toast", &RentalFeedbackAdapter::show_toast);
    b.method("show_confirmation", &RentalFeedbackAdapter::show_confirmation);
}
