/*
 * Sets up the toggle once in the constructor; changing the difficulty property afterwards does not
 * update the caption.
 */
#include "game/onboarding/difficulty_button.h"

#include "game/simulation/menu/save_slot_row.h"

REGISTER_CLASS(DifficultyButton);

DifficultyButton::DifficultyButton(const String& difficulty_name) : difficulty(difficulty_name) {
    set_toggle_mode(true);
    set_text(SaveSlotRow::difficulty_text_key(difficulty));
    set_custom_minimum_size({120, 48});
    set_default_cursor_shape(CURSOR_POINTING_HAND);
}

void DifficultyButton::bind_members(ClassBinder& b) { b.property("difficulty", &DifficultyButton::difficulty); }
