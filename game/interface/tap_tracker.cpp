/*
 * Remembers where a press began and measures the distance at its release.
 */
#include "game/interface/tap_tracker.h"

#include "engine/input/input_event.h"
#include "engine/ui/control.h"

bool TapTracker::ends_tap(const Control& control, const InputEvent& event, double threshold) {
    const bool touch = event.is_touch(), mouse = event.is_mouse_button() && event.button_index == MOUSE_BUTTON_LEFT;
    if (!touch && !mouse) return false;
    // The control's own position is added, so a tile that scrolls along under the finger still
    // counts as moved.
    const Vector2 at = event.position + control.get_global_rect().position;
    if (event.is_pressed()) {
        pressing_ = true;
        press_at_ = at;
        return false;
    }
    if (!pressing_) return false;
    pressing_ = false;
    return (at - press_at_).length() < threshold;
}
