#include "game/interface/press_guard.h"

REGISTER_CLASS(PressGuard);

void PressGuard::cover(Control* popup) {
    if (!popup) return;
    auto* guard = new PressGuard();
    guard->set_name("PressGuard");
    popup->add_child(guard);
}

void PressGuard::_ready() {
    set_mouse_filter(MOUSE_FILTER_STOP);
    set_focus_mode(FOCUS_NONE);
    set_as_top_level(false);
    set_anchors_and_offsets_preset(PRESET_FULL_RECT);
    // Runs while the game is paused too: a pop-up may pause it.
    set_process_mode(PROCESS_MODE_ALWAYS);
    set_process(true);
}

void PressGuard::_process(double delta) {
    left_ -= delta;
    if (left_ <= 0 && !is_queued_for_deletion()) queue_free();
}
