/*
 * Answers a back request with the button's own pressed signal, so both routes run the same
 * handlers.
 */
#include "game/interface/main_ui/click_away_button.h"

REGISTER_CLASS(ClickAwayButton);

bool ClickAwayButton::_back_requested() {
    emit_signal("pressed");
    return true;
}

void ClickAwayButton::bind_members(ClassBinder& b) { b.method("_back_requested", &ClickAwayButton::_back_requested); }
