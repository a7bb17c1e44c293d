/*
 * Applies a table of numbers to named nodes for the chosen difficulty and remembers the choice.
 * The table is either set beforehand or read from a JSON file when the node becomes ready, so
 * loading a difficulty before that may find it empty. Loading walks the table entry by entry, sets
 * one property on every node an entry points to, then resets the player's activity rates and
 * writes the key into the settings section of the current slot. The menu reads that section back
 * through a static lookup, without needing this node.
 */
#include "game/simulation/menu/difficulty_system.h"

#include <cmath>

#include "engine/core/print.h"
#include "game/characters/character_state.h"
#include "game/characters/player.h"
#include "game/characters/player_state_machine.h"
#include "game/simulation/game_system.h"
#include "game/simulation/saving/saving_manager.h"
#include "game/simulation/services/config_utils.h"
#include "game/simulation/services/logger.h"
#include "game/simulation/utils/file_utils.h"

REGISTER_CLASS(DifficultySystem);

namespace {

// The table's number as a value of the property's kind; false when the kinds do not fit.
bool number_for(Variant::Type want, const Variant& value, Variant& out) {
    // Table numbers are compared as doubles first, whatever kind the property has, so a string or
    // a missing value is turned down here.
    if (!value.is_num()) return false;
    const double d = value.to_float();
    switch (want) {
        case Variant::FLOAT:
        // A property without a fixed kind takes the number as a float.
        case Variant::NIL:
            out = d;
            return true;
        case Variant::INT:
            // Only whole numbers fit: 2.0 becomes 2, while 2.5 is refused rather than rounded. The
            // bound of 9.0e15 stays below 2^53, up to which a double holds every whole number
            // exactly, so the cast below neither overflows nor loses digits.
            if (!std::isfinite(d) || d != std::floor(d) || std::fabs(d) > 9.0e15) return false;
            out = int64_t(d);
            return true;
        case Variant::BOOL:
            // Zero is false and every other number is true, negative ones included.
            out = d != 0.0;
            return true;
        default:
            return false;
    }
}

}  // namespace

DifficultySystem::DifficultySystem() { set_name("DifficultySystem"); }

void DifficultySystem::_ready() {
    // A table that is already filled wins over the file. A file that does not hold a dictionary
    // leaves the table empty, which is then logged as an error.
    if (difficulty_data.empty() && !difficulty_data_path.empty()) {
        Variant data = FileUtils::read_json(difficulty_data_path);
        if (data.is_dict()) difficulty_data = data.as_dict();
    }
    if (difficulty_data.empty()) Logger::error("[DifficultySystem] need data");
    // The game system gets only a weak reference, so it does not keep this node alive.
    if (GameSystem* gs = GameSystem::get()) gs->difficulty_system = WeakRef<Node>(this);
}

void DifficultySystem::load_current_difficulty() {
    if (current_difficulty.empty()) return;
    // The properties must be set before the rates are reset, because the reset is what makes the
    // player's state pick up the new values.
    load_difficulty(current_difficulty);
    apply_state_value_change();
    save_current_difficulty_to_config();
}

void DifficultySystem::load_difficulty(const String& key) {
    const Variant entries = difficulty_data.get(key, Variant());
    // An unknown key or an empty difficulty changes no property.
    if (!entries.is_dict() || entries.as_dict().empty()) return;
    for (const auto& [name, entry_v] : entries.as_dict()) {
        // A malformed entry turns into an empty dictionary, so it has no paths and ends the loop
        // just as an entry without paths does.
        const Dictionary entry = entry_v.is_dict() ? entry_v.as_dict() : Dictionary();
        const Variant paths = entry.get("possible_path", Variant());
        // An entry without paths ends the list: it and every later entry stay unapplied.
        if (!paths.is_array() || paths.as_array().empty()) break;
        apply_entry(name.to_string(), entry, paths.as_array());
    }
}

// Sets one property to the same value on each node in paths.
void DifficultySystem::apply_entry(const String& name, const Dictionary& entry, const Array& paths) {
    if (!entry.has("property")) return;
    const String property = entry.get("property").to_string();
    for (const Variant& p : paths) {
        Node* node = get_node_or_null(NodePath(p.to_string()));
        // A path with no node behind it is passed over without a warning; the remaining paths
        // still get the value.
        if (!node) continue;
        for (const Object::SkippedKey& k :
             node->apply_settable(Dictionary{{property, entry.get("value", Variant())}}, number_for)) {
            // The kind of the property is read only in this branch; the last one reports a name
            // for which no stored property was found.
            if (k.reason == Object::SkippedKey::WRONG_TYPE)
                Logger::warn("[DifficultySystem] %s: %s.%s takes %s, not the value %s; skipped", name,
                             node->get_class(), property, Variant::type_name(k.property->type), k.value.to_string());
            else if (k.reason == Object::SkippedKey::OUT_OF_RANGE)
                Logger::warn("[DifficultySystem] %s: %s.%s is out of its range at %s; skipped", name, node->get_class(),
                             property, k.value.to_string());
            else
                Logger::warn("[DifficultySystem] %s: %s.%s is not a stored property, skipped", name, node->get_class(),
                             property);
        }
    }
}

void DifficultySystem::apply_state_value_change() {
    Player* player = Player::current();
    PlayerStateMachine* sm = player ? player->character_sm() : nullptr;
    // Without a player, a state machine or a current state there is nothing to reset.
    if (CharacterState* state = sm ? sm->current_character_state() : nullptr) state->reset_rate();
}

void DifficultySystem::save_current_difficulty_to_config() {
    SavingManager* saving = SavingManager::get();
    const String slot = saving ? saving->target_slot() : String();
    // The slot is checked first, since an empty one would write to the bare prefix as a section
    // shared by no slot in particular.
    if (slot.empty()) {
        print_warning("[DifficultySystem] save_slot is empty, cannot save difficulty.");
        return;
    }
    if (current_difficulty.empty()) {
        print_warning("[DifficultySystem] current_difficulty is empty, cannot save difficulty.");
        return;
    }
    // Each slot has its own section: a slot named "2" is written to "Difficulty_2".
    ConfigUtils::set_setting(CONFIG_SECTION_PREFIX + slot, CONFIG_KEY_CURRENT_DIFFICULTY, current_difficulty);
}

String DifficultySystem::slot_difficulty(const String& slot) {
    // Section and key must match those written by save_current_difficulty_to_config.
    return ConfigUtils::get_setting(CONFIG_SECTION_PREFIX + slot, CONFIG_KEY_CURRENT_DIFFICULTY, "").to_string();
}

Dictionary DifficultySystem::get_save_data() const {
    // Only the key into the table is recorded, next to the node's path; the table's values are
    // not.
    return Dictionary{{"self", get_path().str()}, {"current_difficulty", current_difficulty}};
}

void DifficultySystem::bind_members(ClassBinder& b) {
    b.property("current_difficulty", &DifficultySystem::current_difficulty);
    b.property("difficulty_data", &DifficultySystem::difficulty_data, PROPERTY_NONE);
    b.property("difficulty_data_path", &DifficultySystem::difficulty_data_path, PROPERTY_NONE);
    b.method("load_current_difficulty", &DifficultySystem::load_current_difficulty);
    b.method("load_difficulty", &DifficultySystem::load_difficulty);
    b.method("apply_state_value_change", &DifficultySystem::apply_state_value_change);
    b.method("save_current_difficulty_to_config", &DifficultySystem::save_current_difficulty_to_config);
    b.method("get_save_data", &DifficultySystem::get_save_data);
}
