// One row of the slot screen: the load button of a numbered save slot (first child), its delete
// button (second child), the slot's difficulty label and an arrow picture, both shown while
// the pointer is over the row.
#pragma once

#include "engine/ui/control.h"

class Button;
class Label;
class TextureRect;

class SaveSlotRow : public Control {
    OBJ_CLASS(SaveSlotRow, Control)

public:
    static constexpr const char* ARROW_PICTURE = "resource/menu/slot_arrow";
    static constexpr const char* DELETE_PICTURE = "resource/menu/slot_delete";

    explicit SaveSlotRow(int64_t slot = 1);

    // The slot number "1" to "3" this row stands for.
    int64_t slot_number = 1;
    String slot_name() const { return std::to_string(slot_number); }

    // Full colour, enabled and a pointing hand with a delete button for an existing slot;
    // dimmed, disabled, an arrow cursor and no delete button for a free one.
    void set_exists(bool exists);
    bool exists() const { return exists_; }
    // The difficulty label's translation key for a difficulty key; "" for anything else.
    static String difficulty_text_key(const String& difficulty);
    // Shows the slot's difficulty and the arrow while hovered; hides both otherwise.
    void set_hovered(bool hovered);
    // The load button's caption in the current language.
    void refresh_caption();

    Button* get_load_button() const;
    Button* get_delete_button() const;
    Label* get_difficulty_label() const;
    TextureRect* get_arrow() const;

    void _ready() override;
    static void bind_members(ClassBinder& b);

private:
    bool exists_ = false;
};
