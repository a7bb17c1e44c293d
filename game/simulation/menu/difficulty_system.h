// The difficulty of a slot: which properties of which world nodes take which values for
// "easy", "normal" and "hard", applied from the difficulty table when the world starts and when
// the player chooses. A node of the main world; it keeps the current difficulty in its save
// record and copies it into the settings file, where the main menu's slot rows read it.
//
// Table entries are data a designer wrote: each may set only a registered, stored property of
// its target node, with a number of the property's own kind; anything else is skipped with a
// warning.
#pragma once

#include "engine/scene/node.h"

class DifficultySystem : public Node {
    OBJ_CLASS(DifficultySystem, Node)

public:
    static constexpr const char* CONFIG_SECTION_PREFIX = "Difficulty_";
    static constexpr const char* CONFIG_KEY_CURRENT_DIFFICULTY = "current_difficulty";
    static constexpr const char* DEFAULT_TABLE = "resource/difficulty/difficulty_data.json";

    // difficulty key -> variable name -> {"v_type", "value", "possible_path", "property"}.
    Dictionary difficulty_data;
    // Where difficulty_data is read from when the scene sets none.
    String difficulty_data_path = DEFAULT_TABLE;
    // "easy", "normal", "hard", or "" for none.
    String current_difficulty;

    DifficultySystem();

    // Applies current_difficulty, lets the player's state recompute its rates and stores the
    // difficulty in the settings; nothing when it is empty.
    void load_current_difficulty();
    // Sets every entry of that difficulty, in table order, until an entry without paths.
    void load_difficulty(const String& key);
    // The player's current activity state recomputes its need rates.
    void apply_state_value_change();
    // Writes current_difficulty to section "Difficulty_" + slot of the settings file.
    void save_current_difficulty_to_config();
    Dictionary get_save_data() const;

    // The difficulty a slot's row shows: its settings value, "" when there is none.
    static String slot_difficulty(const String& slot);

    void _ready() override;
    static void bind_members(ClassBinder& b);

private:
    void apply_entry(const String& name, const Dictionary& entry, const Array& paths);
};
